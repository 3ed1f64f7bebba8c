// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/sdformat.h"
#include "restore/utf16.h"
#include "tests/support/bytesmatch.h"

#include <gtest/gtest.h>

namespace {

// The fixed part of every entry, by hand: size, magic, zeros, volume, type,
// constant; the name field and the three flags follow.
const std::vector<std::uint8_t> kEntryStart =
    Hex("00 02 2E  5A A5 01"
        "  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "  00 00 64  00 00 01  00 02 00");

SdEntry Entry(const std::string& devicePath) {
    SdEntry entry{};
    entry.fill(0xEE); // every byte must be written, none left from before
    BuildSdEntry(devicePath, entry);
    return entry;
}

// The entry for a name given as UTF-16 units, built by hand.
std::vector<std::uint8_t> ExpectedEntry(const std::vector<std::uint16_t>& units) {
    std::vector<std::uint8_t> out = kEntryStart;
    for (std::size_t k = 0; k < 261; ++k) {
        const std::uint16_t unit = k < units.size() ? units[k] : 0;
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    out.push_back(0x01);
    out.push_back(0x00);
    out.push_back(0x00);
    return out;
}

std::vector<std::uint16_t> Units(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST(SdHeader, CountIsThreeByteBigEndian) {
    struct Case {
        std::uint32_t count;
        const char* bytes;
    };
    for (const Case& c : {Case{1, "00 00 01"}, Case{300, "00 01 2C"}, Case{65535, "00 FF FF"},
                          Case{65536, "01 00 00"}, Case{16777215, "FF FF FF"}}) {
        SdHeader header{};
        header.fill(0xEE);
        BuildSdHeader(c.count, header);
        EXPECT_TRUE(BytesMatch(
            header, Hex(std::string(c.bytes) + " 01 06 00 00 00 12 00 00 00 00 00 00 00 00 00")))
            << "count " << c.count;
    }
}

TEST(SdEntry, ShortAsciiPath) {
    EXPECT_TRUE(BytesMatch(Entry("/a.mp3"), ExpectedEntry(Units("/a.mp3"))));
    const SdEntry entry = Entry("/a.mp3");
    EXPECT_TRUE(
        BytesMatch(std::span(entry).subspan(33, 12), Hex("2F 00 61 00 2E 00 6D 00 70 00 33 00")));
}

TEST(SdEntry, PathOf261BytesFillsTheFieldAndKeepsTheFlag) {
    const std::string path = "/" + std::string(260, 'x');
    const SdEntry entry = Entry(path);
    EXPECT_TRUE(BytesMatch(entry, ExpectedEntry(Units(path))));
    EXPECT_EQ(entry[553], 'x');
    EXPECT_EQ(entry[555], 0x01);
}

TEST(SdEntry, LongerPathIsCutAt261Units) {
    const std::string path = "/" + std::string(300, 'y');
    EXPECT_TRUE(BytesMatch(Entry(path), ExpectedEntry(Units(path.substr(0, 261)))));
}

TEST(SdEntry, NamesAreUtf16) {
    struct Case {
        const char* utf8;
        std::vector<std::uint16_t> units;
    };
    for (const Case& c : {
             Case{"/\xC3\xA9.mp3", {'/', 0x00E9, '.', 'm', 'p', '3'}}, // é
             Case{"/\xE2\x82\xAC", {'/', 0x20AC}},                     // €
             Case{"/\xF0\x9F\x8E\xB5", {'/', 0xD83C, 0xDFB5}},         // a pair
             Case{"/\xE9t\xE9", {'/', 0x00E9, 't', 0x00E9}},           // Latin-1 bytes
             Case{"/\xC3", {'/', 0x00C3}},                             // cut sequence
             Case{"/\xC0\xAF", {'/', 0x00C0, 0x00AF}},                 // overlong
#ifdef _WIN32
             // A Windows name holds the unpaired surrogate itself, as its
             // generalised UTF-8 says.
             Case{"/\xED\xA0\x80", {'/', 0xD800}},
#else
             Case{"/\xED\xA0\x80", {'/', 0x00ED, 0x00A0, 0x0080}}, // surrogate
#endif
         }) {
        EXPECT_TRUE(BytesMatch(Entry(c.utf8), ExpectedEntry(c.units))) << c.utf8;
    }
}

TEST(SdEntry, PairIsNeverSplitAtTheEnd) {
    // 260 units, then a character needing two: it does not fit, unit 261 stays 0.
    const std::string path = "/" + std::string(259, 'p') + "\xF0\x9F\x8E\xB5";
    std::vector<std::uint16_t> units = Units("/" + std::string(259, 'p'));
    EXPECT_TRUE(BytesMatch(Entry(path), ExpectedEntry(units)));
    EXPECT_EQ(Utf8ToUtf16(path, 261).size(), 260u);
}

// ASCII of every length up to past the field, with or without an accented
// letter somewhere: one unit per ASCII byte, one for the letter, and no more
// than the field holds.
TEST(Utf8ToUtf16, AsciiRunsOfEveryLengthUpToTheField) {
    for (std::size_t length = 0; length <= 270; ++length) {
        for (const std::size_t at : {std::size_t{0}, length / 2, length}) {
            std::string text;
            std::vector<std::uint16_t> expected;
            for (std::size_t k = 0; k <= length; ++k) {
                if (k == at) {
                    text += "\xC3\xA9";
                    expected.push_back(0x00E9);
                }
                if (k < length) {
                    text += static_cast<char>('A' + k % 26);
                    expected.push_back(static_cast<std::uint16_t>('A' + k % 26));
                }
            }
            expected.resize(std::min<std::size_t>(expected.size(), 261));
            ASSERT_EQ(Utf8ToUtf16(text, 261), expected) << length << " at " << at;
        }
    }
}

TEST(ToDevicePath, RemovesTheDeviceRoot) {
    struct Case {
        const char* path;
        const char* root;
        const char* expected;
    };
    for (const Case& c : {
             Case{"/media/me/IPOD/Music/Song.mp3", "/media/me/IPOD", "/Music/Song.mp3"},
             Case{"/media/me/IPOD/a.mp3", "/media/me/IPOD", "/a.mp3"},
             // not below the root (a path without a root): kept as it is
             Case{"/media/me/IPODX/a.mp3", "/media/me/IPOD", "/media/me/IPODX/a.mp3"},
             Case{"Music\\a.mp3", "/media/me/IPOD", "Music\\a.mp3"},
             Case{"/a.mp3", "/", "/a.mp3"},
         }) {
        std::string path = c.path;
        ToDevicePath(path, c.root);
        EXPECT_EQ(path, c.expected);
    }
}

} // namespace
