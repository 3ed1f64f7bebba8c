// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/trackscanner.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using List = std::vector<std::string>;

List Scan(const std::string& folder) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(folder));
    scanner.ScanFolder(folder);
    EXPECT_TRUE(log.lines.empty()) << "the search itself reports nothing";
    return scanner.Files();
}

// Files in, list out: each case is a player holding these files (and empty
// folders), and the whole list the search must give, paths relative to the
// player. Within a folder only one subfolder is made, so the file system's
// listing order cannot decide the result.
struct FilesCase {
    const char* what;
    List files;
    List folders;
    List expected;
};

void PrintTo(const FilesCase& c, std::ostream* out) {
    *out << c.what;
}

class ScanFolderFiles : public testing::TestWithParam<FilesCase> {};

TEST_P(ScanFolderFiles, GiveTheWholeList) {
    ScratchDir player;
    for (const std::string& file : GetParam().files) {
        player.Write(file);
    }
    for (const std::string& folder : GetParam().folders) {
        player.MakeFolder(folder);
    }
    List expected;
    for (const std::string& relative : GetParam().expected) {
        expected.push_back(player / relative);
    }
    EXPECT_EQ(Scan(player.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanFolderFiles,
    testing::Values(
        FilesCase{"a folder sorts its own songs without regard to case",
                  {"b.mp3", "A.MP3", "c.Mp3"},
                  {},
                  {"A.MP3", "b.mp3", "c.Mp3"}},
        // Leaving a pair in the file system's order would break the rule that
        // a folder's songs play in name order.
        FilesCase{"two songs are sorted too", {"b.mp3", "a.mp3"}, {}, {"a.mp3", "b.mp3"}},
        FilesCase{"subfolder results come first at any depth",
                  {"z.mp3", "S/a.mp3", "S/T/U/deep.mp3", "S/T/t.mp3"},
                  {},
                  {"S/T/U/deep.mp3", "S/T/t.mp3", "S/a.mp3", "z.mp3"}},
        FilesCase{"names ending in .mp3 in any case only, a folder so named is searched",
                  {"song.mp3.txt", "mp3", "x.mp4", "x.MP3", ".mp3", "notes.txt", "a.mP3",
                   "folder.mp3/in.mp3"},
                  {},
                  {"folder.mp3/in.mp3", ".mp3", "a.mP3", "x.MP3"}},
        FilesCase{"hidden and recycle folders are searched like any other",
                  {".hidden/h.mp3", ".hidden/.Trash-1000/files/old.mp3"},
                  {},
                  {".hidden/.Trash-1000/files/old.mp3", ".hidden/h.mp3"}},
        FilesCase{"an empty drive gives nothing", {}, {"empty/inside"}, {}}),
    [](const testing::TestParamInfo<FilesCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name.push_back(*c);
            }
        }
        return name;
    });

TEST(ScanFolder, SubfoldersFollowTheListingOrder) {
    ScratchDir player;
    for (const char* folder : {"one", "Two", "three", "FOUR", "five"}) {
        player.Write(std::string(folder) + "/song.mp3");
    }
    player.Write("own.mp3");
    List expected;
    for (const auto& entry : std::filesystem::directory_iterator(player.Path())) {
        if (entry.is_directory()) {
            expected.push_back(player / (entry.path().filename().string() + "/song.mp3"));
        }
    }
    expected.push_back(player / "own.mp3");
    EXPECT_EQ(Scan(player.Path()), expected);
}

TEST(ScanFolder, FolderThatCannotBeListedAddsNothing) {
    ScratchDir player;
    player.Write("a.mp3");
    EXPECT_TRUE(Scan(player / "missing").empty());
    EXPECT_EQ(Scan(player.Path()), (List{player / "a.mp3"}));
}

