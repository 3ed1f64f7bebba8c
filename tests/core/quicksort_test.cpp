// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/trackscanner.h"
#include "scan/lowercopy.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

using List = std::vector<std::string>;

struct SortCase {
    List input;
    List expected;
};

class SortListTable : public ::testing::TestWithParam<SortCase> {};

// Expected orders worked through the sort's steps by hand: equal keys keep the
// order those steps give, which is not always the input order.
TEST_P(SortListTable, GivesTheOrderOfTheSteps) {
    List list = GetParam().input;
    CTrackScanner::SortList(list);
    EXPECT_EQ(list, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortListTable,
    ::testing::Values(SortCase{{}, {}}, SortCase{{"b.mp3"}, {"b.mp3"}},
                      SortCase{{"b.mp3", "A.MP3", "c.Mp3"}, {"A.MP3", "b.mp3", "c.Mp3"}},
                      // two entries are sorted as well
                      SortCase{{"b.mp3", "a.mp3"}, {"a.mp3", "b.mp3"}},
                      SortCase{{"a.mp3", "A.mp3"}, {"a.mp3", "A.mp3"}},
                      SortCase{{"A.mp3", "a.mp3"}, {"A.mp3", "a.mp3"}},
                      SortCase{{"B.mp3", "a.mp3", "A.mp3"}, {"a.mp3", "A.mp3", "B.mp3"}},
                      SortCase{{"A.mp3", "b.mp3", "a.mp3"}, {"A.mp3", "a.mp3", "b.mp3"}},
                      SortCase{{"a.mp3", "A.mp3", "a.MP3", "A.MP3"},
                               {"a.mp3", "A.mp3", "a.MP3", "A.MP3"}},
                      SortCase{{"x.mp3", "A.mp3", "a.mp3", "X.mp3", "b.mp3"},
                               {"a.mp3", "A.mp3", "b.mp3", "x.mp3", "X.mp3"}}));

TEST(QuickSort, SortsOnlyTheGivenRange) {
    List list = {"d", "c", "b", "a", "0"};
    CTrackScanner::QuickSort(1, 3, list);
    EXPECT_EQ(list, (List{"d", "a", "b", "c", "0"}));
}

// Generated lists of many sizes, with few distinct keys so that repeats are
// common: the result holds the same names, in ascending key order.
TEST(QuickSort, GeneratedListsComeOutAscendingAndComplete) {
    std::mt19937 random(20261222);
    const std::vector<std::string> alphabet = {"a",        "A",        "b", "B",
                                               "\xC3\xA9", "\xC3\x89", "_", "0"};
    for (int size = 0; size <= 300; size += (size < 40 ? 1 : 37)) {
        for (int distinct : {1, 2, 5, 1000}) {
            List list;
            for (int k = 0; k < size; ++k) {
                std::string name;
                const int length = 1 + static_cast<int>(random() % 3);
                for (int c = 0; c < length; ++c) {
                    name += alphabet[random() %
                                     std::min<std::size_t>(alphabet.size(),
                                                           static_cast<std::size_t>(distinct))];
                }
                list.push_back(name);
            }
            List sorted = list;
            CTrackScanner::SortList(sorted);
            ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), list.begin(), list.end()))
                << "size " << size;
            for (std::size_t k = 1; k < sorted.size(); ++k) {
                ASSERT_LE(LowerCopy(sorted[k - 1]), LowerCopy(sorted[k]))
                    << "size " << size << " at " << k;
            }
        }
    }
}

} // namespace

namespace {

// The quicksort's steps written out the plain way: recursive, keys lowered at
// every comparison. What SortList must give, on any input.
struct ReferenceSort {
    std::size_t depth = 0;
    std::size_t deepest = 0;

