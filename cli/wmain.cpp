// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows entry point (linked with -municode): the arguments arrive as
// UTF-16, never through the ANSI code page, and become UTF-8 like every
// string of the program, so a PLAYER folder with any name can be given.
#include "cli/commands.h"
#include "platform/utf8.h"
#include "platform/win32/librarysearch.h"

#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    RestrictLibrarySearch();
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) {
        std::u16string units;
        for (const wchar_t* c = argv[k]; *c != L'\0'; ++c) {
            units.push_back(static_cast<char16_t>(*c));
        }
        args.push_back(utf8::FromUtf16(units));
    }
    return RunCli(args);
}
