// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The rules both programs apply to a PLAYER named on their command line.
// Returns what is wrong with it, or an empty string when it can be used:
// it is not empty and names an existing folder. Telling options from a PLAYER
// is the command line parser's job: after "--" a folder may start with '-'.
std::string PlayerArgumentError(const std::string& argument);
