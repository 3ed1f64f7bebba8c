// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/handlepath.h"

#include "platform/win32/apipath.h"
#include "platform/win32/widecase.h"
#include "platform/win32/winapi.h"

std::wstring FinalPathOf(void* handle) {
    return FilledBy([&](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(handle, buffer, size,
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
}

bool IsEntryOf(void* folder, void* entry, const std::wstring& name) {
    std::wstring expected = FinalPathOf(folder);
    const std::wstring actual = FinalPathOf(entry);
    if (expected.empty() || actual.empty()) {
        return false;
    }
    if (expected.back() != L'\\') {
        expected.push_back(L'\\');
    }
    // The file system may keep the name in another letter case than it was
    // asked for (FAT drives do).
    return SameIgnoringCase(expected + name, actual);
}
