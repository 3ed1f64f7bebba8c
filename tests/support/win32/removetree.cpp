// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/win32/removetree.h"

#include "platform/win32/winapi.h"

// Works depth first, because RemoveDirectoryW only takes an empty folder. Results are not checked,
// so whatever cannot be removed stays behind without a report.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = path + L"\\*";
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring child = path + L"\\" + name;
            // DeleteFileW refuses a read-only file, so that one attribute is cleared and the
            // others are kept.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
                SetFileAttributesW(child.c_str(),
                                   entry.dwFileAttributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
            }
            const bool folder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            const bool link = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            // A link to a folder carries both attributes. Descending into it would delete the
            // target's contents, so only the link itself is removed.
            if (folder && !link) {
                RemoveTree(child);
            } else if (folder) {
                RemoveDirectoryW(child.c_str());
            } else {
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find, &entry));
        // An open search handle keeps the folder in use, so it is closed before the folder is
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}
