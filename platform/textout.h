// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>

// Text for a person, in UTF-8 like every string of the program. On a console
// it is shown the console's own way, so every character appears whatever the
// code page (on Windows as UTF-16 through the console); anywhere else the
// UTF-8 bytes go out as they are, so output piped into a file is the same on
// every system.
void WriteText(std::FILE* stream, std::string_view text);

// Sets up the standard streams once at start: on Windows they stop turning
// "\n" into "\r\n" and a console learns the cursor controls of the progress
// line. Nothing to do on Linux.
void PrepareStandardStreams();
