// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <string>
#include <vector>

// What the user asked plumdeck-cli to do.
struct CommandLine {
    enum class Action { List, Restore, Check, Eject, Wait, Help, Version, Invalid };
    Action action = Action::Invalid;
    std::string player; // empty: find the player from where the program lies
    std::string error;  // for Invalid: what was wrong
    SongFormats formats = SongFormats::Mp3Only; // --all-formats: every kind the player plays
    bool nullEnds = false;                      // -0: list ends each path with NUL
    bool eject = false;                         // --eject: restore ejects the player after
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const std::string kCliUsage;
extern const std::string kCliVersion; // --version: version, copyright and licence
