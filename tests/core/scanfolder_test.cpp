#include "platform/modulepath.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"
#include "tests/core/collectlog.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using List = std::vector<std::string>;

List Scan(const std::string& folder) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot({}));
    scanner.ScanFolder(folder);
    EXPECT_TRUE(log.lines.empty()) << "the search itself reports nothing";
    return scanner.Files();
}

TEST(ScanFolder, FolderSortsItsOwnSongsWithoutRegardToCase) {
    ScratchDir player;
    for (const char* name : {"b.mp3", "A.MP3", "c.Mp3"}) {
        player.Write(name);
    }
    EXPECT_EQ(Scan(player.Path()), (List{player / "A.MP3", player / "b.mp3", player / "c.Mp3"}));
}

TEST(ScanFolder, TwoSongsAreSortedToo) {
    ScratchDir player;
    player.Write("b.mp3");
    player.Write("a.mp3");
    EXPECT_EQ(Scan(player.Path()), (List{player / "a.mp3", player / "b.mp3"}));
}

TEST(ScanFolder, SubfolderResultsComeFirstAtAnyDepth) {
    ScratchDir player;
    player.Write("z.mp3");
    player.Write("S/a.mp3");
    player.Write("S/T/U/deep.mp3");
    player.Write("S/T/t.mp3");
    EXPECT_EQ(Scan(player.Path()), (List{player / "S/T/U/deep.mp3", player / "S/T/t.mp3",
                                         player / "S/a.mp3", player / "z.mp3"}));
}

TEST(ScanFolder, SubfoldersFollowTheListingOrder) {
    ScratchDir player;
    for (const char* folder : {"one", "Two", "three", "FOUR", "five"}) {
        player.Write(std::string(folder) + "/song.mp3");
    }
    player.Write("own.mp3");
    List expected;
    for (const auto& entry : std::filesystem::directory_iterator(player.Path())) {
        if (entry.is_directory()) {
            expected.push_back(entry.path().string() + "/song.mp3");
        }
    }
    expected.push_back(player / "own.mp3");
    EXPECT_EQ(Scan(player.Path()), expected);
}

TEST(ScanFolder, TakesNamesEndingInMp3InAnyCaseOnly) {
    ScratchDir player;
    for (const char* name :
         {"song.mp3.txt", "mp3", "x.mp4", "x.MP3", ".mp3", "notes.txt", "a.mP3"}) {
        player.Write(name);
    }
    player.MakeFolder("folder.mp3"); // a folder is searched, not taken
    EXPECT_EQ(Scan(player.Path()), (List{player / ".mp3", player / "a.mP3", player / "x.MP3"}));
}

TEST(ScanFolder, HiddenFoldersAreSearchedLikeAnyOther) {
    ScratchDir player;
    player.Write(".Trash-1000/files/old.mp3");
    player.Write(".hidden/h.mp3");
    const List found = Scan(player.Path());
    EXPECT_EQ(found.size(), 2u);
}

TEST(ScanFolder, EmptyDriveGivesNothing) {
    ScratchDir player;
    player.MakeFolder("empty/inside");
    EXPECT_TRUE(Scan(player.Path()).empty());
}

TEST(ScanFolder, FolderThatCannotBeListedAddsNothing) {
    ScratchDir player;
    player.Write("a.mp3");
    EXPECT_TRUE(Scan(player / "missing").empty());
    EXPECT_EQ(Scan(player.Path()), (List{player / "a.mp3"}));
}

// A link back up the tree must neither hang nor recurse without end; a link to
// a file is an ordinary entry.
TEST(ScanFolder, FolderLinksAreNotFollowedFileLinksAreTaken) {
    ScratchDir player;
    player.Write("Music/song.mp3");
    ASSERT_EQ(::symlink("..", (player / "Music/loop").c_str()), 0);
    ASSERT_EQ(::symlink(player.Path().c_str(), (player / "Music/root.mp3").c_str()), 0);
    ASSERT_EQ(::symlink("song.mp3", (player / "Music/alias.mp3").c_str()), 0);
    // root.mp3 is a link to a folder: not searched, but its name is what counts.
    EXPECT_EQ(Scan(player.Path()), (List{player / "Music/alias.mp3", player / "Music/root.mp3",
                                         player / "Music/song.mp3"}));
}

TEST(ScanAndList, ListsEveryFoundPathThenSucceeds) {
    ScratchDir player;
    player.Write("Music/Song.mp3");
    player.Write("b.mp3");
    PlayerScope scope(player.Path());
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot({}));
    EXPECT_TRUE(scanner.ScanAndList());
    EXPECT_EQ(log.lines, (List{player / "Music/Song.mp3", player / "b.mp3"}));
}

TEST(ScanAndList, NothingFoundSaysSo) {
    ScratchDir player;
    player.Write("readme.txt");
    PlayerScope scope(player.Path());
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot({}));
    EXPECT_FALSE(scanner.ScanAndList());
    EXPECT_EQ(log.lines, List{"no mp3 files found :("});
}

TEST(ScanAndList, RefusesTheSystemRootWithoutSearching) {
    PlayerScope scope("/");
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot({}));
    EXPECT_FALSE(scanner.ScanAndList());
    EXPECT_EQ(log.lines,
              (List{"Plumdeck must run from the iPod device!", "..no mp3 files found :("}));
    EXPECT_TRUE(scanner.Files().empty());
}

// Root is not stopped by missing read rights, so this case runs the command
// line as the unprivileged user "nobody".
TEST(ScanFolder, UnreadableFolderAddsNothingAndStopsNothing) {
    ScratchDir player;
    player.Write("A/a.mp3");
    player.Write("Locked/secret.mp3");
    player.Write("Z/z.mp3");
    player.Write("top.mp3");
    ::chmod(player.Path().c_str(), 0755);
    for (const char* folder : {"A", "Z"}) {
        ::chmod((player / folder).c_str(), 0755);
    }
    ::chmod((player / "Locked").c_str(), 0);
    if (::geteuid() != 0) {
        const List found = Scan(player.Path());
        EXPECT_EQ(found.size(), 3u);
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
    std::string expected;
    for (const auto& entry : std::filesystem::directory_iterator(player.Path())) {
        const std::string name = entry.path().filename().string();
        if (name == "A" || name == "Z") {
            expected += player / (name + "/" + static_cast<char>(std::tolower(name[0])) + ".mp3\n");
        }
    }
    expected += player / "top.mp3\n";
    EXPECT_EQ(result.out, expected);
}

} // namespace
