// SPDX-License-Identifier: GPL-3.0-or-later
// Leftover temporary files of killed restores are removed from the database
// folder: plain files of our naming pattern only, never a folder, never
// anything reached through a folder link, never a link's target.
#include "platform/rootpin.h"
#include "platform/staletemp.h"
#include "tests/windows/guardfiles.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::string>;

TEST(WinStaleTemp, OnlyPlainFilesOfOurPatternGo) {
    struct Case {
        const char* name;
        bool folder;
        bool removed;
    };
    const Case cases[] = {
        {".iTunesSD.plumdeck-12-3", false, true},   {".iTunesControl.plumdeck-4242-0", false, true},
        {".iTunesSD.plumdeck-12-3x", false, false}, {".iTunesSD.plumdeck-12", false, false},
        {"iTunesSD.plumdeck-12-3", false, false},   {".plumdeck-1-1", false, false},
        {".plumdeck-lock", false, false},           {"iTunesSD", false, false},
        {".iTunesDB.plumdeck-5-6", true, false},
    };
    ScratchFolder scratch;
    const std::wstring folder = scratch.Path() + L"\\iTunes";
    ASSERT_TRUE(MakeFolder(folder));
    List kept;
    for (const Case& c : cases) {
        std::wstring path = folder + L"\\";
        for (const char* p = c.name; *p != '\0'; ++p) {
            path.push_back(static_cast<wchar_t>(*p));
        }
        ASSERT_TRUE(c.folder ? MakeFolder(path) : MakeFile(path, "x")) << c.name;
        if (!c.removed) {
            kept.push_back(c.name);
        }
    }
    std::sort(kept.begin(), kept.end());
    const std::string root = PlainPath(scratch.Path());
    const RootPin pin(root);
    RemoveStaleTempFiles(pin, "iTunes");
    EXPECT_EQ(Names(folder), kept);
}

TEST(WinStaleTemp, NothingIsRemovedThroughAFolderLink) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\linked");
    const RootPin pin(root);
    RemoveStaleTempFiles(pin, "iPod_Control\\iTunes");
    RemoveStaleTempFiles(pin, "iPod_Control\\iTunes\\.");
    EXPECT_EQ(Names(tree + L"\\outside\\iTunes"), List{".iTunesSD.plumdeck-7-1"});
}

TEST(WinStaleTemp, ALinkOfOurPatternNeverTakesItsTarget) {
    const std::wstring tree = FromUnixPath(PLUMDECK_TEST_GUARD_TREE);
    const std::string root = PlainPath(tree + L"\\filelink");
    const RootPin pin(root);
    RemoveStaleTempFiles(pin, "iPod_Control\\iTunes");
    // Windows leaves a file link alone; Wine shows one as a plain file and
    // removes the link itself. The file it points to stays either way.
    EXPECT_TRUE(Exists(tree + L"\\outside\\target"));
}

TEST(WinStaleTemp, AFolderOffThePinIsLeftAlone) {
    ScratchFolder player;
    ScratchFolder other;
    ASSERT_TRUE(MakeFile(other.Path() + L"\\.iTunesSD.plumdeck-1-1"));
    const RootPin pin(PlainPath(player.Path()));
    RemoveStaleTempFiles(pin, PlainPath(other.Path()));
    EXPECT_EQ(Names(other.Path()), List{".iTunesSD.plumdeck-1-1"});
}

} // namespace
