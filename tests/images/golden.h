// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// The fixed images as the player's format lays them down, typed in hex from
// its tables (never produced by the code under test).
std::vector<std::uint8_t> GoldenDbImage();       // iTunesDB, 3000 bytes
std::vector<std::uint8_t> GoldenControlBlock();  // one block of iTunesControl, 256 bytes
std::vector<std::uint8_t> GoldenPrefsImage();    // iTunesPrefs, 236 bytes
std::vector<std::uint8_t> GoldenWinPrefsImage(); // winPrefs, 16 bytes
