// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include <unistd.h>

// Asks about the descriptor under the stream; a regular file or a pipe gives false.
bool IsTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) == 1;
}
