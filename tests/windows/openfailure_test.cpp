// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file cannot be opened for writing, as the restore needs to know it:
// a read-only file or a missing folder may be passed over, and each comes
// with the system's words. A database folder is made when missing, and a
// file or a folder link in its place is no folder.
#include "platform/file.h"
#include "platform/fsops.h"
#include "platform/rootpin.h"
#include "tests/windows/guardfiles.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using Failure = CFile::OpenFailure;

TEST(WinOpenFailure, EachFailureHasItsKindAndReason) {
    ScratchFolder scratch;
    ASSERT_TRUE(MakeFile(scratch.Path() + L"\\readonly", "old"));
    ASSERT_TRUE(
        SetFileAttributesW((scratch.Path() + L"\\readonly").c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(MakeFolder(scratch.Path() + L"\\folder"));
    ASSERT_TRUE(MakeFile(scratch.Path() + L"\\plain"));
    const std::string root = PlainPath(scratch.Path());
    const RootPin pin(root);
    const struct {
        std::string path;
        Failure failure;
    } cases[] = {
        {"readonly", Failure::ReadOnly},    {"missing\\f", Failure::Unreachable},
        {"plain\\f", Failure::Unreachable}, {"folder", Failure::Unreachable},
        {"", Failure::Unreachable},         {"C:\\elsewhere", Failure::Unreachable},
    };
    for (const auto& c : cases) {
        CFile file;
        EXPECT_FALSE(file.Open(pin, c.path, CFile::modeCreate | CFile::modeWrite)) << c.path;
        EXPECT_EQ(file.LastOpenFailure(), c.failure) << c.path;
        EXPECT_FALSE(file.LastOpenReason().empty()) << c.path;
    }
    CFile file;
    ASSERT_TRUE(file.Open(pin, "folder\\new", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.LastOpenFailure(), Failure::None);
    EXPECT_TRUE(file.LastOpenReason().empty());
    file.Close();
    EXPECT_EQ(Names(scratch.Path() + L"\\folder"), std::vector<std::string>{"new"});
    EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{"folder", "plain", "readonly"}))
        << "nothing made";
}

TEST(WinEnsureFolder, MakesAMissingFolderAndRefusesWhatIsNoFolder) {
    ScratchFolder scratch;
    ASSERT_TRUE(MakeFile(scratch.Path() + L"\\plain"));
    const std::string root = PlainPath(scratch.Path());
    const RootPin pin(root);
    std::string reason;
    EXPECT_TRUE(EnsureFolder(pin, "iPod_Control", reason)) << reason;
    EXPECT_TRUE(EnsureFolder(pin, "iPod_Control", reason)) << "already there: " << reason;
    EXPECT_TRUE(EnsureFolder(pin, "iPod_Control\\iTunes", reason)) << reason;
    EXPECT_EQ(Names(scratch.Path() + L"\\iPod_Control"), std::vector<std::string>{"iTunes"});
    for (const std::string& path :
         {std::string("plain"), std::string("missing\\iTunes"), std::string()}) {
        reason.clear();
        EXPECT_FALSE(EnsureFolder(pin, path, reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
    EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{"iPod_Control", "plain"}));
}

TEST(WinEnsureFolder, AFolderLinkIsNoFolderAndNothingIsMadeThroughIt) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\linked");
    const RootPin pin(root);
    std::string reason;
    EXPECT_FALSE(EnsureFolder(pin, "iPod_Control\\iTunes", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(EnsureFolder(pin, "iPod_Control\\iTunes\\new", reason));
    EXPECT_EQ(Names(tree + L"\\outside\\iTunes"),
              std::vector<std::string>{".iTunesSD.plumdeck-7-1"});
}

// Windows refuses to replace a file that is open anywhere, even for reading
// with every sharing allowed: another restore glancing at the song list, a
// listing or a virus scanner holds it for a moment. The write waits for it
// to be let go instead of failing.
TEST(WinAtomicWrite, AFileOpenElsewhereIsReplacedOnceItIsLetGo) {
    ScratchFolder scratch;
    const std::wstring target = scratch.Path() + L"\\iTunesSD";
    ASSERT_TRUE(MakeFile(target, "old"));
    const std::string root = PlainPath(scratch.Path());
    const RootPin pin(root);
    CFile file;
    ASSERT_TRUE(file.Open(pin, "iTunesSD", CFile::modeCreate | CFile::modeWrite));
    file.Write("new", 3);
    HANDLE reader = CreateFileW(target.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // Let go a little later, well within the write's patience.
    HANDLE letGo = CreateThread(
        nullptr, 0,
        [](void* handle) -> DWORD {
            Sleep(300);
            CloseHandle(handle);
            return 0;
        },
        reader, 0, nullptr);
    ASSERT_NE(letGo, nullptr);
    EXPECT_NO_THROW(file.Close());
    ASSERT_EQ(WaitForSingleObject(letGo, 60000), WAIT_OBJECT_0);
    CloseHandle(letGo);
    EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"iTunesSD"})
        << "no temporary file left";
    HANDLE check = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(check, INVALID_HANDLE_VALUE);
    char bytes[8] = {};
    DWORD got = 0;
    ReadFile(check, bytes, sizeof(bytes), &got, nullptr);
    CloseHandle(check);
    EXPECT_EQ(std::string(bytes, got), "new");
}

} // namespace
