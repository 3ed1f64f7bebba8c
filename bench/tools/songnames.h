// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Deterministic names like those found on a music player: a few words in
// mixed letter case, a number, now and then a non-ASCII word, and the
// extension spelt in several cases. The same seed gives the same names on
// every run, so timings compare like with like.
class CSongNames final {
public:
    explicit CSongNames(std::uint64_t seed);

    // A file name; a song (ending in .mp3 in some letter case) when mp3 is true,
    // otherwise a file the scan must skip.
    std::string NextFile(bool mp3);
    // A folder name (artist or album style).
    std::string NextFolder();

private:
    std::uint64_t NextRandom();
    std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(NextRandom() % count); }
    std::string Words(std::size_t count);

    std::uint64_t m_state;
    std::uint64_t m_serial = 0;
};

// n full song paths below one folder, for sorting: every tenth name repeats an
// earlier one in another letter case, so equal sort keys occur as on players.
std::vector<std::string> MakeSongPaths(std::size_t n, std::uint64_t seed);
