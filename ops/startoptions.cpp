// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/startoptions.h"

#include <algorithm>
#include <cstddef>

namespace {

// How a program takes an option: its name, its short alias too, and whether
// its help shows the alias.
enum class Takes { No, Name, NameAndAlias, NameAndHiddenAlias };

// One row describes one option for both programs. SwitchNamed, OptionNames and OptionsHelp all go
// through HowTakes to pick the column of the program asking, so parsing and help cannot disagree
// about who takes what.
struct StartOptionRow {
    StartSwitch which;
    const char* name;
    const char* alias; // nullptr: none
    const char* help;  // lines after the first start with '\n'
    Takes window;
    Takes cli;
    bool brief; // named in the short help too
};

// The order here is the order of the help lines and of OptionNames. A row marked NameAndAlias must
// have an alias, since ShownNames builds a string from it without a null check.
constexpr StartOptionRow kStartOptions[] = {
    {StartSwitch::AllFormats, "--all-formats", nullptr,
     "take every kind of song the player plays: also .m4a, .m4p\n"
     "and .m4b (AAC), .aa (Audible) and .wav files",
     Takes::Name, Takes::Name, false},
    {StartSwitch::NullEnds, "--null", "-0",
     "list: end each path with a NUL byte instead of a newline,\n"
     "writing names as they are; other lines go to stderr",
     Takes::No, Takes::NameAndAlias, false},
    {StartSwitch::Eject, "--eject", nullptr,
     "restore: eject the player once its database is written,\n"
     "so that it can be unplugged",
     Takes::No, Takes::Name, false},
    {StartSwitch::NoEject, "--no-eject", nullptr,
     "keep the player mounted after a restore (it is ejected\n"
     "by default, so that it can be unplugged)",
     Takes::Name, Takes::No, false},
    {StartSwitch::Help, "--help", "-h", "show this help", Takes::NameAndHiddenAlias,
     Takes::NameAndAlias, true},
    {StartSwitch::Version, "--version", "-V", "show the version", Takes::Name, Takes::NameAndAlias,
     true},
    {StartSwitch::EndOfOptions, "--", nullptr,
     "end the options: a PLAYER after it may start with '-'", Takes::No, Takes::Name, false},
};

Takes HowTakes(const StartOptionRow& row, StartProgram program) {
    return program == StartProgram::Window ? row.window : row.cli;
}

// The names as the help shows them: "-0, --null" or "--help".
std::string ShownNames(const StartOptionRow& row, Takes takes) {
    // An alias marked hidden falls through to the bare name: the window accepts "-h" but its help
    // shows only "--help".
    if (takes == Takes::NameAndAlias) {
        return std::string(row.alias) + ", " + row.name;
    }
    return row.name;
}

} // namespace

std::optional<StartSwitch> SwitchNamed(std::string_view arg, StartProgram program) {
    for (const StartOptionRow& row : kStartOptions) {
        const Takes takes = HowTakes(row, program);
        if (takes == Takes::No) {
            continue;
        }
        // The whole argument must match, so a shortened "--nul" or joined letters such as "-hV"
        // give nullopt.
        if (arg == row.name || (takes != Takes::Name && row.alias != nullptr && arg == row.alias)) {
            return row.which;
        }
    }
    return std::nullopt;
}

std::vector<StartOptionName> OptionNames(StartProgram program) {
    std::vector<StartOptionName> names;
    for (const StartOptionRow& row : kStartOptions) {
        const Takes takes = HowTakes(row, program);
        if (takes == Takes::No || row.which == StartSwitch::EndOfOptions) {
            continue;
        }
        // Index 1 skips the dash, so "-0" gives '0'. A hidden alias is passed on too, since a
        // parser must still accept it.
        const char alias = takes != Takes::Name && row.alias != nullptr ? row.alias[1] : '\0';
        names.push_back({row.which, row.name + 2, alias});
    }
    return names;
}

// Works in two passes over the same rows: the first finds the widest names, the second writes the
// lines padded to that width.
std::string OptionsHelp(StartProgram program, bool brief) {
    const auto shown = [&](const StartOptionRow& row) {
        return HowTakes(row, program) != Takes::No && (row.brief || !brief);
    };
    std::size_t widest = 0;
    for (const StartOptionRow& row : kStartOptions) {
        if (shown(row)) {
            widest = std::max(widest, ShownNames(row, HowTakes(row, program)).size());
        }
    }
    // Two blanks stand before the names and two after the widest. In the full plumdeck-cli help
    // the widest is "--all-formats" with 13 characters, so the help text starts after 17.
    const std::string indent(2 + widest + 2, ' ');
    std::string help;
    for (const StartOptionRow& row : kStartOptions) {
        if (!shown(row)) {
            continue;
        }
        const std::string names = ShownNames(row, HowTakes(row, program));
        // The subtraction cannot wrap below zero, because widest was taken over these same rows.
        // With widest 13, "--eject" is followed by 8 blanks.
        help += "  " + names + std::string(widest + 2 - names.size(), ' ');
        for (const char* c = row.help; *c != '\0'; ++c) {
            help += *c;
            if (*c == '\n') {
                // The indent follows every newline in the text, so a help text must not end with
                // one: that would leave a line of blanks.
                help += indent;
            }
        }
        help += '\n';
    }
    return help;
}

// PLUMDECK_VERSION is joined to its neighbours at compile time, so it must be defined as a string
// literal.
std::string VersionText(std::string_view program) {
    return std::string(program) +
           " (Plumdeck) " PLUMDECK_VERSION "\n"
           "Copyright (C) 2026 The Plumdeck developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}
