// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/songorder.h"

#include "scan/countedorder.h"
#include "scan/lowercopy.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <string>
#include <utility>

namespace {

struct Range {
    int lo;
    int hi;
};

// A name's place in the sort: the first bytes of its key as one number, which
// decide most comparisons (see FirstBytesNumber), and its position.
struct Keyed {
    std::uint64_t prefix;
    std::uint32_t position;
};

// The whole keys, made only for names whose first eight bytes do not decide:
// most names differ early, so most keys are never made.
class WholeKeys {
public:
    void Reset(const std::vector<std::string_view>& names) {
        m_names = &names;
        m_keys.clear();
        // A span is of this sort only when it says so: none is cleared.
        ++m_round;
        if (m_spans.size() < names.size()) {
            m_spans.resize(names.size());
        }
    }

    // The prefix of a name's key, made without the key where it can be.
    std::uint64_t Prefix(std::uint32_t k) {
        std::uint64_t prefix = 0;
        if (AsciiKeyPrefix((*m_names)[k], prefix)) {
            return prefix;
        }
        return KeyFirstBytesNumber((*m_names)[k]);
    }

    bool Less(std::uint32_t a, std::uint32_t b) {
        Make(a);
        Make(b);
        return Key(a) < Key(b);
    }

    bool Equal(std::uint32_t a, std::uint32_t b) {
        Make(a);
        Make(b);
        return Key(a) == Key(b);
    }

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t length = 0;
        std::uint64_t round = 0; // the sort it was made in
    };

    void Make(std::uint32_t k) {
        Span& span = m_spans[k];
        if (span.round != m_round) {
            span.round = m_round;
            span.begin = m_keys.size();
            AppendLowerCopy((*m_names)[k], m_keys);
            span.length = m_keys.size() - span.begin;
        }
    }

    // Valid until the next key is made.
    std::string_view Key(std::uint32_t k) const {
        return std::string_view(m_keys).substr(m_spans[k].begin, m_spans[k].length);
    }

    const std::vector<std::string_view>* m_names = nullptr;
    std::string m_keys; // the keys made, one after the other
    std::vector<Span> m_spans;
    std::uint64_t m_round = 0;
};

// What a sort keeps for the next folder.
struct Scratch {
    WholeKeys keys;
    std::vector<std::uint64_t> prefixes;
    std::vector<Keyed> sorted;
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
    if (n < 2) {
        std::iota(order.begin(), order.end(), 0u);
        return;
    }
    // Kept from one folder to the next, so that a folder costs no allocation.
    thread_local Scratch scratch;
    WholeKeys& keys = scratch.keys;
    keys.Reset(names);
    // Each name's first key bytes as one number, so most comparisons are one
    // of numbers.
    scratch.prefixes.resize((n + 3) / 4 * 4);
    std::uint64_t* const prefixes = scratch.prefixes.data();
    for (std::uint32_t k = 0; k < n; ++k) {
        prefixes[k] = keys.Prefix(k);
    }
    const auto prefix = [prefixes](std::uint32_t k) { return prefixes[k]; };
    // Each run of names whose first bytes tie is then put in order by their
    // whole keys.
    bool repeats = false;
    const auto orderRunAt = [&](std::size_t run) {
        std::size_t end = run + 1;
        while (end < n && prefix(order[end]) == prefix(order[run])) {
            ++end;
        }
        if (end - run >= 2) {
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(run),
                      order.begin() + static_cast<std::ptrdiff_t>(end),
                      [&keys](std::uint32_t a, std::uint32_t b) { return keys.Less(a, b); });
            for (std::size_t k = run + 1; k < end && !repeats; ++k) {
                repeats = keys.Equal(order[k - 1], order[k]);
            }
        }
        return end;
    };
    if (n <= kCountedMax) {
        std::fill(prefixes + n, prefixes + scratch.prefixes.size(), ~std::uint64_t{0});
        // Only where the counting says a run starts.
        for (std::uint64_t runs = CountedOrder(prefixes, n, order.data()); runs != 0;
             runs &= runs - 1) {
            orderRunAt(static_cast<std::size_t>(std::countr_zero(runs)));
        }
    } else {
        std::vector<Keyed>& sorted = scratch.sorted;
        sorted.resize(n);
        for (std::uint32_t k = 0; k < n; ++k) {
            sorted[k] = {prefixes[k], k};
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const Keyed& a, const Keyed& b) { return a.prefix < b.prefix; });
        for (std::size_t k = 0; k < n; ++k) {
            order[k] = sorted[k].position;
        }
        for (std::size_t run = 0; run < n;) {
            run = orderRunAt(run);
        }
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
        if (k > 0 &&
            !(prefix(order[k]) == prefix(order[k - 1]) && keys.Equal(order[k], order[k - 1]))) {
            ++next;
        }
        rank[order[k]] = next;
    }
    std::iota(order.begin(), order.end(), 0u);
    QuickSortSteps(rank, order);
}
