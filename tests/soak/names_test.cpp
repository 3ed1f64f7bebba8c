// SPDX-License-Identifier: GPL-3.0-or-later
// Names the file system allows and a naive program trips over: newlines,
// bytes that are not UTF-8, names of the full 255 bytes, and paths longer than
// the system's path limit. Listed as they are, stored as UTF-16 by the rules
// of the name field or left out when the field cannot hold them, never a crash.
#include "tests/soak/deeptree.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using Units = std::vector<std::uint16_t>;

const std::string kDone = "Done. Plugoff player and enjoy listening to your music.\n";
const std::string kSd = "iPod_Control/iTunes/iTunesSD";
constexpr std::size_t kNameUnits = 261;

// One unit per byte: right for ASCII and for bytes that belong to no valid
// UTF-8 sequence, which keep their number.
Units ByteUnits(const std::string& bytes) {
    Units units;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        units.push_back(static_cast<unsigned char>(bytes[k]));
    }
    return units;
}

// The name fields of an iTunesSD, each up to its first zero unit.
std::vector<Units> StoredNames(const std::string& sd) {
    std::vector<Units> names;
    for (std::size_t entry = 18; entry + 558 <= sd.size(); entry += 558) {
        Units units;
        for (std::size_t k = 0; k < kNameUnits; ++k) {
            const auto low = static_cast<unsigned char>(sd[entry + 33 + 2 * k]);
            const auto high = static_cast<unsigned char>(sd[entry + 34 + 2 * k]);
            const auto unit = static_cast<std::uint16_t>(low | (high << 8));
            if (unit == 0) {
                break;
            }
            units.push_back(unit);
        }
        names.push_back(std::move(units));
    }
    return names;
}

struct Song {
    std::string relative; // below the player's top folder
    Units stored;         // the whole name as UTF-16, worked out by hand
    bool Fits() const { return stored.size() <= kNameUnits; }
};

std::string LeftOutLine(const std::string& devicePath, std::size_t units) {
    return "Name too long for the player (" + std::to_string(units) +
           " characters, at most 261), left out: " + devicePath + "\n";
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t k = 0; k < times; ++k) {
        out += text;
    }
    return out;
}

const std::string kGrin = "\xF0\x9F\x98\x80"; // U+1F600, the pair D83D DE00

Units WithPairs(Units units, std::size_t pairs) {
    for (std::size_t k = 0; k < pairs; ++k) {
        units.push_back(0xD83D);
        units.push_back(0xDE00);
    }
    return units;
}

std::vector<Song> OddSongs() {
    const std::string full = std::string(251, 'n') + ".mp3"; // 255 bytes, the most a name holds
    const std::string accents = Repeat("\xC3\xA9", 125) + "x.mp3"; // 255 bytes, 131 characters
    Units accentUnits = {'/'};
    accentUnits.insert(accentUnits.end(), 125, 0xE9);
    for (char c : std::string("x.mp3")) {
        accentUnits.push_back(static_cast<unsigned char>(c));
    }
    // 210 units before the last folder's pairs: 274 units in all, while the
    // name has 203 characters. Too long: the units count, not the characters.
    const std::string pairsPath =
        std::string(127, 'a') + "/" + Repeat(kGrin, 40) + "/" + Repeat(kGrin, 30) + ".mp3";
    Units pairUnits = ByteUnits("/" + std::string(127, 'a') + "/");
    pairUnits = WithPairs(pairUnits, 40);
    pairUnits.push_back('/');
    pairUnits = WithPairs(pairUnits, 30);
    for (char c : std::string(".mp3")) {
        pairUnits.push_back(static_cast<unsigned char>(c));
    }

    return {
        {"Music/line\nbreak.mp3", ByteUnits("/Music/line\nbreak.mp3")},
        {"Music/bad\xFF\xFE.mp3", ByteUnits("/Music/bad\xFF\xFE.mp3")},
        {"Music/\xED\xA0\x80surrogate.mp3", ByteUnits("/Music/\xED\xA0\x80surrogate.mp3")},
        {"Music/\xC0\xAFoverlong.mp3", ByteUnits("/Music/\xC0\xAFoverlong.mp3")},
        {"Music/cut\xE2\x82.mp3", ByteUnits("/Music/cut\xE2\x82.mp3")},
        {full, ByteUnits("/" + full)},                    // 256 units
        {"Long/" + full, ByteUnits("/Long/" + full)},     // 261 units, the field full
        {"Longer/" + full, ByteUnits("/Longer/" + full)}, // 263 units: left out
        {accents, accentUnits},
        {pairsPath, pairUnits},
    };
}

