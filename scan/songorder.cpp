// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/songorder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

struct Range {
    int lo;
    int hi;
};

struct Keyed {
    std::uint64_t prefix;
    std::string_view first; // the whole key
    std::uint32_t position;
};

// A key's first eight bytes, the first one highest, zeros past its end. Where
// two of these numbers differ, the keys differ the same way (a key that ends
// early is a prefix of the other, so the smaller); where they are equal, the
// whole keys decide.
std::uint64_t Prefix(std::string_view key) {
    std::uint64_t prefix = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        prefix <<= 8;
        if (k < key.size()) {
            prefix |= static_cast<unsigned char>(key[k]);
        }
    }
    return prefix;
}

// One partition step of the quicksort on ranks. The pivot's index m is not
// followed when entries move, and an entry equal to the pivot stops a scan
// only at m. Returns the split point.
int Partition(int lo, int hi, std::vector<std::uint32_t>& rank, std::vector<std::uint32_t>& order) {
    int i = lo;
    int j = hi;
    const int m = lo + (hi - lo) / 2;
    const std::uint32_t pivot = rank[static_cast<std::size_t>(m)];
    const auto at = [&rank](int k) { return rank[static_cast<std::size_t>(k)]; };
    while (i < j) {
        bool leave = false;
        while (at(i) < pivot || (at(i) == pivot && i != m)) {
            if (++i >= j) {
                leave = true;
                break;
            }
        }
        if (leave) {
            break;
        }
        while (at(j) > pivot || (at(j) == pivot && j != m)) {
            if (i >= --j) {
                leave = true;
                break;
            }
        }
        if (leave) {
            break;
        }
        std::swap(rank[static_cast<std::size_t>(i)], rank[static_cast<std::size_t>(j)]);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return j < i ? j : i;
}

// The quicksort's steps without its recursion. The two parts of a split
// share their boundary entry when the split is not at lo, so the left part
// must be done before the right one starts: the right part waits on a list
// of its own (on the heap), the left one is gone on with at once. No input
// order can then exhaust the call stack.
void QuickSortSteps(std::vector<std::uint32_t>& rank, std::vector<std::uint32_t>& order) {
    std::vector<Range> waiting;
    waiting.push_back({0, static_cast<int>(rank.size()) - 1});
    while (!waiting.empty()) {
        Range range = waiting.back();
        waiting.pop_back();
        while (range.lo < range.hi) {
            const int i = Partition(range.lo, range.hi, rank, order);
            const Range right = i == range.lo ? Range{i + 1, range.hi} : Range{i, range.hi};
            if (right.lo < right.hi) {
                waiting.push_back(right);
            }
            range.hi = i;
        }
    }
}

} // namespace

std::vector<std::uint32_t> SongOrder(const std::vector<std::string_view>& keys) {
    std::vector<std::uint32_t> order;
    SongOrder(keys, order);
    return order;
}

void SongOrder(const std::vector<std::string_view>& keys, std::vector<std::uint32_t>& order) {
    order.resize(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    if (keys.size() < 2) {
        return;
    }
    // Keys beside their positions and their first bytes as one number, so
    // most comparisons are one of numbers.
    thread_local std::vector<Keyed> sorted;
    sorted.clear();
    for (std::uint32_t k = 0; k < keys.size(); ++k) {
        sorted.push_back({Prefix(keys[k]), keys[k], k});
    }
    std::sort(sorted.begin(), sorted.end(), [](const Keyed& a, const Keyed& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : a.first < b.first;
    });
    bool repeats = false;
    for (std::size_t k = 1; k < sorted.size() && !repeats; ++k) {
        repeats = sorted[k].first == sorted[k - 1].first;
    }
    if (!repeats) {
        // Where every key is different there is only one ascending order, and
        // any sort finds it, in n log n whatever the input order.
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            order[k] = sorted[k].position;
        }
        return;
    }
    // Equal keys: only the quicksort's own steps give their order. They run
    // on ranks, which compare exactly as the keys do.
    std::vector<std::uint32_t> rank(keys.size());
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (k > 0 && sorted[k].first != sorted[k - 1].first) {
            ++next;
        }
        rank[sorted[k].position] = next;
    }
    QuickSortSteps(rank, order);
}
