// SPDX-License-Identifier: GPL-3.0-or-later
// Another restore, as far as the lock goes: takes the lock on FOLDER (relative
// to ROOT) as a restore takes it, makes the file READY, and lets go once the
// file RELEASE is there (or after a minute).
// Usage: plumdeck_lockholder ROOT FOLDER READY RELEASE
#include "platform/folderlock.h"
#include "platform/rootpin.h"
#include "platform/utf8.h"

#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    std::u16string units;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        units.push_back(static_cast<char16_t>(*c));
    }
    return utf8::FromUtf16(units);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        return 2;
    }
    const RootPin pin(Utf8(argv[1]));
    const FolderLock lock(pin, Utf8(argv[2]));
    if (lock.GetState() != FolderLock::State::Held) {
        return 1;
    }
    const HANDLE ready = CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) {
        return 1;
    }
    CloseHandle(ready);
    for (int waited = 0; waited < 6000; ++waited) {
        if (GetFileAttributesW(argv[4]) != INVALID_FILE_ATTRIBUTES) {
            return 0;
        }
        Sleep(10);
    }
    return 1;
}
