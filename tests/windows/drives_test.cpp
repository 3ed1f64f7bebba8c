// SPDX-License-Identifier: GPL-3.0-or-later
// Drive letters: the device root is the text before the module path's first
// backslash, drive C and the system drive are refused, paths are joined and
// shown with backslashes, and the player gets them with slashes, drive removed.
#include "core/pathtable.h"
#include "platform/modulepath.h"
#include "platform/volumes.h"
#include "restore/sdformat.h"
#include "scan/deviceroot.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(DriveLetters, TheRootIsTheTextBeforeTheFirstBackslash) {
    const struct {
        const char* module;
        const char* root;
    } cases[] = {
        {"E:\\plumdeck-cli.exe", "E:"},
        {"E:\\Tools\\Plumdeck\\plumdeck-cli.exe", "E:"},
        {"f:\\x.exe", "f:"},
        // A share has no drive: the root is empty, as without any backslash.
        {"\\\\server\\share\\plumdeck-cli.exe", ""},
        {"plumdeck-cli.exe", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TopFolderOf(c.module), c.root) << c.module;
    }
}

TEST(DriveLetters, DriveCAndTheWindowsDriveAreRefused) {
    for (const char* root : {"C:", "c:", "C:\\Players\\ipod", "c:\\x"}) {
        EXPECT_TRUE(IsSystemRoot(root)) << root;
    }
    wchar_t windows[MAX_PATH + 1] = {};
    ASSERT_GT(GetSystemWindowsDirectoryW(windows, MAX_PATH + 1), 2u);
    const std::string windowsDrive = {static_cast<char>(windows[0]), ':'};
    EXPECT_TRUE(IsSystemRoot(windowsDrive)) << windowsDrive;
    for (const char* root : {"E:", "e:", "R:\\Music", "Z:\\tmp\\player"}) {
        if (std::toupper(root[0]) != std::toupper(windowsDrive[0])) {
            EXPECT_FALSE(IsSystemRoot(root)) << root;
        }
    }
}

TEST(DriveLetters, APlayerArgumentBecomesARootWithoutTrailingSeparator) {
    const struct {
        const char* argument;
        const char* root;
    } cases[] = {
        {"E:\\", "E:"},
        {"E:", "E:"},
        {"E:/", "E:"},
        {"E:\\Players\\ipod\\", "E:\\Players\\ipod"},
        {"E:/Players/ipod", "E:\\Players\\ipod"},
        {"E:\\Players\\.\\x\\..\\ipod", "E:\\Players\\ipod"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanonicalPath(c.argument), c.root) << c.argument;
        EXPECT_EQ(FindDeviceRoot(c.argument).root, c.root) << c.argument;
    }
}

TEST(DriveLetters, PathsAreJoinedWithBackslashesAndStoredWithSlashes) {
    EXPECT_EQ(JoinRoot("E:", paths::kITunesSD), "E:\\iPod_Control\\iTunes\\iTunesSD");
    EXPECT_EQ(JoinRoot("E:", "*.*"), "E:\\*.*");
    const struct {
        const char* path;
        const char* root;
        const char* device;
    } cases[] = {
        {"E:\\Music\\Song.mp3", "E:", "/Music/Song.mp3"},
        {"E:\\a.mp3", "E:", "/a.mp3"},
        {"E:\\Players\\ipod\\Music\\b.MP3", "E:\\Players\\ipod", "/Music/b.MP3"},
        // Not below the root: kept as it is.
        {"F:\\Music\\Song.mp3", "E:", "F:\\Music\\Song.mp3"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        ToDevicePath(path, c.root);
        EXPECT_EQ(path, c.device) << c.path;
    }
}

} // namespace
