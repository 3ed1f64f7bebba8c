// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startoptions.h"

#include "ops/startoptions.h"
#include "platform/fsops.h"

#include <optional>

// Turns the window program's command line into a StartOptions and decides whether a text answer
// replaces the window. ParseStartOptions records the switches and the player's folder without
// touching the disk; ReplyInsteadOfWindow then takes that result, picks help, version or error
// text, and checks that a named folder exists. The usage and version texts are passed in as
// arguments, so the decision does not depend on the two constants here.
const std::string kGuiUsage =
    "Usage: plumdeck [--all-formats] [PLAYER]\n"
    "\n"
    "Opens the Plumdeck window. It lists every .mp3 file on the player in play\n"
    "order; \"Restore and update database\" rebuilds the player's database\n"
    "(iPod_Control/iTunes) from those files.\n"
    "\n"
    "PLAYER is the top folder of the mounted iPod shuffle, e.g. /media/me/IPOD.\n"
    "Without it, the player is the drive plumdeck itself was started from, or\n"
    "the one mounted player when it was started from the system drive.\n"
    "Without a display, plumdeck-cli does the same work on the command line.\n"
    "\n" +
    OptionsHelp(StartProgram::Window) +
    "\n"
    "The toolkit's standard options (-platform NAME, -style NAME, ...) may come\n"
    "before PLAYER.\n";

const std::string kGuiVersion = VersionText("plumdeck");

bool ChoosesPlatform(const std::vector<std::string>& args) {
    // The bound i + 1 < size skips a last argument, which has no NAME after it, and holds for an
    // empty list without wrapping below zero.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "-platform" || args[i] == "--platform") {
            return true;
        }
    }
    return false;
}

StartOptions ParseStartOptions(const std::vector<std::string>& given) {
    // The action starts as Invalid, so the error branches below only fill in the error text.
    StartOptions options;
    // The switches that change what the window does may stand anywhere.
    std::vector<std::string> args;
    // Switches are taken out first, so "--no-eject /media/me/IPOD" and the reverse order both
    // leave one argument, the player.
    for (const std::string& arg : given) {
        const std::optional<StartSwitch> which = SwitchNamed(arg, StartProgram::Window);
        if (which == StartSwitch::AllFormats) {
            options.formats = SongFormats::All;
        } else if (which == StartSwitch::NoEject) {
            options.eject = false;
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        options.action = StartOptions::Action::Run;
        return options;
    }
    // This count comes before the help test, so help or version beside another leftover argument
    // is an error too.
    if (args.size() > 1) {
        options.error = "too many arguments";
        return options;
    }
    const std::string& arg = args[0];
    const std::optional<StartSwitch> which = SwitchNamed(arg, StartProgram::Window);
    if (which == StartSwitch::Help) {
        options.action = StartOptions::Action::Help;
    } else if (which == StartSwitch::Version) {
        options.action = StartOptions::Action::Version;
    } else if (arg.empty()) {
        // An empty argument is refused because an empty player means that none was named.
        options.error = "PLAYER is empty";
    } else if (arg.starts_with('-')) {
        options.error = "unknown option '" + arg + "'";
    } else {
        options.action = StartOptions::Action::Run;
        options.player = arg;
    }
    return options;
}

std::optional<StartReply> ReplyInsteadOfWindow(const StartOptions& options,
                                               const std::string& usage,
                                               const std::string& version) {
    constexpr int kExitUsage = 2;
    switch (options.action) {
    case StartOptions::Action::Help:
        return StartReply{usage, false, 0};
    case StartOptions::Action::Version:
        return StartReply{version, false, 0};
    case StartOptions::Action::Invalid:
        return StartReply{"plumdeck: " + options.error + "\n\n" + usage, true, kExitUsage};
    case StartOptions::Action::Run:
        break;
    }
    // Only Run gets here. With no player named there is no folder to check, and the window opens.
    if (!options.player.empty() && !IsFolder(options.player)) {
        return StartReply{"plumdeck: " + options.player + ": no such folder", true, kExitUsage};
    }
    return std::nullopt;
}
