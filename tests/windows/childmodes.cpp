// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/childmodes.h"

#include "tests/windows/childprocess.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Runs the child mode named by the first argument and reports only through the exit code: 0 for a
// match, 1 for a mismatch, 2 for an unknown mode or a known one with the wrong argument count.
void Crash() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

int RunChildMode(int argc, wchar_t** argv) {
    const std::wstring mode = argv[1];
    if (mode == L"--child-crash" && argc == 2) {
        Crash();
        return 0;
    }
    if (mode == L"--child-expect-argument" && argc == 3) {
        if (std::wstring(argv[2]) == kUnicodeArgument) {
            return 0;
        }
        std::fprintf(stderr, "the argument arrived as %zu other UTF-16 units\n",
                     std::wcslen(argv[2]));
        return 1;
    }
    if (mode == L"--child-expect-module-prefix" && argc == 3) {
        // With position 0, rfind tries the match only at the start.
        return OwnModulePath().rfind(argv[2], 0) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "unknown child mode\n");
    return 2;
}
