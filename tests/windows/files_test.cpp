// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows. FILE_ATTRIBUTE_READONLY is the read-only the
// player's files know, and the program checks it itself: renaming over a file
// replaces a read-only one too. Files are written whole or not at all, and
// only on the pinned folder.
#include "ops/trackscanner.h"
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/filefind.h"
#include "platform/fsops.h"
#include "platform/rootpin.h"
#include "platform/win32/apipath.h"
#include "scan/anycasepath.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/core/restorerun.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using List = std::vector<std::string>;

// Each test builds a small player in a scratch folder, acts on it through a pinned root or a whole
// restore, then compares file contents and the exact folder listing. The listing matters as much
// as the bytes: a temporary file left behind would show as an extra name. The read-only tests set
// the attribute before the operation that must refuse it. The later ones follow a write from Open
// to Close, and the pin when the folder behind its name changes.
const std::string kDb = "iPod_Control/iTunes/";

void MakeReadOnly(const std::string& path) {
    const std::wstring api = ApiPath(path);
    // The flag is added to the attributes already there, so the others survive.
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

    // iTunesDB is still read-only in this second run, and the single line expected below leaves no
    // room for a message about it.
    player.Write(kDb + "iTunesSD", "old");
    MakeReadOnly(player / (kDb + "iTunesSD"));
    const RestoreRun run = RunRestore(player);
    EXPECT_FALSE(run.result);
    ASSERT_EQ(run.lines.size(), 1u) << "the failure says which file and why";
    const std::string named = "Cannot write " + player / (kDb + "iTunesSD") + ": ";
    EXPECT_EQ(run.lines[0].rfind(named, 0), 0u) << run.lines[0];
    // The reason is the system's own text, so only its presence is checked, not its wording.
    EXPECT_GT(run.lines[0].size(), named.size()) << "the system's reason";
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), "old");
}

// What tells the file at a name from one put there in its place: its file
// index (a new file gets a new one) and its last write.
struct Identity {
    DWORD volume = 0, indexHigh = 0, indexLow = 0;
    FILETIME written{};
    bool operator==(const Identity& other) const {
        return volume == other.volume && indexHigh == other.indexHigh &&
               indexLow == other.indexLow && CompareFileTime(&written, &other.written) == 0;
    }
};

Identity IdentityOf(const std::string& path) {
    HANDLE file = CreateFileW(ApiPath(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(GetFileInformationByHandle(file, &info)) << path;
    CloseHandle(file);
    return {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
            info.ftLastWriteTime};
}

// A file that already holds the bytes is left as it is; one that differs
// anywhere, or is of another length, is replaced, nothing left beside it.
TEST(UnlessSame, OnlyAFileThatDiffersIsReplaced) {
    const std::string content(100000, 'c');
    std::string changedLate = content;
    changedLate[99999] = 'x';
    const struct {
        const char* what;
        std::string old;
        bool replaced;
        bool compared; // of the same length: nothing is made before the bytes differ
    } cases[] = {
        {"the same bytes", content, false, true},
        {"its last byte", changedLate, true, true},
        {"shorter", content.substr(1), true, false},
        {"longer", content + "x", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir player;
        player.Write("list", c.old);
        const Identity before = IdentityOf(player / "list");
        const RootPin pin(player.Path());
        CFile file;
        ASSERT_TRUE(file.OpenUnlessSame(pin, "list", content.size()));
        file.Write(content.data(), content.size());
        if (c.compared) {
            EXPECT_EQ(ListFolder(player.Path()), List{"list"}) << "a temporary file before Close";
        }
        file.Close();
        EXPECT_EQ(file.Replaced(), c.replaced);
        EXPECT_EQ(IdentityOf(player / "list") == before, !c.replaced);
        EXPECT_EQ(ReadFileBytes(player / "list"), content);
        EXPECT_EQ(ListFolder(player.Path()), List{"list"});
    }
}

// A repeat restore leaves every database file as it is; a changed image is
// replaced alone.
TEST(UnlessSame, ARepeatRestoreReplacesOnlyWhatDiffers) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    player.Write("Music/b.mp3");
    ASSERT_TRUE(RunRestore(player).result);
    const List files = ListFolder(player / kDb);
    ASSERT_EQ(files.size(), 7u);
    std::vector<Identity> before;
    for (const std::string& name : files) {
        before.push_back(IdentityOf(player / (kDb + name)));
    }
    const std::string prefs = ReadFileBytes(player / (kDb + "iTunesPrefs"));
    EXPECT_TRUE(RunRestore(player).result);
    for (std::size_t k = 0; k < files.size(); ++k) {
        EXPECT_TRUE(IdentityOf(player / (kDb + files[k])) == before[k]) << files[k];
    }

    std::string changed = prefs;
    changed[0] = static_cast<char>(changed[0] ^ 1);
    player.Write(kDb + "iTunesPrefs", changed);
    for (std::size_t k = 0; k < files.size(); ++k) {
        before[k] = IdentityOf(player / (kDb + files[k]));
    }
    EXPECT_TRUE(RunRestore(player).result);
    for (std::size_t k = 0; k < files.size(); ++k) {
        EXPECT_EQ(IdentityOf(player / (kDb + files[k])) == before[k], files[k] != "iTunesPrefs")
            << files[k];
    }
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesPrefs")), prefs);
    EXPECT_EQ(ListFolder(player / kDb), files);
}

// A name looked up without a listing gives what the listing gives: the path
// with the name as stored, whatever the case asked for.
TEST(FindEntryByName, GivesTheListedPathWithTheStoredName) {
    ScratchDir player;
    player.MakeFolder("IPOD_CONTROL/Device");
    player.Write("IPOD_CONTROL/Device/SysInfo", "x");
    EXPECT_EQ(FindEntryByName(player.Path(), "iPod_Control", true), player / "IPOD_CONTROL");
    EXPECT_EQ(FindEntryByName(player / "IPOD_CONTROL/Device", "sysinfo", false),
              player / "IPOD_CONTROL/Device/SysInfo");
    EXPECT_EQ(FindEntryByName(player / "IPOD_CONTROL/Device", "sysinfo", true), "");
    EXPECT_EQ(FindEntryByName(player.Path(), "missing", false), "");
    EXPECT_EQ(FindEntryByName(player.Path(), "*", false), "");
    EXPECT_EQ(FindAnyCase(player.Path(), {"iPod_Control", "device", "SYSINFO"}),
              player / "IPOD_CONTROL/Device/SysInfo");
}

TEST(AtomicWrite, ReplacesWholeLeavesNoTemporaryFileAndCutsLongerFiles) {
    ScratchDir player;
    player.Write("a.mp3");
    // Both old files are longer than what replaces them: 300000 bytes against 18 + 558 = 576, and
    // 5000 against 3000. A tail left from the old content would show in the sizes below.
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
