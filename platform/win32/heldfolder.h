// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win32/ownedhandle.h"

#include <string>

class RootPin;

// A folder below the pinned root, held open while we work in it.
struct HeldFolder {
    OwnedHandle handle;
    std::wstring path; // \\?\ path of the folder
};

// The folder at path (relative to the pinned root), held without FILE_SHARE_DELETE so that nobody
// can rename it or put a link in its place meanwhile. Nothing (an invalid handle) when it is
// missing, is the root itself, is a reparse point (its name says so on Wine, its handle on Windows)
// or lies on another medium than the pin's.
HeldFolder HoldFolderBelow(const RootPin& player, const std::string& path);
