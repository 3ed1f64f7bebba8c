// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// The shape of a generated player: how many files, how many of them songs,
// and how the folders nest.
struct TreeShape {
    std::size_t files = 1000;
    std::size_t songEvery = 10;      // every n-th file is a song: 10 gives 10 %
    std::size_t filesPerFolder = 25; // an album with its cover, notes and so on
    std::size_t fanout = 6;          // subfolders per folder, breadth first
};

// Fills root (which must exist and be empty) with an empty iPod_Control
// folder and empty files in nested folders, named by CSongNames with a fixed
// seed. Returns the number of songs
// made. Throws std::runtime_error naming the path when the system refuses.
std::size_t MakePlayerTree(const std::string& root, const TreeShape& shape);
