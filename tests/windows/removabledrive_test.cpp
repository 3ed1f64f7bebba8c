// SPDX-License-Identifier: GPL-3.0-or-later
// A folder mapped as a removable drive (wine-run.sh --map-drive, done by the
// ctest fixture before these tests) looks to a program like a player: a
// removable drive letter whose root lists the folder, and a program copied
// there and started from it finds itself on that drive.
#include "tests/windows/childprocess.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const std::wstring kRoot = L"" PLUMDECK_TEST_DRIVE L"\\";

TEST(RemovableDrive, IsListedAndRemovable) {
    const DWORD drives = GetLogicalDrives();
    const int bit = towupper(kRoot[0]) - L'A';
    EXPECT_TRUE(drives & (DWORD{1} << bit));
    EXPECT_EQ(GetDriveTypeW(kRoot.c_str()), static_cast<UINT>(DRIVE_REMOVABLE));
    EXPECT_EQ(GetDriveTypeW(L"C:\\"), static_cast<UINT>(DRIVE_FIXED));
}

TEST(RemovableDrive, RootListsTheMappedFolder) {
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = kRoot + L"iPod_Control";
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    EXPECT_EQ(std::wstring(entry.cFileName), L"iPod_Control");
    EXPECT_TRUE(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(RemovableDrive, AProgramStartedThereFindsItselfOnTheDrive) {
    const std::wstring copy = kRoot + L"probe.exe";
    ASSERT_TRUE(CopyFileW(OwnModulePath().c_str(), copy.c_str(), FALSE)) << GetLastError();
    const std::wstring prefix = L"--child-expect-module-prefix " + kRoot;
    EXPECT_EQ(RunAndWait(copy, prefix, 30000), 0ul);
    EXPECT_EQ(RunAndWait(copy, L"--child-expect-module-prefix Z:\\", 30000), 1ul);
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
}

} // namespace
