// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fsops.h"

#include "platform/win32/apipath.h"
#include "platform/win32/belowroot.h"
#include "platform/win32/systemreason.h"
#include "platform/win32/winapi.h"

// Creates a folder or looks one entry up below the pin, where the root itself, having an empty
// name, gives false; IsFolder takes a path without a pin.
bool CreateFolder(const RootPin& player, const std::string& path) {
    BelowRoot below;
    unsigned long error = 0;
    return ReachBelow(player, path, below, error) && !below.name.empty() &&
           CreateDirectoryW(below.entry.c_str(), nullptr);
}

// Also false when the path cannot be reached, so false does not prove the name is free.
bool EntryExists(const RootPin& player, const std::string& path) {
    BelowRoot below;
    unsigned long error = 0;
    return ReachBelow(player, path, below, error) && !below.name.empty() &&
           GetFileAttributesW(below.entry.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void FlushFolder(const RootPin&, const std::string&) {
    // MoveFileExW with MOVEFILE_WRITE_THROUGH returns only once the rename is
    // on the medium; a program has no flush of a folder's other changes on
    // Windows, which writes removable drives through by default.
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ApiPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EnsureFolder(const RootPin& player, const std::string& path, std::string& reason) {
    BelowRoot below;
    unsigned long error = 0;
    if (!ReachBelow(player, path, below, error)) {
        reason = SystemReason(error);
        return false;
    }
    if (below.name.empty()) {
        reason = SystemReason(ERROR_INVALID_NAME);
        return false;
    }
    const DWORD made = CreateDirectoryW(below.entry.c_str(), nullptr) ? 0 : GetLastError();
    // Whatever the creation said, what counts is whether a real folder is
    // there now: a write-protected medium refuses to create one that is
    // already there, and a junction of that name would lead off the player.
    const DWORD attributes = GetFileAttributesW(below.entry.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return true;
    }
    if (made != 0 && made != ERROR_ALREADY_EXISTS) {
        reason = SystemReason(made);
    } else if (attributes == INVALID_FILE_ATTRIBUTES) {
        reason = SystemReason(GetLastError());
    } else {
        reason =
            SystemReason((attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? ERROR_CANT_RESOLVE_FILENAME
                                                                     : ERROR_DIRECTORY);
    }
    return false;
}
