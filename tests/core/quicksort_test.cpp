#include "scan/lowercopy.h"
#include "scan/trackscanner.h"

#include <algorithm>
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
