// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/staletemp.h"

#include "platform/tempname.h"
#include "platform/win32/apipath.h"
#include "platform/win32/handlepath.h"
#include "platform/win32/heldfolder.h"
#include "platform/win32/relativeopen.h"
#include "platform/win32/winapi.h"

#include <span>
#include <vector>
#include <winternl.h>

namespace {

constexpr DWORD kNotAPlainFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
// A read-only file is not one our writer left: it never sets the flag.
constexpr DWORD kNotOurs = kNotAPlainFile | FILE_ATTRIBUTE_READONLY;

bool IsTempOfAny(const std::string& name, std::span<const std::string> targets) {
    for (const std::string& target : targets) {
        if (IsTempNameOf(name, target)) {
            return true;
        }
    }
    return false;
}

// The names the writer gives targets' temporary files in the folder that it
// lists as plain writable files.
std::vector<std::wstring> Candidates(const std::wstring& folder,
                                     std::span<const std::string> targets) {
    std::vector<std::wstring> names;
    const std::wstring pattern = folder + L"\\*";
    WIN32_FIND_DATAW data;
    const OwnedHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                            FindExSearchNameMatch, nullptr, 0),
                           FindClose);
    if (!find.Valid()) {
        return names;
    }
    do {
        if (!(data.dwFileAttributes & kNotOurs) && IsTempOfAny(Narrow(data.cFileName), targets)) {
            names.emplace_back(data.cFileName);
        }
    } while (FindNextFileW(find.Get(), &data));
    return names;
}

// Removes the entry through its own handle, so that what goes is what was
// checked: a plain writable file with no other link, lying in the held
// folder itself. A link of the name
// is left with whatever it points to: Windows opens the link, not a plain
// file; Wine opens the target, which lies elsewhere.
void RemoveIfOurs(const HeldFolder& folder, const std::wstring& name) {
    // Opened from the held folder, so that what goes lies on its medium.
    unsigned long error = 0;
    const OwnedHandle file =
        OpenRelative(folder.handle.Get(), name, DELETE | FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                     FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT, 0, error);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info) ||
        (info.dwFileAttributes & kNotOurs) || info.nNumberOfLinks != 1 ||
        !IsEntryOf(folder.handle.Get(), file.Get(), name)) {
        return;
    }
    // Its one member is the delete flag, whose name windows.h turns into
    // DeleteFileW.
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(file.Get(), FileDispositionInfo, &dispose, sizeof(dispose));
}

} // namespace

void RemoveStaleTempFiles(const RootPin& player, const std::string& folder,
                          std::span<const std::string> targets) {
    const HeldFolder held = HoldFolderBelow(player, folder);
    if (!held.handle.Valid()) {
        return;
    }
    for (const std::wstring& name : Candidates(held.path, targets)) {
        RemoveIfOurs(held, name);
    }
}
