// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows. FILE_ATTRIBUTE_READONLY is the read-only the
// player's files know, and the program checks it itself: renaming over a file
// replaces a read-only one too. Files are written whole or not at all, and
// only on the pinned folder.
#include "ops/trackscanner.h"
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/fsops.h"
#include "platform/rootpin.h"
#include "platform/win32/apipath.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/core/restorerun.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using List = std::vector<std::string>;

const std::string kDb = "iPod_Control/iTunes/";

void MakeReadOnly(const std::string& path) {
    const std::wstring api = ApiPath(path);
    ASSERT_TRUE(
        SetFileAttributesW(api.c_str(), GetFileAttributesW(api.c_str()) | FILE_ATTRIBUTE_READONLY));
}

TEST(ReadOnly, AFileIsNeitherReplacedNorRemoved) {
    ScratchDir player;
    player.Write("kept", "mine");
    MakeReadOnly(player / "kept");
    const RootPin pin(player.Path());
    CFile file;
    EXPECT_FALSE(file.Open(pin, "kept", CFile::modeCreate | CFile::modeWrite));
    EXPECT_THROW(CFile::Remove(pin, "kept"), CFileException);
    EXPECT_EQ(ReadFileBytes(player / "kept"), "mine");
    EXPECT_EQ(ListFolder(player.Path()), List{"kept"}) << "no temporary file left";
}

TEST(ReadOnly, AStateFileThatStaysStopsBeforeAnyImage) {
    ScratchDir player;
    player.Write("a.mp3");
    player.Write(kDb + "iTunesPState", "stale");
    player.Write(kDb + "iTunesStats", "stale");
    player.Write(kDb + "iTunesShuffle", "stale");
    player.Write(kDb + "iTunesSD", "old list");
    MakeReadOnly(player / (kDb + "iTunesStats"));
    const RestoreRun run = RunRestore(player);
    EXPECT_FALSE(run.result);
    // The file and the system's reason, on the line before the failure's.
    ASSERT_EQ(run.lines.size(), 2u);
    const std::string named = "Cannot remove " + player / (kDb + "iTunesStats") + ": ";
    EXPECT_EQ(run.lines[0].rfind(named, 0), 0u) << run.lines[0];
    EXPECT_GT(run.lines[0].size(), named.size()) << "the system's reason";
    EXPECT_EQ(run.lines[1], "Cannot restore db directory. Might be damaged or access denied.");
    EXPECT_EQ(ListFolder(player / kDb), (List{"iTunesSD", "iTunesShuffle", "iTunesStats"}));
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), "old list");
}

TEST(ReadOnly, AnImageIsSkippedTheSongListFails) {
    ScratchDir player;
    player.Write("a.mp3");
    player.Write(kDb + "iTunesDB", "mine");
    MakeReadOnly(player / (kDb + "iTunesDB"));
    EXPECT_TRUE(RunRestore(player).result);
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesDB")), "mine");
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(), 18u + 558u);

    player.Write(kDb + "iTunesSD", "old");
    MakeReadOnly(player / (kDb + "iTunesSD"));
    const RestoreRun run = RunRestore(player);
    EXPECT_FALSE(run.result);
    ASSERT_EQ(run.lines.size(), 1u) << "the failure says which file and why";
    const std::string named = "Cannot write " + player / (kDb + "iTunesSD") + ": ";
    EXPECT_EQ(run.lines[0].rfind(named, 0), 0u) << run.lines[0];
    EXPECT_GT(run.lines[0].size(), named.size()) << "the system's reason";
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), "old");
}

TEST(AtomicWrite, ReplacesWholeLeavesNoTemporaryFileAndCutsLongerFiles) {
    ScratchDir player;
    player.Write("a.mp3");
    player.Write(kDb + "iTunesSD", std::string(300000, 'x'));
    player.Write(kDb + "iTunesDB", std::string(5000, 'x'));
    const RestoreRun run = RunRestore(player);
    ASSERT_TRUE(run.result);
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")).size(), 18u + 558u);
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesDB")).size(), 3000u);
    EXPECT_EQ(ListFolder(player / kDb),
              (List{"iTunesControl", "iTunesDB", "iTunesPlaylists", "iTunesPodcasts", "iTunesPrefs",
                    "iTunesSD", "winPrefs"}));
}

TEST(AtomicWrite, AnAbandonedFileLeavesTheOldOneWhole) {
    ScratchDir player;
    player.Write("list", "old");
    const RootPin pin(player.Path());
    {
        CFile file;
        ASSERT_TRUE(file.Open(pin, "list", CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
    }
    EXPECT_EQ(ReadFileBytes(player / "list"), "old");
    EXPECT_EQ(ListFolder(player.Path()), List{"list"});
}

TEST(AtomicWrite, ARefusedWriteNamesTheFileAndTheSystemsReason) {
    ScratchDir player;
    const RootPin pin(player.Path());
    CFile file;
    ASSERT_TRUE(file.Open(pin, "list", CFile::modeCreate | CFile::modeWrite));
    file.Write("new", 3);
    const std::wstring folder = ApiPath(player.Path());
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\.list.plumdeck-*").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << "the temporary file lies beside the target";
    FindClose(find);
    player.MakeFolder("list"); // a folder now stands where the file goes
    try {
        file.Close();
        ADD_FAILURE() << "Close replaced a folder";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.Path(), player / "list");
        EXPECT_FALSE(error.Reason().empty());
    }
    EXPECT_EQ(ListFolder(player.Path()), List{"list"}) << "the temporary file is gone";
}

// Operations go only below the pinned root, and only while its name still
// leads to the pinned folder. Windows refuses to rename a folder the pin holds;
// Wine lets it go, and then the pin must notice the other folder at the name.
TEST(RootPin, OperationsStayOnThePinnedFolder) {
    ScratchDir dir;
    dir.MakeFolder("ipod");
    dir.MakeFolder("ipod2");
    const std::string root = dir / "ipod";
    const RootPin pin(root);
    ASSERT_TRUE(pin.StillInPlace());
    CFile file;
    EXPECT_FALSE(file.Open(pin, dir / "ipod2/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, dir / "f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(CreateFolder(pin, dir / "ipod2/sub"));
    EXPECT_EQ(ListFolder(dir / "ipod2"), List{});

    if (!MoveFileExW(ApiPath(root).c_str(), ApiPath(dir / "gone").c_str(), 0)) {
        EXPECT_TRUE(pin.StillInPlace());
        EXPECT_TRUE(CreateFolder(pin, "sub"));
        EXPECT_EQ(ListFolder(root), List{"sub"});
        return;
    }
    dir.MakeFolder("ipod");
    EXPECT_FALSE(pin.StillInPlace());
    EXPECT_FALSE(CreateFolder(pin, "sub"));
    EXPECT_FALSE(file.Open(pin, "f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(ListFolder(root), List{}) << "nothing at the name";
    EXPECT_EQ(ListFolder(dir / "gone"), List{}) << "nor in the folder that went";
}

} // namespace
