// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/staletemp.h"

#include "platform/tempname.h"
#include "platform/win32/apipath.h"
#include "platform/win32/belowroot.h"
#include "platform/win32/ownedhandle.h"
#include "platform/win32/winapi.h"

#include <vector>

namespace {

constexpr DWORD kNotAPlainFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

// The folder itself, held open without FILE_SHARE_DELETE while it is swept,
// so that nobody can swap it for a junction under our hands. Nothing when it
// is a reparse point itself or lies on another medium than the pin's.
OwnedHandle HoldRealFolder(const RootPin& player, const std::wstring& path) {
    OwnedHandle folder(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                   nullptr),
                       CloseHandle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.Valid() || !GetFileInformationByHandle(folder.Get(), &info) ||
        (info.dwFileAttributes & kNotAPlainFile) != FILE_ATTRIBUTE_DIRECTORY ||
        !OnPinnedVolume(player, folder.Get())) {
        return {};
    }
    return folder;
}

} // namespace

void RemoveStaleTempFiles(const RootPin& player, const std::string& folder) {
    BelowRoot below;
    unsigned long error = 0;
    if (!ReachBelow(player, folder, below, error)) {
        return;
    }
    const OwnedHandle held = HoldRealFolder(player, below.entry);
    if (!held.Valid()) {
        return;
    }
    const std::wstring pattern = below.entry + L"\\*";
    WIN32_FIND_DATAW data;
    const OwnedHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                            FindExSearchNameMatch, nullptr, 0),
                           FindClose);
    if (!find.Valid()) {
        return;
    }
    std::vector<std::wstring> stale;
    do {
        // A folder or a link of that name, whatever it points to, stays.
        if (!(data.dwFileAttributes & kNotAPlainFile) && IsTempName(Narrow(data.cFileName))) {
            stale.emplace_back(data.cFileName);
        }
    } while (FindNextFileW(find.Get(), &data));
    for (const std::wstring& name : stale) {
        const std::wstring path = below.entry + L'\\' + name;
        // Asked again just before: the entry may have been replaced since the
        // listing. DeleteFileW on a link would remove only the link, but a
        // link is not ours to remove either.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotAPlainFile)) {
            DeleteFileW(path.c_str());
        }
    }
}
