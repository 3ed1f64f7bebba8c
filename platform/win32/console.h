// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

// The console a stream writes to, or nullptr when it is redirected (a file,
// a pipe, nothing).
void* ConsoleOf(std::FILE* stream);
