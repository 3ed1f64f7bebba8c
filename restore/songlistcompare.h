// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the song list on the player differs from the one a restore would write.
struct SdComparison {
    std::vector<std::string> lacking;    // songs on the drive the list does not name
    std::vector<std::string> gone;       // entries naming files that are not there
    std::vector<std::string> twice;      // entries naming a song more often than a restore would
    std::vector<std::string> outOfOrder; // entries whose place differs
    bool InStep() const {
        return lacking.empty() && gone.empty() && twice.empty() && outOfOrder.empty();
    }
};

// A name as an iTunesSD entry holds it: the UTF-16 units before the first zero.
using UnitName = std::vector<std::uint16_t>;

// expected: the names in the order a restore would write them; actual: the
// names the file holds. A name may stand in either more than once: it is in
// step when both hold it equally often. Out of order are the fewest entries
// whose moving would restore the order.
SdComparison CompareSongLists(const std::vector<UnitName>& expected,
                              const std::vector<UnitName>& actual);

// True when stored is the name a restore writes for this device path.
bool SameStoredName(std::string_view devicePath, std::span<const std::uint16_t> stored);

// True when stored holds exactly the names a restore writes for these device
// paths, in their order: the common case right after a restore, told without
// converting every name.
bool SameSongList(const std::vector<std::string_view>& devicePaths,
                  const std::vector<UnitName>& stored);
