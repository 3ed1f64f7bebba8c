// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <optional>
#include <string>
#include <vector>

// What the user asked plumdeck-cli to do.
struct CommandLine {
    enum class Action { List, Restore, Check, Eject, Wait, Help, Version, Invalid };
    Action action = Action::Invalid;
    std::string player; // empty: find the player from where the program lies
    std::string error;  // for Invalid: what was wrong
    // --all-formats: every kind the player plays; none given, .mp3 files
    // only, and for check the mode the stored list was written in.
    std::optional<SongFormats> formats;
    bool nullEnds = false; // -0: list ends each path with NUL
    bool eject = false;    // --eject: restore ejects the player after
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

const std::string& CliUsage();
extern const std::string kCliTryHelp; // after a usage error's line
const std::string& CliVersion();      // --version: version, copyright and licence
