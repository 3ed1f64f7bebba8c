#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/filefind.h"
#include "platform/rootpin.h"
#include "restore/dbfolder.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteWhole(const RootPin& pin, const std::string& path, const std::string& content) {
    CFile file;
    if (!file.Open(pin, path, CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    for (char c : content) {
        file.Write(&c, 1);
    }
    file.Close();
    return true;
}

TEST(CFile, CreatesAndTruncates) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    ASSERT_TRUE(WriteWhole(pin, dir / "f", std::string(200000, 'a')));
    EXPECT_EQ(ReadFileBytes(dir / "f"), std::string(200000, 'a'));
    ASSERT_TRUE(WriteWhole(pin, dir / "f", "short"));
    EXPECT_EQ(ReadFileBytes(dir / "f"), "short");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"f"}) << "no temporary file left";
}

TEST(CFile, OpenFailsAndCreatesNothing) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    dir.Write("readonly", "keep");
    ::chmod((dir / "readonly").c_str(), 0444);
    dir.MakeFolder("folder");
    CFile file;
    EXPECT_FALSE(file.Open(pin, dir / "missing/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, dir / "readonly", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, dir / "folder", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(ReadFileBytes(dir / "readonly"), "keep");
    EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{"folder", "readonly"}));
}

TEST(CFile, UnclosedFileLeavesTheOldOneWhole) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    dir.Write("f", "old content");
    {
        CFile file;
        ASSERT_TRUE(file.Open(pin, dir / "f", CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
        // e.g. an exception elsewhere: the object goes away without Close
    }
    EXPECT_EQ(ReadFileBytes(dir / "f"), "old content");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"f"});
}

TEST(CFile, LinkedFileIsReplacedAsALinkTargetUntouched) {
    ScratchDir player;
    ScratchDir outside;
    const RootPin pin(player.Path());
    outside.Write("target", "precious");
    ASSERT_EQ(::symlink((outside / "target").c_str(), (player / "f").c_str()), 0);
    ASSERT_TRUE(WriteWhole(pin, player / "f", "new"));
    EXPECT_EQ(ReadFileBytes(outside / "target"), "precious");
    struct stat st {};
    ASSERT_EQ(::lstat((player / "f").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFileBytes(player / "f"), "new");
}

TEST(CFile, LinkedFolderIsNotEntered) {
    ScratchDir player;
    ScratchDir outside;
    const RootPin pin(player.Path());
    outside.Write("f", "precious");
    ASSERT_EQ(::symlink(outside.Path().c_str(), (player / "linked").c_str()), 0);
    CFile file;
    EXPECT_FALSE(file.Open(pin, player / "linked/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, player / "linked/new", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(RemoveFile(pin, player / "linked/f"));
    EXPECT_FALSE(MakeFolder(pin, player / "linked/sub"));
    EXPECT_EQ(ListFolder(outside.Path()), std::vector<std::string>{"f"});
    EXPECT_EQ(ReadFileBytes(outside / "f"), "precious");
}

TEST(CFile, RemoveRefusesFoldersAndReadOnlyFilesRemovesLinksOnly) {
    ScratchDir player;
    ScratchDir outside;
    const RootPin pin(player.Path());
    outside.Write("target", "precious");
    player.Write("plain");
    player.Write("readonly");
    ::chmod((player / "readonly").c_str(), 0444);
    player.MakeFolder("folder");
    ASSERT_EQ(::symlink((outside / "target").c_str(), (player / "link").c_str()), 0);

    EXPECT_TRUE(RemoveFile(pin, player / "plain"));
    EXPECT_FALSE(RemoveFile(pin, player / "readonly"));
    EXPECT_FALSE(RemoveFile(pin, player / "folder"));
    EXPECT_FALSE(RemoveFile(pin, player / "missing"));
    EXPECT_TRUE(RemoveFile(pin, player / "link"));
    EXPECT_EQ(ListFolder(player.Path()), (std::vector<std::string>{"folder", "readonly"}));
    EXPECT_EQ(ReadFileBytes(outside / "target"), "precious");
    EXPECT_THROW(CFile::Remove(pin, player / "missing"), CFileException);
}

TEST(FileExists, FindsFilesFoldersAndDanglingLinks) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    dir.Write("file");
    dir.MakeFolder("folder");
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    EXPECT_TRUE(FileExists(pin, dir / "file"));
    EXPECT_TRUE(FileExists(pin, dir / "folder"));
    EXPECT_TRUE(FileExists(pin, dir / "dangling"));
    EXPECT_FALSE(FileExists(pin, dir / "missing"));
    EXPECT_FALSE(FileExists(pin, dir / "file/below"));
}

TEST(MakeFolder, FailsOnAnExistingFolder) {
    ScratchDir dir;
    const RootPin pin(dir.Path());
    EXPECT_TRUE(MakeFolder(pin, dir / "new"));
    EXPECT_FALSE(MakeFolder(pin, dir / "new"));
    EXPECT_FALSE(MakeFolder(pin, dir / "missing/new"));
}

TEST(CFileFind, VisitsEveryEntryOnceWithDots) {
    ScratchDir dir;
    dir.Write("a");
    dir.MakeFolder("sub");
    CFileFind find;
    ASSERT_TRUE(find.FindFile(dir / "*.*"));
    std::vector<std::string> seen;
    int dots = 0;
    bool more = false;
    do {
        more = find.FindNextFile();
        if (find.IsDots()) {
            ++dots;
            continue;
        }
        seen.push_back(find.GetFilePath() + (find.IsDirectory() ? "/" : ""));
    } while (more);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{dir / "a", dir / "sub/"}));
    EXPECT_FALSE(find.FindFile(dir / "missing/*.*"));
}

TEST(CFileFind, RelativePatternGivesAbsolutePaths) {
    ScratchDir dir;
    dir.Write("only");
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    CFileFind find;
    bool found = false;
    if (find.FindFile("./*.*")) {
        bool more = false;
        do {
            more = find.FindNextFile();
            found = found || find.GetFilePath() == dir / "only";
        } while (more);
    }
    ASSERT_EQ(::chdir(cwd), 0);
    EXPECT_TRUE(found);
}

// Every operation is handed the pin and works from the folder it holds: a
// path beside the root is refused, and a root whose name now leads elsewhere
// is still the one written.
TEST(RootPin, OperationsStayInThePinnedFolder) {
    ScratchDir dir;
    dir.MakeFolder("ipod");
    dir.MakeFolder("ipod2");
    const std::string root = dir / "ipod";
    const RootPin pin(root);
    ASSERT_TRUE(pin.StillInPlace());
    CFile file;
    EXPECT_FALSE(file.Open(pin, dir / "ipod2/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(pin, dir / "f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(MakeFolder(pin, dir / "ipod2/sub"));
    dir.Write("ipod2/stale");
    EXPECT_FALSE(FileExists(pin, dir / "ipod2/stale"));
    EXPECT_FALSE(RemoveFile(pin, dir / "ipod2/stale"));
    EXPECT_EQ(ListFolder(dir / "ipod2"), std::vector<std::string>{"stale"});

    ASSERT_EQ(std::rename(root.c_str(), (dir / "gone").c_str()), 0);
    dir.MakeFolder("ipod");
    EXPECT_FALSE(pin.StillInPlace());
    EXPECT_TRUE(MakeFolder(pin, root + "/sub"));
    ASSERT_TRUE(WriteWhole(pin, root + "/sub/f", "kept"));
    EXPECT_EQ(ReadFileBytes(dir / "gone/sub/f"), "kept");
    EXPECT_TRUE(ListFolder(root).empty()) << "nothing written at the name";
}

} // namespace
