// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/statsfile.h"

#include "restore/bytes.h"

#include <algorithm>
#include <string>

// Checks an old iTunesStats against the song count before copying its entries out whole, and makes
// the header and the blank entry for a new one. The size is settled first, so the header and entry
// reads after it stay within the file.
Result<std::vector<StatsEntry>> ParseStats(std::span<const std::uint8_t> file,
                                           std::uint32_t songCount) {
    const std::uint64_t expected =
        stats::kHeaderSize + std::uint64_t{songCount} * stats::kEntrySize;
    // Two songs give 6 + 2 * 18 = 42 bytes. A longer file may arrive cut to 43, so its true size
    // is not known here and the message only says "more than".
    if (file.size() > expected) {
        return Failure{"more than " + std::to_string(expected) + " bytes"};
    }
    if (file.size() != expected) {
        return Failure{"size " + std::to_string(file.size()) + ", not " + std::to_string(expected)};
    }
    const std::uint32_t count = bytes::GetLe24(file, stats::kHeaderCount);
    if (count != songCount) {
        return Failure{"count " + std::to_string(count) + ", not " + std::to_string(songCount)};
    }
    std::vector<StatsEntry> entries(songCount);
    for (std::uint32_t k = 0; k < songCount; ++k) {
        const auto entry = file.subspan(stats::kHeaderSize + std::size_t{k} * stats::kEntrySize,
                                        stats::kEntrySize);
        if (bytes::GetLe24(entry, stats::kEntrySizeField) != stats::kEntrySize) {
            return Failure{"entry " + std::to_string(k + 1) + " is not of size 18"};
        }
        std::copy(entry.begin(), entry.end(), entries[k].begin());
    }
    return entries;
}

void BuildStatsHeader(std::uint32_t n, StatsHeader& header) {
    header.fill(0);
    bytes::PutLe24(header, stats::kHeaderCount, n);
}

StatsEntry FreshStatsEntry() {
    StatsEntry entry{};
    bytes::PutLe24(entry, stats::kEntrySizeField, stats::kEntrySize);
    // Zero would read as a bookmark time, so having none needs its own value; the other fields
    // keep their zeros.
    bytes::PutLe24(entry, stats::kEntryBookmark, stats::kNoBookmark);
    return entry;
}
