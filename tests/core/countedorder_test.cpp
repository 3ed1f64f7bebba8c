// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/countedorder.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

using Count = std::uint64_t (*)(const std::uint64_t*, std::size_t, std::uint32_t*);

// Both ways of counting, on every size they take: the positions sorted by
// their numbers, equal numbers in their own order, as a stable sort gives
// them, and where each run of equal numbers starts. The numbers come from a few values, so that
// many are equal, and include both ends of the range and numbers either side of its middle, which
// the vector instructions compare as signed numbers.
TEST(CountedOrder, IsTheStableOrderOfTheNumbers) {
    const std::vector<std::uint64_t> values = {0,
                                               1,
                                               0x7FFFFFFFFFFFFFFFULL,
                                               0x8000000000000000ULL,
                                               0x8000000000000001ULL,
                                               0x6161616161616161ULL,
                                               0xC3A9000000000000ULL,
                                               0xFFFFFFFFFFFFFFFEULL,
                                               0xFFFFFFFFFFFFFFFFULL};
    std::mt19937_64 random(20261222);
    for (const auto& [name, count] :
         {std::pair<const char*, Count>{"CountedOrder", CountedOrder},
          std::pair<const char*, Count>{"CountedOrderPortable", CountedOrderPortable}}) {
        for (std::size_t n = 0; n <= kCountedMax; ++n) {
            for (std::size_t distinct : {std::size_t{2}, values.size(), std::size_t{0}}) {
                std::vector<std::uint64_t> numbers((n + 3) / 4 * 4, ~std::uint64_t{0});
                for (std::size_t k = 0; k < n; ++k) {
                    numbers[k] = distinct == 0 ? random() : values[random() % distinct];
                }
                std::vector<std::uint32_t> expected(n);
                std::iota(expected.begin(), expected.end(), 0u);
                std::stable_sort(
                    expected.begin(), expected.end(),
                    [&](std::uint32_t a, std::uint32_t b) { return numbers[a] < numbers[b]; });
                std::vector<std::uint32_t> order(n, 0xDEAD);
                const std::uint64_t runs = count(numbers.data(), n, order.data());
                ASSERT_EQ(order, expected) << name << ", " << n << " numbers";
                std::uint64_t expectedRuns = 0;
                for (std::size_t k = 1; k < n; ++k) {
                    const bool tie = numbers[order[k]] == numbers[order[k - 1]];
                    const bool starts = k == 1 || numbers[order[k - 1]] != numbers[order[k - 2]];
                    if (tie && starts) {
                        expectedRuns |= std::uint64_t{1} << (k - 1);
                    }
                }
                EXPECT_EQ(runs, expectedRuns) << name << ", " << n << " numbers";
            }
        }
    }
}

} // namespace