#ifndef _WIN32
// Links made here: Linux only (tests/windows/reparse_test.cpp has Windows's).
// A link back up the tree must neither hang nor recurse without end. A link to
// a folder is a folder, whatever its name, and is not entered: root.mp3 is no
// song. A link to a file is taken by its name, and so is a link that leads
// nowhere, since nothing says it is a folder.
TEST(ScanFolder, FolderLinksAreNotFollowedFileLinksAreTaken) {
    ScratchDir player;
    player.Write("Music/song.mp3");
    player.Write("Elsewhere/outside.mp3");
    ASSERT_EQ(::symlink("..", (player / "Music/loop").c_str()), 0);
    ASSERT_EQ(::symlink(player.Path().c_str(), (player / "Music/root.mp3").c_str()), 0);
    ASSERT_EQ(::symlink("../Elsewhere", (player / "Music/Away.MP3").c_str()), 0);
    ASSERT_EQ(::symlink("song.mp3", (player / "Music/alias.mp3").c_str()), 0);
    ASSERT_EQ(::symlink("gone.mp3", (player / "Music/broken.mp3").c_str()), 0);
    List expected = {player / "Music/alias.mp3", player / "Music/broken.mp3",
                     player / "Music/song.mp3"};
    const List elsewhere = {player / "Elsewhere/outside.mp3"};
    // Elsewhere and Music in the order the file system lists them.
    for (const auto& entry : std::filesystem::directory_iterator(player.Path())) {
        if (entry.path().filename() == "Elsewhere") {
            expected.insert(expected.begin(), elsewhere.begin(), elsewhere.end());
            break;
        }
        if (entry.path().filename() == "Music") {
            expected.insert(expected.end(), elsewhere.begin(), elsewhere.end());
            break;
        }
    }
    EXPECT_EQ(Scan(player.Path()), expected);
}

#endif

TEST(ScanAndList, ListsEveryFoundPathThenSucceeds) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("Music/Song.mp3");
    player.Write("b.mp3");
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(player.Path()));
    EXPECT_TRUE(scanner.ScanAndList());
    EXPECT_EQ(log.lines, (List{player / "Music/Song.mp3", player / "b.mp3"}));
}

TEST(ScanAndList, NothingFoundSaysSo) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("readme.txt");
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(player.Path()));
    EXPECT_FALSE(scanner.ScanAndList());
    EXPECT_EQ(log.lines, List{"no mp3 files found :("});
}

TEST(ScanAndList, RefusesTheSystemRootWithoutSearching) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(SystemTopFolder()));
    EXPECT_FALSE(scanner.ScanAndList());
    EXPECT_EQ(log.lines,
              (List{"Plumdeck must run from the iPod device!", "..no mp3 files found :("}));
    EXPECT_TRUE(scanner.Files().empty());
}

#ifndef _WIN32
// Permission bits and other users: Linux only.
// Root is not stopped by missing read rights, so this case runs the command
// line as the unprivileged user "nobody".
TEST(ScanFolder, UnreadableFolderAddsNothingAndStopsNothing) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("A/a.mp3");
    player.Write("Locked/secret.mp3");
    player.Write("Z/z.mp3");
    player.Write("top.mp3");
    ::chmod(player.Path().c_str(), 0755);
    for (const char* folder : {"A", "Z"}) {
        ::chmod((player / folder).c_str(), 0755);
    }
    ::chmod((player / "Locked").c_str(), 0);
    // A and Z in the order the file system lists them, then the top song.
    List expected;
    for (const auto& entry : std::filesystem::directory_iterator(player.Path())) {
        const std::string name = entry.path().filename().string();
        if (name == "A" || name == "Z") {
            expected.push_back(player /
                               (name + "/" + static_cast<char>(std::tolower(name[0])) + ".mp3"));
        }
    }
    expected.push_back(player / "top.mp3");
    if (::geteuid() != 0) {
        EXPECT_EQ(Scan(player.Path()), expected);
        return;
    }
    // The binary must be reachable by nobody: copy it beside the tree.
    ScratchDir bin;
    ::chmod(bin.Path().c_str(), 0755);
    const std::string cli = bin / "plumdeck-cli";
    std::filesystem::copy_file(CliPath(), cli);
    const ProgramResult probe = RunShell("command -v setpriv >/dev/null");
    if (probe.exitCode != 0) {
        GTEST_SKIP() << "setpriv is missing: cannot drop root rights for this case";
    }
    const ProgramResult result = RunProgram({"setpriv", "--reuid=65534", "--regid=65534",
                                             "--clear-groups", cli, "list", player.Path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string lines;
    for (const std::string& path : expected) {
        lines += path + "\n";
    }
    EXPECT_EQ(result.out, lines);
}

#endif

} // namespace

