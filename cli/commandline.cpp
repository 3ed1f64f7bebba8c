#include "cli/commandline.h"

#include "scan/playerargument.h"

const char* const kCliUsage =
    "Usage: plumdeck-cli list|restore|check [PLAYER]\n"
    "\n"
    "  list     print the path of every .mp3 file on the player, in play order\n"
    "  restore  rebuild the player's database (iPod_Control/iTunes) from those files\n"
    "  check    compare the player's song list with its files, writing nothing\n"
    "\n"
    "PLAYER is the top folder of the mounted iPod shuffle, e.g. /media/me/IPOD.\n"
    "Without it, the player is the drive plumdeck-cli itself was started from, or\n"
    "the one mounted player when it was started from the system drive.\n"
    "\n"
    "Exit status: 0 done (check: the list is in step), 1 the player needs attention\n"
    "(nothing found, restore failed; check: a restore is needed), 2 usage error, a\n"
    "file could not be written, or (check) the song list is missing or malformed.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    if (args.empty()) {
        line.error = "missing command";
        return line;
    }
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        line.action = args.size() == 1 ? CommandLine::Action::Help : CommandLine::Action::Invalid;
        if (args.size() != 1) {
            line.error = "--help takes no arguments";
        }
        return line;
    }
    if (first == "--version") {
        line.action =
            args.size() == 1 ? CommandLine::Action::Version : CommandLine::Action::Invalid;
        if (args.size() != 1) {
            line.error = "--version takes no arguments";
        }
        return line;
    }
    CommandLine::Action action = CommandLine::Action::Invalid;
    if (first == "list") {
        action = CommandLine::Action::List;
    } else if (first == "restore") {
        action = CommandLine::Action::Restore;
    } else if (first == "check") {
        action = CommandLine::Action::Check;
    } else {
        line.error = "unknown command '" + first + "'";
        return line;
    }
    if (args.size() > 2) {
        line.error = "too many arguments";
        return line;
    }
    if (args.size() == 2) {
        line.error = PlayerSyntaxError(args[1]);
        if (!line.error.empty()) {
            return line;
        }
        line.player = args[1];
    }
    line.action = action;
    return line;
}
