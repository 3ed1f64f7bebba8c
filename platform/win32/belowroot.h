// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class RootPin;

// An entry below the pinned root, reached the way the Linux side reaches one
// from its open folder: the pin must still hold the same volume and folder,
// and every folder between the root and the entry must be a real folder, not
// a reparse point (a junction or link may point anywhere, off the player
// too).
struct BelowRoot {
    std::wstring folder; // \\?\ path of the entry's folder
    std::wstring entry;  // \\?\ path of the entry itself
    std::wstring name;   // empty for the root itself
};

// The entry at path, relative to the pinned root. False with the reason's
// Win32 code in error when path is not below the pin, the pin moved, or a
// folder on the way is missing or not a real one.
bool ReachBelow(const RootPin& player, const std::string& path, BelowRoot& below,
                unsigned long& error);

// The volume the open file lies on is the pinned one.
bool OnPinnedVolume(const RootPin& player, void* file);
