// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/heldfolder.h"

#include "platform/win32/belowroot.h"
#include "platform/win32/relativeopen.h"
#include "platform/win32/winapi.h"

#include <winternl.h>

namespace {

constexpr DWORD kKind = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

} // namespace

HeldFolder HoldFolderBelow(const RootPin& player, const std::string& path) {
    BelowRoot below;
    unsigned long error = 0;
    if (!ReachBelow(player, path, below, error) || below.name.empty()) {
        return {};
    }
    // Opened from the pinned folder: what is held lies on the pinned medium,
    // and so does every file opened from it in turn.
    const OwnedHandle parent = OpenEntryFolder(player, below, error);
    if (!parent.Valid()) {
        return {};
    }
    OwnedHandle folder = OpenRelative(
        parent.Get(), below.name, FILE_READ_ATTRIBUTES | FILE_TRAVERSE | FILE_LIST_DIRECTORY,
        FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN, FILE_OPEN_REPARSE_POINT, 0, error);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.Valid() || !GetFileInformationByHandle(folder.Get(), &info) ||
        (info.dwFileAttributes & kKind) != FILE_ATTRIBUTE_DIRECTORY ||
        !OnPinnedVolume(player, folder.Get())) {
        return {};
    }
    // Asked by name after the folder is held: Wine opens the target of a
    // Unix link to a folder and shows the link only in the name's
    // attributes.
    const DWORD named = GetFileAttributesW(below.entry.c_str());
    if (named == INVALID_FILE_ATTRIBUTES || (named & kKind) != FILE_ATTRIBUTE_DIRECTORY) {
        return {};
    }
    return {std::move(folder), std::move(below.entry)};
}
