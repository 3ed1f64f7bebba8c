// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

class CFileFind;

// What desktops leave on a drive that is not music, and that the player would
// otherwise play: deleted songs in the trash folders at the drive's top
// (freedesktop's .Trash and .Trash-UID, macOS's .Trashes, Windows's
// $RECYCLE.BIN, RECYCLER and RECYCLED, in any letter case), and the
// AppleDouble companions macOS writes beside every file it copies.

// A trash folder's name, for a folder at the player's top level only: the
// same names deeper down are ordinary folders.
bool IsTrashFolderName(std::string_view name);

// The content of find's current entry starts with the AppleDouble magic.
bool StartsWithAppleDoubleMagic(const CFileFind& find);

// The current entry of find, whose name is name, is an AppleDouble companion:
// its name starts with "._" and its content with the format's magic number.
// Only such names cost a read, and a real song that merely starts with "._"
// stays a song. Inline, since the search asks it of every song.
inline bool IsAppleDoubleCompanion(const CFileFind& find, std::string_view name) {
    return name.starts_with("._") && StartsWithAppleDoubleMagic(find);
}
