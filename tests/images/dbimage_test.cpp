// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/bytes.h"
#include "restore/images/dbimage.h"
#include "tests/support/bytesmatch.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The structure of iTunesDB read back from its bytes, as the player reads it.

namespace {

// Walks the tree of tagged records in the iTunesDB image and checks that its lengths, counts and
// offsets agree. Walk recurses from offset 0 and appends a Seen for each record it enters, and the
// first test compares that list with a fixed one. The other tests look at particular bytes: the
// little-endian total, the repeated playlist section and the title record. They assert the
// 3000-byte size first because they index the image directly.
struct Seen {
    std::size_t offset;
    std::string magic;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so a failed comparison prints entries
// such as mhsd@104.
void PrintTo(const Seen& seen, std::ostream* os) {
    *os << seen.magic << "@" << seen.offset;
}

// Reads the record at `at` and everything nested in it, checking that each
// total length is its header plus its nested records and that the counts
// agree; records are noted in file order. Returns where the record ends.
std::size_t Walk(std::span<const std::uint8_t> file, std::size_t at, std::vector<Seen>& seen) {
    // These 12 bytes are the magic, the header length and the word at 8, all read before any
    // length is known.
    if (at + 12 > file.size()) {
        ADD_FAILURE() << "record at " << at << " runs past the end of the file";
        return file.size();
    }
    const std::string magic(reinterpret_cast<const char*>(file.data() + at), 4);
    const std::uint32_t header = bytes::GetLe32(file, at + 4);
    const std::uint32_t word = bytes::GetLe32(file, at + 8);
    seen.push_back({at, magic});
    if (header < 12 || at + header > file.size()) {
        ADD_FAILURE() << magic << " at " << at << ": bad header length " << header;
        return file.size();
    }
    // Here the word is a count, so the end is known only after walking the records. A failed child
    // returns the file size, which also stops this loop.
    if (magic == "mhlt" || magic == "mhlp") { // word at 8: records after the header
        std::size_t next = at + header;
        for (std::uint32_t k = 0; k < word && next < file.size(); ++k) {
            next = Walk(file, next, seen);
        }
        return next;
    }
    // With a header of at least 12 and a total no smaller, each record moves forward and the loop
    // below must end.
    if (word < header || at + word > file.size()) {
        ADD_FAILURE() << magic << " at " << at << ": bad total length " << word;
        return file.size();
    }
    const std::size_t end = at + word;
    if (magic == "mhod") { // its body is data, not records
        return end;
    }
    // The mhsd at 292 has header 96 and total 1354, so its first child is at 388 and its last must
    // end at 1646.
    std::size_t next = at + header;
    std::uint32_t children = 0;
    while (next < end) {
        next = Walk(file, next, seen);
        ++children;
    }
    EXPECT_EQ(next, end) << magic << " at " << at << ": nested records overrun its length";
    if (magic == "mhbd") {
        EXPECT_EQ(bytes::GetLe32(file, at + 20), children) << "mhbd's count of mhsd";
    }
    if (magic == "mhyp") {
        EXPECT_EQ(bytes::GetLe32(file, at + 12), children) << "mhyp at " << at << ": mhod count";
    }
    return end;
}

TEST(DbImageLayout, RecordLengthsAddUpAlongTheTree) {
    const std::span<const std::uint8_t> db = DbImage();
    std::vector<Seen> seen;
    EXPECT_EQ(Walk(db, 0, seen), 3000u);
    EXPECT_EQ(bytes::GetLe32(db, 8), 3000u) << "mhbd's total is the file";
    const std::vector<Seen> expected = {
        {0, "mhbd"},    {104, "mhsd"},  {200, "mhlt"},  {292, "mhsd"},  {388, "mhlp"},
        {480, "mhyp"},  {588, "mhod"},  {638, "mhod"},  {1286, "mhod"}, {1358, "mhod"},
        {1430, "mhod"}, {1502, "mhod"}, {1574, "mhod"}, {1646, "mhsd"}, {1742, "mhlp"},
        {1834, "mhyp"}, {1942, "mhod"}, {1992, "mhod"}, {2640, "mhod"}, {2712, "mhod"},
        {2784, "mhod"}, {2856, "mhod"}, {2928, "mhod"},
    };
    EXPECT_EQ(seen, expected);
}

TEST(DbImageLayout, HighBitBytesAreSingleBytes) {
    const std::span<const std::uint8_t> db = DbImage();
    ASSERT_EQ(db.size(), 3000u);
    // 3000 is 0x0BB8, stored low byte first.
    EXPECT_EQ(db[8], 0xB8);
    EXPECT_EQ(db[9], 0x0B);
}

TEST(DbImageLayout, ThirdSectionCopiesTheSecondButForItsType) {
    const std::span<const std::uint8_t> db = DbImage();
    ASSERT_EQ(db.size(), 3000u);
    EXPECT_EQ(db[304], 0x03);
    EXPECT_EQ(db[1658], 0x02);
    // Both sections are 1354 bytes long, 292 to 1646 and 1646 to 3000; the type sits 12 bytes into
    // each, at 304 and 1658.
    for (std::size_t k = 0; k < 1354; ++k) {
        if (1646 + k == 1658) {
            continue;
        }
        ASSERT_EQ(db[1646 + k], db[292 + k]) << "byte " << 1646 + k << " against " << 292 + k;
    }
}

TEST(DbImageLayout, TitleRecordHoldsIPod1) {
    const std::span<const std::uint8_t> db = DbImage();
    ASSERT_EQ(db.size(), 3000u);
    EXPECT_EQ(bytes::GetLe32(db, 588 + 8), 50u) << "24 + 16 + text";
    EXPECT_EQ(bytes::GetLe32(db, 588 + 28), 10u) << "text length";
    // The text starts at 588 + 24 + 16 = 628, two bytes per character, and ends at 638 where the
    // next record begins.
    EXPECT_TRUE(BytesMatch(db.subspan(628, 10), Hex("69 00 50 00 6F 00 64 00 31 00")));
}

} // namespace
