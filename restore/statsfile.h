// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// iTunesStats, what the player learned about each song: a 6-byte header,
// then one 18-byte entry per iTunesSD entry, in the same order. The player
// writes it itself; its numbers are 3-byte little-endian values.
namespace stats {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 18;

// Header fields.
constexpr std::size_t kHeaderCount = 0;   // 3: number of entries
constexpr std::size_t kHeaderPadding = 3; // 3: zero

// Entry fields.
constexpr std::size_t kEntrySizeField = 0;   // 3: entry size, 0x12
constexpr std::size_t kEntryBookmark = 3;    // 3: bookmark time in 256 ms ticks
constexpr std::size_t kEntryBookmarkTie = 6; // 3: goes with the bookmark time
constexpr std::size_t kEntryZero = 9;        // 3: always 0
constexpr std::size_t kEntryPlayCount = 12;  // 3: times played
constexpr std::size_t kEntrySkipCount = 15;  // 3: times skipped

// The bookmark time of a song never played.
constexpr std::uint32_t kNoBookmark = 0xFFFFFF;

} // namespace stats

using StatsHeader = std::array<std::uint8_t, stats::kHeaderSize>;
using StatsEntry = std::array<std::uint8_t, stats::kEntrySize>;

// The entries of an old iTunesStats kept beside an iTunesSD of songCount
// entries. Only a file that is exactly what the player writes for that list
// is taken: the size its count gives, the count equal to songCount, every
// entry of size 0x12. Anything else is a failure saying what disagrees. file
// may be the start of a longer file: all of it when no longer than the size
// the count gives, one byte more otherwise.
Result<std::vector<StatsEntry>> ParseStats(std::span<const std::uint8_t> file,
                                           std::uint32_t songCount);

// The header for n entries.
void BuildStatsHeader(std::uint32_t n, StatsHeader& header);

// The entry the player keeps for a song never played: size 0x12, no
// bookmark, no counts.
StatsEntry FreshStatsEntry();
