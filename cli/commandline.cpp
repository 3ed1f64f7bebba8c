// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include "ops/startoptions.h"

#include <optional>
#include <utility>

const std::string kCliUsage =
    "Usage: plumdeck-cli list|restore|check [PLAYER]\n"
    "       plumdeck-cli eject|wait [PLAYER]\n"
    "\n"
    "  list     print the path of every .mp3 file on the player, in play order\n"
    "  restore  rebuild the player's database (iPod_Control/iTunes) from those files\n"
    "  check    compare the player's song list with its files, writing nothing\n"
    "  eject    unmount the player and power it off, so that it can be unplugged\n"
    "  wait     wait until a player is plugged in, then print its folder\n"
    "\n"
    "PLAYER is the top folder of the mounted iPod shuffle, e.g. /media/me/IPOD.\n"
    "Without it, the player is the drive plumdeck-cli itself was started from, or\n"
    "the one mounted player when it was started from the system drive.\n"
    "\n"
    "Exit status: 0 done (check: the list is in step), 1 the player needs attention\n"
    "(nothing found, restore failed; check: a restore is needed), 2 usage error, a\n"
    "file could not be written, or (check) the song list is missing or malformed.\n"
    "eject (and restore --eject): 1 when the player could not be ejected.\n"
    "\n" +
    OptionsHelp(StartProgram::Cli) +
    "\n"
    "On a terminal, control characters in names are shown escaped: \\t, \\n, \\r,\n"
    "and \\xHH for the others (\\x1b for Escape); piped, names are written as they\n"
    "are.\n"
    "\n"
    "Report bugs to: https://github.com/plumdeck/plumdeck/issues\n";

const std::string kCliVersion = VersionText("plumdeck-cli");

namespace {

std::optional<CommandLine::Action> Verb(const std::string& word) {
    if (word == "list") {
        return CommandLine::Action::List;
    }
    if (word == "restore") {
        return CommandLine::Action::Restore;
    }
    if (word == "check") {
        return CommandLine::Action::Check;
    }
    if (word == "eject") {
        return CommandLine::Action::Eject;
    }
    if (word == "wait") {
        return CommandLine::Action::Wait;
    }
    return std::nullopt;
}

CommandLine Invalid(std::string error) {
    CommandLine line;
    line.error = std::move(error);
    return line;
}

} // namespace

// Options may stand before or after the verb, as with most tools; "--" ends
// them, so a PLAYER folder whose name starts with '-' can still be given.
// The words are checked first: "--help x" is a usage error, "list --help" is
// a request for help.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    std::optional<CommandLine::Action> asked; // --help or --version, the first one given
    std::vector<std::string> words;
    SongFormats formats = SongFormats::Mp3Only;
    bool nullEnds = false;
    bool eject = false;
    bool options = true;
    for (const std::string& arg : args) {
        const std::optional<StartSwitch> which =
            options ? SwitchNamed(arg, StartProgram::Cli) : std::nullopt;
        if (which == StartSwitch::EndOfOptions) {
            options = false;
        } else if (which == StartSwitch::AllFormats) {
            formats = SongFormats::All;
        } else if (which == StartSwitch::NullEnds) {
            nullEnds = true;
        } else if (which == StartSwitch::Eject) {
            eject = true;
        } else if (which == StartSwitch::Help) {
            asked = asked.value_or(CommandLine::Action::Help);
        } else if (which == StartSwitch::Version) {
            asked = asked.value_or(CommandLine::Action::Version);
        } else if (options && arg.starts_with('-')) {
            return Invalid("unknown option '" + arg + "'");
        } else {
            words.push_back(arg);
        }
    }
    if (words.empty()) {
        if (asked) {
            CommandLine line;
            line.action = *asked;
            return line;
        }
        return Invalid("missing command");
    }
    // "help" is a verb of its own, standing alone.
    if (words[0] == "help") {
        if (words.size() != 1) {
            return Invalid("help takes no arguments");
        }
        CommandLine line;
        line.action = CommandLine::Action::Help;
        return line;
    }
    const std::optional<CommandLine::Action> verb = Verb(words[0]);
    if (!verb) {
        return Invalid("unknown command '" + words[0] + "'");
    }
    if (words.size() > 2) {
        return Invalid("too many arguments");
    }
    if (words.size() == 2 && words[1].empty()) {
        return Invalid("PLAYER is empty");
    }
    if (nullEnds && *verb != CommandLine::Action::List && !asked) {
        // The other commands print reports, not names for a script to split.
        return Invalid("-0 (--null) goes with list only");
    }
    if (eject && *verb != CommandLine::Action::Restore && !asked) {
        return Invalid("--eject goes with restore only");
    }
    CommandLine line;
    line.action = asked.value_or(*verb);
    if (words.size() == 2 && !asked) {
        line.player = words[1];
    }
    line.formats = formats;
    line.nullEnds = nullEnds;
    line.eject = eject;
    return line;
}
