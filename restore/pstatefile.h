// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// iTunesPState, where the player stands: seven 3-byte little-endian numbers.
// The player writes it itself.
namespace pstate {

constexpr std::size_t kSize = 21;
// The kind some models write, with a 1-byte volume. Not carried: where its
// other fields lie is not known well enough to move its current song.
constexpr std::size_t kOtherKindSize = 32;
// What is read of a file: enough to tell it from both kinds and from longer.
constexpr std::size_t kMostRead = kOtherKindSize + 1;

constexpr std::size_t kVolume = 0;          // 3: volume, 29 by default, at most 38
constexpr std::size_t kShufflePosition = 3; // 3: place in the shuffle order
constexpr std::size_t kSong = 6;            // 3: the current song's index in iTunesSD
constexpr std::size_t kShuffleMode = 9;     // 3: whether the player shuffles
constexpr std::size_t kSongPosition = 12;   // 3: where in the current song
constexpr std::size_t kUnknown1 = 15;       // 3: not known to be read
constexpr std::size_t kUnknown2 = 18;       // 3: not known to be read

constexpr std::uint32_t kMaxVolume = 38;

} // namespace pstate

using PStateBytes = std::array<std::uint8_t, pstate::kSize>;

// An old iTunesPState beside an iTunesSD of songCount entries: exactly 21
// bytes, the volume within its range, the current song one of the list's.
// file: the file's first pstate::kMostRead bytes at most.
Result<PStateBytes> ParsePState(std::span<const std::uint8_t> file, std::uint32_t songCount);

// The state for the new list: the same volume, shuffle mode and fields
// nobody is known to read; the current song is the same song at newIndex,
// at the same place in it, or, when the song is gone, the first song from
// its start. The shuffle order is made anew, so its place starts over.
PStateBytes FollowSong(const PStateBytes& old, std::optional<std::uint32_t> newIndex);
