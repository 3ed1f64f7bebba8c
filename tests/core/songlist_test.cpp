// SPDX-License-Identifier: GPL-3.0-or-later
// What the player's song list holds for names it cannot store as they are:
// names too long for an entry, and different files that get the same stored
// name. Run through the real plumdeck-cli, as a user would.
#include "platform/pathsyntax.h"
#include "restore/sdformat.h"
#include "restore/sdreader.h"
#include "restore/utf16.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"
#include "tests/support/textlines.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

const std::string kSd = "iPod_Control/iTunes/iTunesSD";

// A player folder as the tools expect it: it holds iPod_Control.
struct Player {
    Player() { dir.MakeFolder("iPod_Control"); }
    ProgramResult Cli(const std::string& command) const {
        return RunProgram({CliPath(), command, dir.Path()});
    }
    // The device paths iTunesSD names, in its order, and its header count.
    List Stored(std::uint32_t* count = nullptr) const {
        const std::string bytes = ReadFileBytes(dir / kSd);
        const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        const SdReadResult read = ReadSd(raw);
        EXPECT_TRUE(read.ok) << read.error;
        if (count != nullptr && raw.size() >= 3) {
            *count = (std::uint32_t{raw[1]} << 8) | raw[2];
        }
        List names;
        for (const auto& units : read.names) {
            names.push_back(Utf16ToUtf8(units));
        }
        return names;
    }
    ScratchDir dir;
};

std::string LeftOutLine(const std::string& devicePath, std::size_t units) {
    return "Name too long for the player (" + std::to_string(units) +
           " characters, at most 261), left out: " + devicePath;
}

const std::string kSmile = "\xF0\x9F\x98\x80"; // one character, two UTF-16 units

// Device paths around the limit: counted in UTF-16 units, not in bytes and
// not in characters. Each folder name stays within the 255 bytes a name may
// have.
struct Song {
    std::string devicePath;
    std::size_t units;
};

std::vector<Song> SongsAroundTheLimit() {
    const std::string deep = "/" + std::string(200, 'd') + "/";
    std::string accented; // 100 characters, 200 bytes, 100 units
    for (int k = 0; k < 100; ++k) {
        accented += "\xC3\xA9";
    }
    return {
        {deep + std::string(55, 'k') + ".mp3", 261},
        {deep + std::string(56, 'l') + ".mp3", 262},
        {deep + std::string(53, 'm') + kSmile + ".mp3", 261},
        {deep + std::string(54, 'n') + kSmile + ".mp3", 262},
        {deep + std::string(250, 'o') + ".mp3", 456},
        {"/" + accented + "/" + std::string(155, 'p') + ".mp3", 261}, // 361 bytes
        {"/top.mp3", 8},
    };
}

TEST(LongNames, LeftOutOfTheListWithOneLineEachAndCheckSaysSo) {
    Player player;
    const std::vector<Song> songs = SongsAroundTheLimit();
    for (const Song& song : songs) {
        player.dir.Write(song.devicePath.substr(1), "x");
    }

    // The listing still shows every song found; its order is the play order.
    const ProgramResult list = player.Cli("list");
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const List listed = Lines(list.out);
    ASSERT_EQ(listed.size(), songs.size());
    List kept;
    List leftOut;
    for (const std::string& path : listed) {
        // The listing shows the system's paths ("\\" on Windows); the player
        // names them with "/".
        std::string devicePath = path.substr(player.dir.Path().size());
        for (char& c : devicePath) {
            c = pathsyntax::IsSeparator(c) ? '/' : c;
        }
        for (const Song& song : songs) {
            if (song.devicePath != devicePath) {
                continue;
            }
            if (song.units > 261) {
                leftOut.push_back(LeftOutLine(devicePath, song.units));
            } else {
                kept.push_back(devicePath);
            }
        }
    }
    ASSERT_EQ(kept.size(), 4u);
    ASSERT_EQ(leftOut.size(), 3u);
    // ... and names on stderr, in the same order, each song a restore leaves out.
    EXPECT_EQ(Lines(list.err), leftOut);

    // The lines of the songs left out stay above the result line, on stderr.
    const ProgramResult restore = player.Cli("restore");
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(Lines(restore.err), leftOut);
    EXPECT_EQ(restore.out, "Done. Plugoff player and enjoy listening to your music.\n");
    std::uint32_t count = 0;
    EXPECT_EQ(player.Stored(&count), kept);
    EXPECT_EQ(count, kept.size());
    EXPECT_EQ(ReadFileBytes(player.dir / kSd).size(), 18 + 558 * kept.size());

    // check names the same songs on stderr, and calls the list in step: it is
    // exactly what a restore writes now, so "check || restore" restores
    // nothing more.
    const ProgramResult check = player.Cli("check");
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(Lines(check.err), leftOut);
    EXPECT_EQ(check.out, "iTunesSD is in step with the player: 4 songs.\n");
}

// A list written by an earlier version holds such a name cut at 261 units:
// it names no file, and check says so.
TEST(LongNames, CutNameOfAnOlderListIsNotInStep) {
    Player player;
    const std::string deep = "/" + std::string(200, 'd') + "/";
    const std::string longPath = deep + std::string(60, 'l') + ".mp3"; // 266 units
    player.dir.Write(longPath.substr(1));
    player.dir.Write("a.mp3");
    SdHeader header{};
    BuildSdHeader(2, header);
    std::string old(header.begin(), header.end());
    for (const std::string& name : {std::string("/a.mp3"), longPath}) {
        SdEntry entry{};
        BuildSdEntry(name, entry); // cuts at 261 units
        old.append(entry.begin(), entry.end());
    }
    player.dir.Write(kSd, old);
    const ProgramResult check = player.Cli("check");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(Lines(check.err), List{LeftOutLine(longPath, 266)});
    EXPECT_EQ(Lines(check.out),
              (List{"in the list but gone: " + longPath.substr(0, 261), "A restore is needed."}));
}

