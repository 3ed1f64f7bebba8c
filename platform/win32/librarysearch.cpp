// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/librarysearch.h"

#include "platform/win32/winapi.h"

void RestrictLibrarySearch(std::initializer_list<const wchar_t*> preload) {
    // The program's own folder, the current folder and PATH all drop out.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Kept loaded for the life of the process, as the library that wants it
    // would keep it.
    for (const wchar_t* name : preload) {
        LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}
