#pragma once

#include "restore/songkinds.h"

#include <string>
#include <vector>

// What the user asked of `plumdeck` on its command line.
struct StartOptions {
    enum class Action { Run, Help, Version, Invalid };
    Action action = Action::Invalid;
    std::string player; // empty: find the player from where the program lies
    std::string error;  // for Invalid: what was wrong
    SongFormats formats = SongFormats::Mp3Only; // --all-formats: every kind the player plays
};

StartOptions ParseStartOptions(const std::vector<std::string>& args);

extern const char* const kGuiUsage;
