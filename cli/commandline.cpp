// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include "ops/startoptions.h"

#include <getopt.h>
#include <optional>
#include <utility>

const std::string& CliUsage() {
    // Made when asked for: a listing never shows it, and starts quicker so.
    static const std::string usage =
        "Usage: plumdeck-cli list|restore|check [PLAYER]\n"
        "       plumdeck-cli eject|wait [PLAYER]\n"
        "\n"
        "  list     print the path of every .mp3 file on the player, in play order\n"
        "  restore  rebuild the player's database (iPod_Control/iTunes) from those files\n"
        "  check    compare the player's song list with its files, writing nothing;\n"
        "           without --all-formats, in the mode the list was written in\n"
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
        "stdout holds the listed paths and the result lines; every other line goes\n"
        "to stderr.\n"
        "\n" +
        OptionsHelp(StartProgram::Cli) +
        "\n"
        "On a terminal, control characters in names are shown escaped: \\t, \\n, \\r,\n"
        "and \\xHH for the others (\\x1b for Escape) and for bytes that are no part of\n"
        "a UTF-8 character; piped, names are written as they are.\n"
        "\n"
        "Report bugs to: https://github.com/plumdeck/plumdeck/issues\n";
    return usage;
}

const std::string kCliTryHelp = "Try 'plumdeck-cli --help' for more information.\n";

const std::string& CliVersion() {
    static const std::string version = VersionText("plumdeck-cli");
    return version;
}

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

// The action is left at its default, which is Invalid; setting the error alone is enough.
CommandLine Invalid(std::string error) {
    CommandLine line;
    line.error = std::move(error);
    return line;
}

// The value getopt_long returns for a long option: past every character.
constexpr int kLongOption = 0x100;

// Why getopt_long refused the option it was at; arg is that option as given.
std::string Refused(int optionCharacter, const char* arg) {
    if (optionCharacter >= kLongOption) {
        const std::string given(arg);
        return "option '" + given.substr(0, given.find('=')) + "' doesn't allow an argument";
    }
    if (optionCharacter != 0) {
        return std::string("invalid option -- '") + static_cast<char>(optionCharacter) + "'";
    }
    return "unrecognized option '" + std::string(arg) + "'";
}

} // namespace

// The options are read by getopt_long, as GNU tools read theirs: they may
// stand before or after the verb, long ones may be cut to any part that
// names one alone ("--all"), short ones may be bundled ("-0h"), and "--" ends
// them, so a PLAYER folder whose name starts with '-' can still be given.
// The words are checked next: "--help x" is a usage error, "list --help" is
// a request for help.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    const std::vector<StartOptionName> names = OptionNames(StartProgram::Cli);
    std::vector<option> longOptions;
    std::string shortOptions;
    for (const StartOptionName& name : names) {
        longOptions.push_back(
            {name.name, no_argument, nullptr, kLongOption + static_cast<int>(name.which)});
        if (name.alias != '\0') {
            shortOptions += name.alias;
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // getopt_long reorders argv: it works on copies, after the program's name.
    std::vector<std::string> copies = {"plumdeck-cli"};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());

    std::optional<CommandLine::Action> asked; // --help or --version, the first one given
    std::optional<SongFormats> formats;
    bool nullEnds = false;
    bool eject = false;
    // A fresh start for every parse; the messages are this program's own.
    optind = 0;
    opterr = 0;
    for (;;) {
        const int got =
            getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (got == -1) {
            break;
        }
        std::optional<StartSwitch> which;
        if (got >= kLongOption) {
            which = static_cast<StartSwitch>(got - kLongOption);
        }
        for (const StartOptionName& name : names) {
            if (got != '?' && name.alias == got) {
                which = name.which;
            }
        }
        if (!which) {
            return Invalid(Refused(optopt, argv[static_cast<std::size_t>(optind) - 1]));
        }
        switch (*which) {
        case StartSwitch::AllFormats:
            formats = SongFormats::All;
            break;
        case StartSwitch::NullEnds:
            nullEnds = true;
            break;
        case StartSwitch::Eject:
            eject = true;
            break;
        case StartSwitch::NoEject: // the window's alone
            break;
        case StartSwitch::Help:
            asked = asked.value_or(CommandLine::Action::Help);
            break;
        case StartSwitch::Version:
            asked = asked.value_or(CommandLine::Action::Version);
            break;
        case StartSwitch::EndOfOptions:
            break;
        }
    }
    // What getopt_long left after the options, in their order: it has moved
    // them behind the options in argv.
    const std::vector<std::string> words(argv.begin() + optind, argv.begin() + argc);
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
