// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/songlistcompare.h"

#include "restore/utf16.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// Indices of a longest strictly increasing subsequence of values.
std::vector<bool> InLongestIncreasingRun(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails; // index into values of the smallest tail per length
    std::vector<std::size_t> previous(values.size(), SIZE_MAX);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const auto pos = std::lower_bound(
            tails.begin(), tails.end(), values[k],
            [&values](std::size_t index, std::size_t value) { return values[index] < value; });
        if (pos != tails.begin()) {
            previous[k] = *(pos - 1);
        }
        if (pos == tails.end()) {
            tails.push_back(k);
        } else {
            *pos = k;
        }
    }
    std::vector<bool> keep(values.size(), false);
    for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = previous[k]) {
        keep[k] = true;
    }
    return keep;
}

} // namespace

SdComparison CompareSongLists(const std::vector<UnitName>& expected,
                              const std::vector<UnitName>& actual) {
    SdComparison result;
    std::map<UnitName, std::size_t> place; // name -> index in expected
    for (std::size_t k = 0; k < expected.size(); ++k) {
        place.emplace(expected[k], k);
    }
    std::vector<bool> listed(expected.size(), false);
    std::vector<std::size_t> order;        // expected index of each matched entry, file order
    std::vector<std::size_t> orderEntries; // the matching index in actual
    for (std::size_t k = 0; k < actual.size(); ++k) {
        const auto found = place.find(actual[k]);
        if (found == place.end()) {
            result.gone.push_back(Utf16ToUtf8(actual[k]));
        } else if (listed[found->second]) {
            result.twice.push_back(Utf16ToUtf8(actual[k]));
        } else {
            listed[found->second] = true;
            order.push_back(found->second);
            orderEntries.push_back(k);
        }
    }
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (!listed[k]) {
            result.lacking.push_back(Utf16ToUtf8(expected[k]));
        }
    }
    const std::vector<bool> keep = InLongestIncreasingRun(order);
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (!keep[k]) {
            result.outOfOrder.push_back(Utf16ToUtf8(actual[orderEntries[k]]));
        }
    }
    return result;
}
