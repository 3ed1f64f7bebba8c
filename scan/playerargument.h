// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <string>

// The rules both programs apply to a PLAYER named on their command line: it
// can be used when it is not empty and names an existing folder; otherwise
// the reason says what is wrong with it. Telling options from a PLAYER
// is the command line parser's job: after "--" a folder may start with '-'.
Result<void> CheckPlayerArgument(const std::string& argument);
