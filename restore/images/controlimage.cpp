// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/controlimage.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The block is 64 groups of four bytes, 0D a 0C a-1. Read as 16 rows of four
// groups, row r has a = 16 * (15 - r) + 4 * c + 2 for its groups c = 0..3, so
// the rows run from 0D F2 0C F1 ... down to ... 0D 0E 0C 0D.
constexpr std::size_t kGroupSize = 4;
constexpr std::size_t kGroupsPerRow = 4;
constexpr std::size_t kRows = 16;
static_assert(kRows * kGroupsPerRow * kGroupSize == kControlBlockSize);

constexpr std::array<std::uint8_t, kControlBlockSize> BuildControlBlock() {
    std::array<std::uint8_t, kControlBlockSize> block{};
    for (std::size_t row = 0; row < kRows; ++row) {
        for (std::size_t column = 0; column < kGroupsPerRow; ++column) {
            const auto a = static_cast<std::uint8_t>(16 * (15 - row) + 4 * column + 2);
            const std::size_t at = (row * kGroupsPerRow + column) * kGroupSize;
            block[at] = 0x0D;                                 // group +0: 0D
            block[at + 1] = a;                                // group +1: a
            block[at + 2] = 0x0C;                             // group +2: 0C
            block[at + 3] = static_cast<std::uint8_t>(a - 1); // group +3: a - 1
        }
    }
    return block;
}

constexpr std::array<std::uint8_t, kControlBlockSize> kControlBlock = BuildControlBlock();

} // namespace

std::span<const std::uint8_t> ControlBlock() {
    return kControlBlock;
}

std::span<const std::uint8_t> ControlImage() {
    // Made once, on first use; 256 KiB is too much to keep in the program file.
    static const std::array<std::uint8_t, kControlImageSize> image = [] {
        std::array<std::uint8_t, kControlImageSize> whole{};
        for (std::size_t at = 0; at < kControlImageSize; at += kControlBlockSize) {
            std::copy(kControlBlock.begin(), kControlBlock.end(),
                      whole.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return whole;
    }();
    return image;
}
