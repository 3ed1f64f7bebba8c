#pragma once

#include <string>

// The rules both programs apply to a PLAYER named on their command line.
// Returns what is wrong with it, or an empty string when it can be used:
// it names an existing folder, is not empty and is not an option.
std::string PlayerArgumentError(const std::string& argument);
