// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/console.h"

#include "platform/win32/winapi.h"

#include <io.h>

// Takes the stream's C runtime descriptor to its Win32 handle, which counts as a console only if
// GetConsoleMode succeeds on it.
void* ConsoleOf(std::FILE* stream) {
    const int fd = _fileno(stream);
    if (fd < 0) {
        return nullptr;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        return nullptr;
    }
    return handle;
}
