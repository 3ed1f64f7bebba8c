#pragma once

#include <string>
#include <vector>

// What the user asked plumdeck-cli to do.
struct CommandLine {
    enum class Action { List, Restore, Check, Help, Version, Invalid };
    Action action = Action::Invalid;
    std::string player; // empty: find the player from where the program lies
    std::string error;  // for Invalid: what was wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kCliUsage;
extern const char* const kCliVersion; // --version: version, copyright and licence
