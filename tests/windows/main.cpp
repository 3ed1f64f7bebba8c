// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows test programs start with wmain (linked with -municode), as the
// Windows programs will: the arguments arrive as UTF-16, never through the
// ANSI code page. A few arguments turn the program into a child that the
// tests, or ctest itself, start to watch from outside.
#include "tests/windows/childmodes.h"

#include <gtest/gtest.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && std::wcsncmp(argv[1], L"--child-", 8) == 0) {
        return RunChildMode(argc, argv);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
