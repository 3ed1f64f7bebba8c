// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Counters of the work in progress, for a front end that shows how far a long
// scan or restore has got. Updated from the working thread, read from any;
// they only ever grow, and cost one relaxed atomic add each.
namespace activity {

struct Snapshot {
    std::uint64_t folders = 0;      // folders listed by the search
    std::uint64_t songs = 0;        // .mp3 files found
    std::uint64_t bytesWritten = 0; // bytes handed to the system by file writes
};

void CountFolder();
void CountSongs(std::uint64_t count);
void CountBytesWritten(std::uint64_t count);
Snapshot Read();

} // namespace activity