namespace {

const std::string kAppleDoubleMagic("\x00\x05\x16\x07", 4);

// What a player holds after use on three desktops: their trash folders at the
// top, the same names deeper down, AppleDouble companions beside the songs,
// a song that merely starts with "._", and dot files and folders of every kind.
struct LeftOverCase {
    std::string file;
    std::string content;
    bool listed;
};

const std::vector<LeftOverCase> kRealisticPlayer = {
    {"Music/Song.mp3", "ID3", true},
    {"Music/._Song.mp3", kAppleDoubleMagic + std::string(4092, '\0'), false},
    {"Music/._Real.mp3", "ID3 a real song", true},
    {"Music/._short.mp3", kAppleDoubleMagic.substr(0, 3), true},
    {"Music/._other.mp3", std::string("\x00\x05\x16\x00", 4), true},
    {"._top.mp3", kAppleDoubleMagic, false},
    {"$RECYCLE.BIN/S-1-5-21-1/$R0ABCD.mp3", "", false},
    {".Trashes/501/Mac deleted.mp3", "", false},
    {".Trash-1000/files/Song I Deleted.mp3", "", false},
    {".Trash/old.mp3", "", false},
    {".trash-0/files/zero.mp3", "", false},
    {"RECYCLER/S-1-5/Dc1.mp3", "", false},
    {"Recycled/Dc2.mp3", "", false},
    {"$Recycle.Bin/lower.mp3", "", false},
    {".Trash-/no uid.mp3", "", true},
    {".Trash-10a/not a uid.mp3", "", true},
    {".Trash-1000x/not a uid either.mp3", "", true},
    {"Trash/plain.mp3", "", true},
    {"Music/.Trash-1000/files/deeper.mp3", "", true},
    {"Music/$RECYCLE.BIN/deeper too.mp3", "", true},
    {"Music/.Trashes/501/kept.mp3", "", true},
    {".hidden/dot folder.mp3", "", true},
    {".dotfile.mp3", "", true},
    {"_underscore.mp3", "", true},
};

} // namespace

// Songs in trash folders at the top and AppleDouble companions are not songs;
// the same names deeper down, companions without the magic and every other dot
// entry are searched as before.
TEST(ScanFolder, TrashFoldersAtTheTopAndAppleDoubleCompanionsAreLeftOut) {
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    List expected;
    for (const LeftOverCase& c : kRealisticPlayer) {
        player.Write(c.file, c.content);
        if (c.listed) {
            expected.push_back(player / c.file);
        }
    }
    // A file named like a trash folder is no folder, and no song either.
    player.Write("Music/RECYCLER", "");
    // The order of folders is the file system's; what is left out is the point.
    List found = Scan(player.Path());
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // The command line leaves out the same.
    const ProgramResult list = RunProgram({CliPath(), "list", player.Path()});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out.find("Deleted"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("._Song.mp3"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("._Real.mp3"), std::string::npos) << list.out;
}

// A trash folder's name is left out only for folders: a song of that name at
// the top is still a song, and a link named like one is no folder of ours.
TEST(ScanFolder, OnlyFoldersAreTrash) {
    ScratchDir player;
    player.Write(".Trash.mp3");
    player.Write("RECYCLED.mp3");
    EXPECT_EQ(Scan(player.Path()), (List{player / ".Trash.mp3", player / "RECYCLED.mp3"}));
}
