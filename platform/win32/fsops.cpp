// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fsops.h"

#include "platform/win32/apipath.h"
#include "platform/win32/belowroot.h"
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

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(ApiPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
