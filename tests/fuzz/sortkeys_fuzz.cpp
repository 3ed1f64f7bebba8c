// SPDX-License-Identifier: GPL-3.0-or-later
// The song order: LowerCopy keys and the in-place QuickSort. A sorted range
// holds the same names as before, in ascending key order, and nothing outside
// the range moves. A key of valid UTF-8 is valid UTF-8 itself.
#include "ops/trackscanner.h"
#include "scan/lowercopy.h"
#include "tests/fuzz/check.h"
#include "tests/fuzz/utf8check.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxNames = 256;
constexpr std::size_t kMaxNameBytes = 96;

// Checks one key by itself, apart from any sorting: validity for UTF-8 names, the exact bytes for
// ASCII ones. An empty name counts as ASCII and must give an empty key.
void CheckKey(const std::string& name) {
    const std::string key = LowerCopy(name);
    if (IsValidUtf8(name)) {
        FUZZ_CHECK(IsValidUtf8(key));
    }
    // Plain ASCII needs no tables: A-Z lowered, every other byte kept.
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= 0; })) {
        std::string lowered = name;
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        FUZZ_CHECK(key == lowered);
    }
}

// Both ends are inclusive, so hi must be a valid index. Only a strictly smaller right neighbour
// fails: "A" and "a" share a key and may stand in either order, and lo == hi passes without a
// comparison.
bool Ascending(const std::vector<std::string>& list, std::size_t lo, std::size_t hi) {
    for (std::size_t k = lo; k < hi; ++k) {
        if (LowerCopy(list[k + 1]) < LowerCopy(list[k])) {
            return false;
        }
    }
    return true;
}

// Takes copies, since it sorts both sides by their raw bytes. Duplicates count, so a name lost or
// doubled makes the lists differ.
bool SameNames(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Needs lo <= hi < names.size(), as the fuzzer entry picks them; QuickSort gets both as inclusive
// bounds.
void CheckQuickSort(const std::vector<std::string>& names, std::size_t lo, std::size_t hi) {
    std::vector<std::string> list = names;
    CTrackScanner::QuickSort(static_cast<int>(lo), static_cast<int>(hi), list);
    FUZZ_CHECK(list.size() == names.size());
    FUZZ_CHECK(
        std::equal(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(lo), names.begin()));
    FUZZ_CHECK(std::equal(list.begin() + static_cast<std::ptrdiff_t>(hi) + 1, list.end(),
                          names.begin() + static_cast<std::ptrdiff_t>(hi) + 1));
    const auto range = [lo, hi](const std::vector<std::string>& v) {
        return std::vector<std::string>(v.begin() + static_cast<std::ptrdiff_t>(lo),
                                        v.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
    };
    // Order alone is not enough: a range where one name had overwritten its neighbour would still
    // be ascending.
    FUZZ_CHECK(SameNames(range(list), range(names)));
    FUZZ_CHECK(Ascending(list, lo, hi));
}

void CheckSortList(const std::vector<std::string>& names) {
    std::vector<std::string> list = names;
    CTrackScanner::SortList(list);
    FUZZ_CHECK(SameNames(list, names));
    // Order is asserted from three names up; a shorter list only has to keep its names.
    if (list.size() >= 3) {
        FUZZ_CHECK(Ascending(list, 0, list.size() - 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto first = in.ConsumeIntegral<std::uint16_t>();
    const auto span = in.ConsumeIntegral<std::uint16_t>();
    std::vector<std::string> names;
    // Each pass uses up at least one byte, so the loop ends even when the names it reads are
    // empty.
    while (in.remaining_bytes() > 0 && names.size() < kMaxNames) {
        names.push_back(in.ConsumeRandomLengthString(kMaxNameBytes));
    }
    for (const std::string& name : names) {
        CheckKey(name);
    }
    // The modulo below would divide by zero on an empty list.
    if (names.empty()) {
        return 0;
    }
    // Folds any two numbers into a valid range. With 5 names, first = 7 and span = 10: lo = 7 % 5
    // = 2, hi = 2 + 10 % 3 = 3.
    const std::size_t lo = first % names.size();
    const std::size_t hi = lo + span % (names.size() - lo);
    CheckQuickSort(names, lo, hi);
    CheckSortList(names);
    return 0;
}
