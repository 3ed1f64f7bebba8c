// SPDX-License-Identifier: GPL-3.0-or-later
// A database file is removed as the entry it is: a plain file goes, a real
// folder never does, and a link never takes its target with it. Wine opens
// the target of a Unix link by the link's name, so there such a link is
// refused rather than removed; on Linux and Windows the link itself goes.
#include "ops/trackscanner.h"
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/rootpin.h"
#include "scan/deviceroot.h"
#include "tests/windows/guardfiles.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

TEST(WinRemove, APlainFileGoesARealFolderNever) {
    ScratchFolder scratch;
    ASSERT_TRUE(MakeFile(scratch.Path() + L"\\plain", "x"));
    ASSERT_TRUE(MakeFolder(scratch.Path() + L"\\folder"));
    const std::string root = PlainPath(scratch.Path());
    const RootPin pin(root);
    CFile::Remove(pin, "plain");
    EXPECT_THROW(CFile::Remove(pin, "folder"), CFileException);
    EXPECT_THROW(CFile::Remove(pin, "missing"), CFileException);
    EXPECT_EQ(Names(scratch.Path()), List{"folder"});
}

TEST(WinRemove, ALinkNeverTakesItsTarget) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\statelink");
    const RootPin pin(root);
    for (const char* name : {"iTunesPState", "iTunesStats"}) {
        const std::string path = std::string("iPod_Control\\iTunes\\") + name;
        try {
            CFile::Remove(pin, path);
        } catch (const CFileException&) {
            // Refused under Wine: the link stays, and so does its target.
        }
    }
    EXPECT_EQ(Names(tree + L"\\outside"), (List{"empty", "iTunes", "state", "target"}));
}

TEST(WinRemove, ARestoreNeverRemovesAStateFileOffThePlayer) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\statelink");
    RecordingLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(root));
    scanner.Restore();
    EXPECT_EQ(Names(tree + L"\\outside"), (List{"empty", "iTunes", "state", "target"}));
}

} // namespace
