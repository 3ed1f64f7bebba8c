// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include "platform/win32/console.h"

// A stream counts as a terminal when ConsoleOf finds its console.
bool IsTerminal(std::FILE* stream) {
    return ConsoleOf(stream) != nullptr;
}
