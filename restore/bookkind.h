// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <cstdint>
#include <span>
#include <string_view>

// With --books, audiobooks and podcasts keep their place: a song below a
// top-level folder named Audiobooks, Audio Books, Books or Podcasts, or a
// file named *.book.mp3 (any letter case), is entered bookmarkable and out
// of shuffle. Most audiobooks and podcasts are .mp3 files, which the player
// would otherwise shuffle and start over each time another track is chosen.

// Whether a device path ("/Podcasts/Show/1.mp3") names such a song.
bool IsBookPath(std::string_view devicePath);
// The same for a name as an entry stores it, in UTF-16 units.
bool IsBookPath(std::span<const std::uint16_t> storedName);

// The kind an entry for this device path holds in a restore with or without
// books: the name's own kind, with the book flags when books asks for them.
// The type field is the name's own either way.
SongKind EntryKindFor(std::string_view devicePath, bool books);
SongKind EntryKindFor(std::span<const std::uint16_t> storedName, bool books);
