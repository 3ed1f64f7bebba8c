// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// A small folder's names are put in order by counting, for each name, the
// names whose number (the first bytes of its sort key) is smaller: that count
// is its place. No comparison steers a branch, which on small folders costs
// far less than the wrong guesses of a sort's branches.
inline constexpr std::size_t kCountedMax = 64;

// Orders the positions 0..n-1 (n at most kCountedMax) by their numbers into
// order, positions with equal numbers side by side in their own order, and
// returns where such runs of equal numbers start: bit k is set when place k
// of order starts one. numbers holds the n numbers, then the largest number up
// to a multiple of four: never smaller than any, so those places count
// nothing.
std::uint64_t CountedOrder(const std::uint64_t* numbers, std::size_t n, std::uint32_t* order);

// The same in plain integer steps: what CountedOrder does on a processor
// without 256-bit integer vectors.
std::uint64_t CountedOrderPortable(const std::uint64_t* numbers, std::size_t n,
                                   std::uint32_t* order);