    void Sort(int lo, int hi, List& list) {
        if (lo >= hi) {
            return;
        }
        ++depth;
        deepest = std::max(deepest, depth);
        const auto key = [&list](int k) { return LowerCopy(list[static_cast<std::size_t>(k)]); };
        int i = lo;
        int j = hi;
        const int m = (lo + hi) / 2;
        const std::string pivot = key(m);
        while (i < j) {
            bool leave = false;
            while (key(i) < pivot || (key(i) == pivot && i != m)) {
                if (++i >= j) {
                    leave = true;
                    break;
                }
            }
            if (leave) {
                break;
            }
            while (key(j) > pivot || (key(j) == pivot && j != m)) {
                if (i >= --j) {
                    leave = true;
                    break;
                }
            }
            if (leave) {
                break;
            }
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        if (j < i) {
            i = j;
        }
        Sort(lo, i, list);
        Sort(i == lo ? i + 1 : i, hi, list);
        --depth;
    }
};

// The worst input for the middle-pivot steps, found by running them against an
// adversary: every entry starts without a value, and each pivot is given the
// smallest value not yet handed out just before it is first compared. Every
// entry compared with a pivot has no value yet and so counts as larger, so
// the steps swap the pivot to the front, split one entry off and go on with
// the rest. The values handed out then make an input that takes the very same
// path. Returns the value of the entry that starts at each position.
std::vector<std::size_t> WorstOrder(std::size_t count) {
    std::vector<std::size_t> value(count);
    std::vector<std::size_t> at(count); // entry at each position
    for (std::size_t k = 0; k < count; ++k) {
        at[k] = k;
    }
    std::size_t next = 0;
    std::size_t lo = 0;
    const std::size_t hi = count == 0 ? 0 : count - 1;
    for (; lo + 2 <= hi; ++lo) {
        const std::size_t m = (lo + hi) / 2;
        value[at[m]] = next++;
        std::swap(at[lo], at[m]);
    }
    // The last two, in either order, take no step worth crafting.
    for (; lo <= hi && lo < count; ++lo) {
        value[at[lo]] = next++;
    }
    return value;
}

// Names whose keys order as the values; the letter case alternates so the
// keys are not the names themselves.
List NamesInOrder(const std::vector<std::size_t>& values) {
    List names;
    names.reserve(values.size());
    for (std::size_t v : values) {
        char number[16];
        std::snprintf(number, sizeof number, "%06zu", v);
        names.push_back((v % 2 == 0 ? "Song " : "SONG ") + std::string(number) + ".mp3");
    }
    return names;
}

// The crafted order really is the worst one: the plain steps go one level
// deeper for nearly every name. SortList gives the same order without that.
TEST(QuickSort, CraftedWorstOrderGivesTheOrderOfTheSteps) {
    for (std::size_t count : {3u, 10u, 257u, 2000u}) {
        const List input = NamesInOrder(WorstOrder(count));
        List expected = input;
        ReferenceSort reference;
        reference.Sort(0, static_cast<int>(count) - 1, expected);
        if (count == 2000) {
            EXPECT_GT(reference.deepest, count / 2) << "not a worst case";
        }
        List sorted = input;
        CTrackScanner::SortList(sorted);
        EXPECT_EQ(sorted, expected) << count << " names";
    }
}

// 90,000 names in the crafted order would take the plain steps 45,000 calls
// deep and billions of comparisons; every key differs, so the one ascending
// order is the answer.
TEST(QuickSort, CraftedWorstOrderOfNinetyThousandNames) {
    const List input = NamesInOrder(WorstOrder(90000));
    List sorted = input;
    CTrackScanner::SortList(sorted);
    List expected = input;
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return LowerCopy(a) < LowerCopy(b);
    });
    EXPECT_EQ(sorted, expected);
}

// With one pair of equal keys the steps themselves must run, on a crafted
// order too: deep as it is, it must not exhaust the stack, and the pair comes
// out in the order of the steps.
TEST(QuickSort, CraftedWorstOrderWithEqualKeys) {
    for (std::size_t count : {500u, 1500u, 20000u}) {
        List input = NamesInOrder(WorstOrder(count));
        input[count / 3] = "a.mp3";
        input[count / 2] = "A.mp3";
        List sorted = input;
        CTrackScanner::SortList(sorted);
        if (count <= 1500) {
            List expected = input;
            ReferenceSort().Sort(0, static_cast<int>(count) - 1, expected);
            EXPECT_EQ(sorted, expected) << count << " names";
        } else {
            List names = input;
            List sortedNames = sorted;
            std::sort(names.begin(), names.end());
            std::sort(sortedNames.begin(), sortedNames.end());
            ASSERT_EQ(sortedNames, names);
            EXPECT_EQ(sorted[0], "A.mp3"); // the steps put the later one first here
            for (std::size_t k = 1; k < sorted.size(); ++k) {
                ASSERT_LE(LowerCopy(sorted[k - 1]), LowerCopy(sorted[k])) << k;
            }
        }
    }
}

// Random lists with many repeated keys: the exact permutation of the steps,
// not merely an ascending order, for every size and range. Also behind a
// common start longer than the first bytes most comparisons look at, ASCII or
// not, so that the whole keys decide.
TEST(QuickSort, RepeatedKeysGiveThePermutationOfTheSteps) {
    std::mt19937 random(151222);
    const List alphabet = {"a", "A", "b", "B", "\xC3\xA9", "\xC3\x89", "\xFF"};
    for (const std::string start : {"", "Artist - Album - ", "\xC3\x89t\xC3\xA9 - "}) {
        for (int size = 2; size <= 200; size += (size < 30 ? 1 : 17)) {
            for (std::size_t distinct : {2u, 3u, 7u}) {
                List list;
                for (int k = 0; k < size; ++k) {
                    std::string name = start;
                    const int length = 1 + static_cast<int>(random() % 2);
                    for (int c = 0; c < length; ++c) {
                        name += alphabet[random() % distinct];
                    }
                    list.push_back(name + ".mp3");
                }
                List expected = list;
                ReferenceSort().Sort(0, size - 1, expected);
                List sorted = list;
                CTrackScanner::SortList(sorted);
                ASSERT_EQ(sorted, expected) << "size " << size;
                const int lo = size / 4;
                const int hi = size - 1 - size / 5;
                expected = list;
                ReferenceSort().Sort(lo, hi, expected);
                sorted = list;
                CTrackScanner::QuickSort(lo, hi, sorted);
                ASSERT_EQ(sorted, expected) << "size " << size << " range " << lo << ".." << hi;
            }
        }
    }
}

} // namespace
