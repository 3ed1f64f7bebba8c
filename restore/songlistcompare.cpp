// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/songlistcompare.h"

#include "restore/sdformat.h"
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

bool SameStoredName(std::string_view path, std::span<const std::uint16_t> stored) {
    // Every byte of a path gives at most one unit, so a path of fewer bytes
    // than the stored name has cannot match it. Of the same length, an ASCII
    // path matches when each byte is its unit: tested in one pass over all
    // bytes, without a branch per byte.
    if (path.size() < stored.size()) {
        return false;
    }
    if (path.size() == stored.size()) {
        unsigned high = 0;
        unsigned differ = 0;
        for (std::size_t k = 0; k < path.size(); ++k) {
            const auto byte = static_cast<unsigned char>(path[k]);
            high |= byte;
            differ |= byte ^ stored[k];
        }
        if (high < 0x80) {
            return differ == 0;
        }
    }
    // Non-ASCII bytes make fewer units, and a path longer than the field is
    // cut: the full conversion decides.
    std::uint16_t units[sd::kNameUnits];
    const std::size_t count = Utf8ToUtf16(path, units, sd::kNameUnits);
    return std::equal(units, units + count, stored.begin(), stored.end());
}

SdComparison CompareSongLists(const std::vector<UnitName>& expected,
                              const std::vector<UnitName>& actual) {
    SdComparison result;
    // Right after a restore both are the same: nothing to match.
    if (expected == actual) {
        return result;
    }
    // Two songs may get the same stored name (two spellings of one name, or
    // invalid UTF-8 beside its valid twin): a name stands for as many entries
    // as the restore would write, matched to them in order.
    struct Places {
        std::vector<std::size_t> indices; // in expected, ascending
        std::size_t taken = 0;
    };
    std::map<UnitName, Places> places;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        places[expected[k]].indices.push_back(k);
    }
    std::vector<bool> listed(expected.size(), false);
    std::vector<std::size_t> order;        // expected index of each matched entry, file order
    std::vector<std::size_t> orderEntries; // the matching index in actual
    for (std::size_t k = 0; k < actual.size(); ++k) {
        const auto found = places.find(actual[k]);
        if (found == places.end()) {
            result.gone.push_back(Utf16ToUtf8(actual[k]));
            continue;
        }
        Places& name = found->second;
        if (name.taken == name.indices.size()) {
            result.twice.push_back(Utf16ToUtf8(actual[k]));
            continue;
        }
        const std::size_t place = name.indices[name.taken++];
        listed[place] = true;
        order.push_back(place);
        orderEntries.push_back(k);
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

bool SameSongList(const std::vector<std::string_view>& devicePaths,
                  const std::vector<UnitName>& stored) {
    if (devicePaths.size() != stored.size()) {
        return false;
    }
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (!SameStoredName(devicePaths[k], stored[k])) {
            return false;
        }
    }
    return true;
}