TEST(OddNames, ListedAsTheyAreAndStoredByTheRules) {
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    const std::vector<Song> songs = OddSongs();
    for (const Song& song : songs) {
        player.Write(song.relative);
    }
    ASSERT_EQ(songs[6].stored.size(), kNameUnits);
    ASSERT_EQ(songs[7].stored.size(), kNameUnits + 2);
    ASSERT_EQ(songs[9].stored.size(), 274u);

    // The list shows every song, each path byte for byte on its line. Names
    // hold newlines, so the order is found by taking, at each place, the one
    // song whose whole line stands there.
    const ProgramResult list = RunProgram({CliPath(), "list", player.Path()});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    std::vector<std::size_t> order;
    for (std::size_t pos = 0; pos < list.out.size();) {
        std::size_t match = songs.size();
        for (std::size_t k = 0; k < songs.size(); ++k) {
            const std::string line = player.Path() + "/" + songs[k].relative + "\n";
            if (list.out.compare(pos, line.size(), line) == 0) {
                match = k;
                pos += line.size();
                break;
            }
        }
        ASSERT_LT(match, songs.size()) << "no song at " << pos << " of the listing";
        ASSERT_EQ(std::count(order.begin(), order.end(), match), 0) << songs[match].relative;
        order.push_back(match);
    }
    ASSERT_EQ(order.size(), songs.size());

    // The restore stores the songs that fit, in that order, and names the
    // others, in that order, before its result line.
    std::string leftOut;
    std::vector<Units> expectedStored;
    for (const std::size_t k : order) {
        if (songs[k].Fits()) {
            expectedStored.push_back(songs[k].stored);
        } else {
            leftOut += LeftOutLine("/" + songs[k].relative, songs[k].stored.size());
        }
    }
    ASSERT_EQ(expectedStored.size(), songs.size() - 2);
    // The listing names them too, on stderr.
    EXPECT_EQ(list.err, leftOut);
    const ProgramResult restore = RunProgram({CliPath(), "restore", player.Path()});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(restore.err, leftOut);
    EXPECT_EQ(restore.out, kDone);
    const std::string sd = ReadFileBytes(player / kSd);
    ASSERT_EQ(sd.size(), 18 + expectedStored.size() * 558);
    EXPECT_EQ(StoredNames(sd), expectedStored);
}

// "/" and folders of at most 200 bytes, exactly bytes long in all.
std::string FolderChain(std::size_t bytes) {
    std::string chain;
    while (bytes > 0) {
        std::size_t take = std::min<std::size_t>(200, bytes - 1);
        if (bytes - 1 - take == 1) {
            --take; // leave room for "/" and one byte more
        }
        chain += "/" + std::string(take, 'd');
        bytes -= take + 1;
    }
    return chain;
}

// A folder path that needs 4,096 bytes or more with its closing NUL cannot be
// opened by name: the system refuses it before any file system sees it. The
// search opens each folder from the one above it, so such folders are
// listed like any other, and their songs are found in the usual order.
TEST(OddNames, PathsPastTheSystemLimit) {
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    const std::string top = "deep";
    const std::size_t rootAndTop = player.Path().size() + 1 + top.size();
    ASSERT_LT(rootAndTop + 2, 4095u);
    const std::string near = top + FolderChain(4095 - rootAndTop); // 4,095 bytes from "/"
    const std::string far = near + "/e";                           // 4,097 bytes, inside near
    ASSERT_EQ((player / near).size(), 4095u);
    ASSERT_EQ((player / far).size(), 4097u);

    const std::string longSong = near + "/" + std::string(240, 'l') + ".mp3";
    const std::string shortSong = near + "/s.mp3";
    {
        DeepTree tree(player.Path(), top);
        const auto below = [&top](const std::string& relative) {
            return relative.substr(top.size() + 1);
        };
        tree.AddFile(below(longSong));
        tree.AddFile(below(shortSong));
        const std::string farSong = far + "/found.mp3";
        tree.AddFile(below(farSong));
        player.Write("top.mp3");
        ASSERT_EQ((player / longSong).size(), 4340u);

        // The subfolder's song first, then near's own in name order.
        const ProgramResult list = RunProgram({CliPath(), "list", player.Path()});
        EXPECT_EQ(list.exitCode, 0) << list.err;
        EXPECT_EQ(list.out, (player / farSong) + "\n" + (player / longSong) + "\n" +
                                (player / shortSong) + "\n" + (player / "top.mp3") + "\n");

        // The deep songs are far too long for the player's name field: the
        // listing and the restore name them on stderr.
        const std::string leftOut = LeftOutLine("/" + farSong, farSong.size() + 1) +
                                    LeftOutLine("/" + longSong, longSong.size() + 1) +
                                    LeftOutLine("/" + shortSong, shortSong.size() + 1);
        EXPECT_EQ(list.err, leftOut);
        const ProgramResult restore = RunProgram({CliPath(), "restore", player.Path()});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        EXPECT_EQ(restore.err, leftOut);
        EXPECT_EQ(restore.out, kDone);
        const std::string sd = ReadFileBytes(player / kSd);
        ASSERT_EQ(sd.size(), 18u + 558);
        EXPECT_EQ(StoredNames(sd), std::vector<Units>{ByteUnits("/top.mp3")});
    }
}

} // namespace
