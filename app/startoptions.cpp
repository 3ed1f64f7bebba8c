// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startoptions.h"

// Holds the two fixed texts for --help and --version and sorts the command line into a
// StartOptions. ParseStartOptions handles one argument at most, while ChoosesPlatform looks for a
// platform choice anywhere in the list it is given. Neither function prints or exits; the result
// goes back to the caller.
const char* const kGuiUsage =
    "Usage: plumdeck [PLAYER]\n"
    "\n"
    "Opens the Plumdeck window. It lists every .mp3 file on the player in play\n"
    "order; \"Restore and update database\" rebuilds the player's database\n"
    "(iPod_Control/iTunes) from those files.\n"
    "\n"
    "PLAYER is the top folder of the mounted iPod shuffle, e.g. /media/me/IPOD.\n"
    "Without it, the player is the drive plumdeck itself was started from, or\n"
    "the one mounted player when it was started from the system drive.\n"
    "Without a display, plumdeck-cli does the same work on the command line.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "The toolkit's standard options (-platform NAME, -style NAME, ...) may come\n"
    "before PLAYER.\n";

const char* const kGuiVersion =
    "plumdeck (Plumdeck) " PLUMDECK_VERSION "\n"
    "Copyright (C) 2026 The Plumdeck developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

bool ChoosesPlatform(const std::vector<std::string>& args) {
    // Stops one short of the end, so a last "-platform" with no name after it does not count;
    // written as i + 1, the bound also holds for an empty list.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "-platform" || args[i] == "--platform") {
            return true;
        }
    }
    return false;
}

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
    StartOptions options;
    if (args.empty()) {
        options.action = StartOptions::Action::Run;
        return options;
    }
    // Setting error is enough, as action starts out as Invalid. The count is tested first, so
    // "--help E:" is refused too.
    if (args.size() > 1) {
        options.error = "too many arguments";
        return options;
    }
    const std::string& arg = args[0];
    if (arg == "--help" || arg == "-h") {
        options.action = StartOptions::Action::Help;
    } else if (arg == "--version") {
        options.action = StartOptions::Action::Version;
    } else if (arg.empty()) {
        // Refused because an empty player in the result means "find it", as with no argument.
        options.error = "PLAYER is empty";
    } else if (arg.starts_with('-')) {
        // A folder named "-x" therefore has to be given as "./-x".
        options.error = "unknown option '" + arg + "'";
    } else {
        options.action = StartOptions::Action::Run;
        options.player = arg;
    }
    return options;
}
