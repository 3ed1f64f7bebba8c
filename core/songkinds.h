// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/asciicase.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Which files count as songs. By default only .mp3 files, as the player's
// list has always been built; with all formats, every kind the player plays.
enum class SongFormats { Mp3Only, All };

// What the player's list records about one kind of song: the entry's type
// field, and whether the song takes part in shuffle and keeps its place when
// stopped (a bookmark).
struct SongKind {
    std::uint32_t fileType = 1;
    bool inShuffle = true;
    bool bookmarkable = false;

    friend bool operator==(const SongKind&, const SongKind&) = default;
};

namespace songkinds {

inline constexpr SongKind kMp3{1, true, false};
inline constexpr SongKind kAac{2, true, false};       // .m4a, .m4p
inline constexpr SongKind kAudiobook{2, false, true}; // .m4b
inline constexpr SongKind kAudible{1, false, true};   // .aa
inline constexpr SongKind kWav{4, false, false};      // .wav

} // namespace songkinds

// The kind of a song in a format other than .mp3, from the name's ending.
std::optional<SongKind> OtherSongKindOf(std::string_view name);

// The kind of song a file name (or a full path) stands for, from its ending in
// any letter case, or nothing when it is not a song in this mode. Only the
// name matters, never the content. Inline, since a search asks it of every
// file: most songs are .mp3 files, told by their last four bytes.
inline std::optional<SongKind> SongKindOf(std::string_view name, SongFormats formats) {
    if (EndsWithAsciiFolded(name, ".mp3")) {
        return songkinds::kMp3;
    }
    return formats == SongFormats::All ? OtherSongKindOf(name) : std::nullopt;
}

// The kind an entry for this device path holds. A name is a song of one kind
// whichever mode took it (an .mp3 file is the same entry in both), so the
// entry depends on the name alone; a name that is no song at all, such as one
// an older version stored cut, is given the .mp3 entry it was written with.
SongKind EntryKindOf(std::string_view devicePath);

// The same for a name as an entry stores it, in UTF-16 units.
SongKind EntryKindOf(std::span<const std::uint16_t> storedName);
