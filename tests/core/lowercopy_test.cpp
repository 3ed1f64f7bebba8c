// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowercopy.h"

#include <gtest/gtest.h>

namespace {

struct LowerCase {
    const char* input;
    const char* expected;
};

class LowerCopyTable : public ::testing::TestWithParam<LowerCase> {};

TEST_P(LowerCopyTable, LowersBySimpleMapping) {
    EXPECT_EQ(LowerCopy(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LowerCopyTable,
    ::testing::Values(LowerCase{"", ""}, LowerCase{"Song.MP3", "song.mp3"},
                      LowerCase{"/Media/IPOD/A-Z_09.mp3", "/media/ipod/a-z_09.mp3"},
                      // Latin-1 and beyond, by their simple lowercase mapping
                      LowerCase{"\xC3\x84\xC3\x96\xC3\x9C.mp3", "\xC3\xA4\xC3\xB6\xC3\xBC.mp3"},
                      LowerCase{"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
                      // Greek capital sigma always becomes the medial form
                      LowerCase{"\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x83"},
                      // Kelvin sign to k (three bytes to one), dotted capital I to i
                      LowerCase{"\xE2\x84\xAA", "k"}, LowerCase{"\xC4\xB0", "i"},
                      // Cyrillic, and a character outside the BMP (Deseret)
                      LowerCase{"\xD0\x90\xD0\x91", "\xD0\xB0\xD0\xB1"},
                      LowerCase{"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},
                      // Bytes that are not UTF-8 stay exactly, neighbours still lowered
                      LowerCase{"A\xFF"
                                "B",
                                "a\xFF"
                                "b"},
                      LowerCase{"\xC3"
                                "A",
                                "\xC3"
                                "a"},
                      LowerCase{"\xED\xA0\x80X", "\xED\xA0\x80x"}, LowerCase{"X\xC3", "x\xC3"}));

TEST(LowerCopy, KeysCompareAsUnsignedBytes) {
    // An accented name sorts after every ASCII name; a prefix sorts first.
    EXPECT_LT(LowerCopy("Z.mp3"), LowerCopy("\xC3\x89.mp3"));
    EXPECT_LT(LowerCopy("song"), LowerCopy("Song.mp3"));
}

} // namespace

// Every ASCII byte at every place of names long enough to be lowered eight
// bytes at a time, beside bytes above 0x7F: the same as lowering A-Z alone.
TEST(LowerCopy, AsciiAtEveryPlaceOfALongName) {
    for (int byte = 1; byte < 0x80; ++byte) {
        for (std::size_t at = 0; at < 19; ++at) {
            std::string name = "Mixed CASE name.MP3";
            name[at] = static_cast<char>(byte);
            std::string expected = name;
            for (char& c : expected) {
                if (c >= 'A' && c <= 'Z') {
                    c = static_cast<char>(c + ('a' - 'A'));
                }
            }
            ASSERT_EQ(LowerCopy(name), expected) << byte << " at " << at;
            std::string appended = "x";
            AppendLowerCopy(name + "\xC3\x89", appended);
            ASSERT_EQ(appended, "x" + expected + "\xC3\xA9") << byte << " at " << at;
        }
    }
}

// A character outside ASCII at every place of a long name, its lowercase
// shorter, as long or longer than itself, and a byte that is no UTF-8: the
// ASCII on both sides of it is lowered all the same, none of it lost.
TEST(LowerCopy, OtherCharacterAtEveryPlaceOfALongName) {
    const struct {
        std::string character;
        std::string lowered;
    } kCharacters[] = {
        {"\xCE\xA9", "\xCF\x89"},     // Omega, two bytes to two
        {"\xE2\x84\xAA", "k"},        // Kelvin sign, three bytes to one
        {"\xC8\xBA", "\xE2\xB1\xA5"}, // A with stroke, two bytes to three
        {"\xFF", "\xFF"},             // not UTF-8
    };
    const std::string name = "MEGA Heart BLUE 21087.Mp3";
    const std::string lowered = "mega heart blue 21087.mp3";
    for (const auto& c : kCharacters) {
        for (std::size_t at = 0; at <= name.size(); ++at) {
            const std::string input = name.substr(0, at) + c.character + name.substr(at);
            const std::string expected = lowered.substr(0, at) + c.lowered + lowered.substr(at);
            ASSERT_EQ(LowerCopy(input), expected) << c.lowered << " at " << at;
            std::string appended = "x";
            AppendLowerCopy(input, appended);
            ASSERT_EQ(appended, "x" + expected) << c.lowered << " at " << at;
        }
    }
}
