// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/textout.h"

#include "platform/utf8.h"
#include "platform/win32/console.h"
#include "platform/win32/winapi.h"

#include <fcntl.h>
#include <io.h>

void WriteText(std::FILE* stream, std::string_view text) {
    HANDLE console = ConsoleOf(stream);
    if (console == nullptr) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    // What went through the stream before comes first.
    std::fflush(stream);
    const std::u16string units = utf8::ToUtf16(text);
    std::size_t done = 0;
    while (done < units.size()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(units.size() - done, 8192));
        if (!WriteConsoleW(console, units.data() + done, chunk, &written, nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

void PrepareStandardStreams() {
    for (std::FILE* stream : {stdout, stderr}) {
        // Redirected output is the UTF-8 bytes the program wrote, "\n" and
        // all, as on Linux.
        _setmode(_fileno(stream), _O_BINARY);
        if (HANDLE console = ConsoleOf(stream)) {
            DWORD mode = 0;
            GetConsoleMode(console, &mode);
            // The progress line redraws itself with "\r" and "ESC [ K".
            SetConsoleMode(console,
                           mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
}
