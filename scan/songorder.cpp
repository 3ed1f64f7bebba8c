// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/songorder.h"

#include "scan/lowercopy.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

namespace {

struct Range {
    int lo;
    int hi;
};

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

std::vector<std::uint32_t> SongOrder(const std::vector<std::string_view>& names) {
    std::vector<std::uint32_t> order;
    SongOrder(names, order);
    return order;
}

void SongOrder(const std::vector<std::string_view>& names, std::vector<std::uint32_t>& order) {
    const std::size_t n = names.size();
    order.resize(n);
    std::iota(order.begin(), order.end(), 0u);
    if (n < 2) {
        return;
    }
    // Every key made once, one after the other in one buffer.
    std::string bytes;
    std::size_t total = 0;
    for (const std::string_view name : names) {
        total += name.size();
    }
    bytes.reserve(total);
    std::vector<std::size_t> ends(n);
    for (std::size_t k = 0; k < n; ++k) {
        AppendLowerCopy(names[k], bytes);
        ends[k] = bytes.size();
    }
    std::vector<std::string_view> keys(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1];
        keys[k] = std::string_view(bytes).substr(begin, ends[k] - begin);
    }
    // string_view compares as unsigned bytes, a prefix first.
    std::sort(order.begin(), order.end(),
              [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    const auto same = [&](std::size_t k) { return keys[order[k]] == keys[order[k - 1]]; };
    bool repeats = false;
    for (std::size_t k = 1; k < n && !repeats; ++k) {
        repeats = same(k);
    }
    if (!repeats) {
        // Where every key is different there is only one ascending order, and
        // any sort finds it, in n log n whatever the input order.
        return;
    }
    // Equal keys: only the quicksort's own steps give their order. They run
    // on ranks, which compare exactly as the keys do, from the names' own
    // order.
    std::vector<std::uint32_t> rank(n);
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && !same(k)) {
            ++next;
        }
        rank[order[k]] = next;
    }
    std::iota(order.begin(), order.end(), 0u);
    QuickSortSteps(rank, order);
}
