// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The options the programs that start Plumdeck take: the window (plumdeck)
// and plumdeck-cli. One table names each option, says which programs take
// it under which names, and holds its help line; both programs parse and
// describe their options from it, so that an option one of them takes is
// never taken and then dropped by the other.
enum class StartSwitch {
    AllFormats,   // every kind of song the player plays
    NullEnds,     // list: each path ends with NUL
    Eject,        // plumdeck-cli restore: eject the player once it is done
    NoEject,      // the window: keep the player mounted after a restore
    Help,         // show the help
    Version,      // show the version
    EndOfOptions, // what follows is no option
};

enum class StartProgram { Window, Cli };

// Which switch arg is, for the program; nullopt: none it takes.
std::optional<StartSwitch> SwitchNamed(std::string_view arg, StartProgram program);

// An option of the program as a parser of GNU-style options takes it: the
// long name without its two dashes, and the one-letter alias, or '\0' for
// none. "--", which ends the options, is the parser's own and not among them.
struct StartOptionName {
    StartSwitch which;
    const char* name;
    char alias;
};

// The program's options, in table order.
std::vector<StartOptionName> OptionNames(StartProgram program);

// The help lines of the program's options, in table order: each option's
// names, then its help in a column past the longest names, lines after the
// first indented to the column. brief: only the options a short help names
// (the Windows window's box), whose column follows from them alone.
std::string OptionsHelp(StartProgram program, bool brief = false);

// --version: the program's name and version, copyright and licence.
std::string VersionText(std::string_view program);
