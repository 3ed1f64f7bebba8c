#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/filefind.h"
#include "restore/dbfolder.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteWhole(const std::string& path, const std::string& content) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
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
    ASSERT_TRUE(WriteWhole(dir / "f", std::string(200000, 'a')));
    EXPECT_EQ(ReadFileBytes(dir / "f"), std::string(200000, 'a'));
    ASSERT_TRUE(WriteWhole(dir / "f", "short"));
    EXPECT_EQ(ReadFileBytes(dir / "f"), "short");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"f"}) << "no temporary file left";
}

TEST(CFile, OpenFailsAndCreatesNothing) {
    ScratchDir dir;
    dir.Write("readonly", "keep");
    ::chmod((dir / "readonly").c_str(), 0444);
    dir.MakeFolder("folder");
    CFile file;
    EXPECT_FALSE(file.Open(dir / "missing/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(dir / "readonly", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(dir / "folder", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(ReadFileBytes(dir / "readonly"), "keep");
    EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{"folder", "readonly"}));
}

TEST(CFile, UnclosedFileLeavesTheOldOneWhole) {
    ScratchDir dir;
    dir.Write("f", "old content");
    {
        CFile file;
        ASSERT_TRUE(file.Open(dir / "f", CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
        // e.g. an exception elsewhere: the object goes away without Close
    }
    EXPECT_EQ(ReadFileBytes(dir / "f"), "old content");
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"f"});
}

TEST(CFile, LinkedFileIsReplacedAsALinkTargetUntouched) {
    ScratchDir player;
    ScratchDir outside;
    outside.Write("target", "precious");
    ASSERT_EQ(::symlink((outside / "target").c_str(), (player / "f").c_str()), 0);
    ASSERT_TRUE(WriteWhole(player / "f", "new"));
    EXPECT_EQ(ReadFileBytes(outside / "target"), "precious");
    struct stat st {};
    ASSERT_EQ(::lstat((player / "f").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFileBytes(player / "f"), "new");
}

TEST(CFile, LinkedFolderIsNotEntered) {
    ScratchDir player;
    ScratchDir outside;
    outside.Write("f", "precious");
    ASSERT_EQ(::symlink(outside.Path().c_str(), (player / "linked").c_str()), 0);
    CFile file;
    EXPECT_FALSE(file.Open(player / "linked/f", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(file.Open(player / "linked/new", CFile::modeCreate | CFile::modeWrite));
    EXPECT_FALSE(RemoveFile(player / "linked/f"));
    EXPECT_FALSE(MakeFolder(player / "linked/sub"));
    EXPECT_EQ(ListFolder(outside.Path()), std::vector<std::string>{"f"});
    EXPECT_EQ(ReadFileBytes(outside / "f"), "precious");
}

TEST(CFile, RemoveRefusesFoldersAndReadOnlyFilesRemovesLinksOnly) {
    ScratchDir player;
    ScratchDir outside;
    outside.Write("target", "precious");
    player.Write("plain");
    player.Write("readonly");
    ::chmod((player / "readonly").c_str(), 0444);
    player.MakeFolder("folder");
    ASSERT_EQ(::symlink((outside / "target").c_str(), (player / "link").c_str()), 0);

    EXPECT_TRUE(RemoveFile(player / "plain"));
    EXPECT_FALSE(RemoveFile(player / "readonly"));
    EXPECT_FALSE(RemoveFile(player / "folder"));
    EXPECT_FALSE(RemoveFile(player / "missing"));
    EXPECT_TRUE(RemoveFile(player / "link"));
    EXPECT_EQ(ListFolder(player.Path()), (std::vector<std::string>{"folder", "readonly"}));
    EXPECT_EQ(ReadFileBytes(outside / "target"), "precious");
    EXPECT_THROW(CFile::Remove(player / "missing"), CFileException);
}

TEST(FileExists, FindsFilesFoldersAndDanglingLinks) {
    ScratchDir dir;
    dir.Write("file");
    dir.MakeFolder("folder");
    ASSERT_EQ(::symlink("nowhere", (dir / "dangling").c_str()), 0);
    EXPECT_TRUE(FileExists(dir / "file"));
    EXPECT_TRUE(FileExists(dir / "folder"));
    EXPECT_TRUE(FileExists(dir / "dangling"));
    EXPECT_FALSE(FileExists(dir / "missing"));
    EXPECT_FALSE(FileExists(dir / "file/below"));
}

TEST(MakeFolder, FailsOnAnExistingFolder) {
    ScratchDir dir;
    EXPECT_TRUE(MakeFolder(dir / "new"));
    EXPECT_FALSE(MakeFolder(dir / "new"));
    EXPECT_FALSE(MakeFolder(dir / "missing/new"));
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

} // namespace