// Nothing left to write when every song is too long: as with no songs at
// all, the player is not touched.
TEST(LongNames, OnlyTooLongSongsChangeNothing) {
    Player player;
    const std::string path = std::string(200, 'd') + "/" + std::string(60, 'l') + ".mp3";
    player.dir.Write(path);
    const ProgramResult restore = player.Cli("restore");
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_EQ(Lines(restore.err), (List{LeftOutLine("/" + path, 266), "no mp3 files found"}));
    EXPECT_EQ(restore.out, "Action failed. :( \n");
    EXPECT_EQ(ListFolder(player.dir / "iPod_Control"), List{});
}

// A song the list holds once too often is named, wherever its extra entry
// stands; the check cannot settle on it.
TEST(SameStoredName, OneSongStoredTwiceIsInTheListTwice) {
    Player player;
    player.dir.Write("Music/one.mp3", "x");
    player.dir.Write("Music/two.mp3", "x");
    ASSERT_EQ(player.Cli("restore").exitCode, 0);
    const std::string entries = ReadFileBytes(player.dir / kSd).substr(18);
    ASSERT_EQ(entries.size(), 2u * 558u);
    SdHeader header{};
    BuildSdHeader(3, header);
    player.dir.Write(kSd,
                     std::string(header.begin(), header.end()) + entries + entries.substr(0, 558));
    const ProgramResult check = player.Cli("check");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(Lines(check.out),
              (List{"in the list twice: /Music/one.mp3", "A restore is needed."}));
}

// Names that are not UTF-8 exist on Linux only: Windows names are UTF-16, and
// the wide API hands back each of their units as the one it is.
#ifndef _WIN32
// Two files whose names the player stores alike: "caf\xE9.mp3" is not UTF-8,
// so its byte E9 is stored as the unit E9, which is also what "caf\xC3\xA9"
// (e with an acute accent) becomes. A restore writes the name twice; check
// must then find the list in step, so that "check || restore" settles.
TEST(SameStoredName, TwiceInTheTreeIsInStepWhenStoredTwice) {
    Player player;
    player.dir.Write("Music/caf\xE9.mp3", "x");
    player.dir.Write("Music/caf\xC3\xA9.mp3", "x");
    player.dir.Write("Music/other.mp3", "x");
    const ProgramResult restore = player.Cli("restore");
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
    const std::string cafe = "/Music/caf\xC3\xA9.mp3";
    EXPECT_EQ(player.Stored(), (List{cafe, cafe, "/Music/other.mp3"}));
    for (int round = 0; round < 2; ++round) {
        const ProgramResult check = player.Cli("check");
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_EQ(check.out, "iTunesSD is in step with the player: 3 songs.\n");
    }

    // Stored once too few or once too many, it is not.
    const std::string full = ReadFileBytes(player.dir / kSd);
    const std::string entries = full.substr(18);
    const auto listOf = [](std::uint32_t count, const std::string& body) {
        SdHeader header{};
        BuildSdHeader(count, header);
        return std::string(header.begin(), header.end()) + body;
    };
    player.dir.Write(kSd, listOf(2, entries.substr(558)));
    ProgramResult check = player.Cli("check");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(Lines(check.out), (List{"not in the list: " + cafe, "A restore is needed."}));
    player.dir.Write(kSd, listOf(4, entries.substr(0, 558) + entries));
    check = player.Cli("check");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(Lines(check.out), (List{"in the list twice: " + cafe, "A restore is needed."}));
}
#endif

// Two paths that agree in their first 261 units would be stored alike if
// they were cut; they are left out instead, and the rest is in step after a
// restore, every time.
TEST(SameStoredName, PathsAgreeingInTheirFirst261UnitsAreLeftOutNotMixedUp) {
    Player player;
    const std::string deep = std::string(200, 'd') + "/" + std::string(60, 'l');
    player.dir.Write(deep + "1.mp3", "x");
    player.dir.Write(deep + "2.mp3", "x");
    player.dir.Write("a.mp3", "x");
    const List leftOut = {LeftOutLine("/" + deep + "1.mp3", 267),
                          LeftOutLine("/" + deep + "2.mp3", 267)};
    const ProgramResult restore = player.Cli("restore");
    ASSERT_EQ(restore.exitCode, 0) << restore.out;
    EXPECT_EQ(player.Stored(), List{"/a.mp3"});
    for (int round = 0; round < 2; ++round) {
        // The two names cannot be stored, so a restore leaves both out: the
        // list is what it writes.
        const ProgramResult check = player.Cli("check");
        EXPECT_EQ(check.exitCode, 0);
        List lines = Lines(check.err);
        ASSERT_EQ(lines.size(), 2u) << check.err;
        std::sort(lines.begin(), lines.end()); // in the listing order of their folder
        EXPECT_EQ(lines, leftOut);
        EXPECT_EQ(check.out, "iTunesSD is in step with the player: 1 songs.\n");
    }
}

} // namespace
