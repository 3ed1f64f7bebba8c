// SPDX-License-Identifier: GPL-3.0-or-later
// A folder mapped as a removable drive (wine-run.sh --map-drive, done by the
// ctest fixture before these tests) looks to a program like a player: a
// removable drive letter whose root lists the folder, and a program copied
// there and started from it finds itself on that drive.
#include "platform/volumes.h"
#include "platform/win32/systemreason.h"
#include "scan/deviceroot.h"
#include "scan/playerwatch.h"
#include "tests/support/runprogram.h"
#include "tests/windows/childprocess.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(RemovableDrive, IsTheOnePlayerFound) {
    const std::vector<std::string> candidates = CandidatePlayerRoots();
    const std::string drive = {static_cast<char>(kRoot[0]), ':'};
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), drive), candidates.end());
    for (const char* fixed : {"C:", "Z:"}) {
        EXPECT_EQ(std::find(candidates.begin(), candidates.end(), fixed), candidates.end());
    }
    EXPECT_EQ(FindMountedPlayers(), std::vector<std::string>{drive});
}

// Started from the system drive (as from the desktop), the program takes the
// one removable drive holding iPod_Control; started from the player, its own.
TEST(RemovableDrive, TheProgramFindsThePlayerFromTheSystemDriveAndFromItself) {
    const std::wstring song = kRoot + L"song.mp3";
    const std::wstring onSystem = L"C:\\plumdeck-cli-probe.exe";
    const std::wstring onPlayer = kRoot + L"plumdeck-cli-probe.exe";
    HANDLE file = CreateFileW(song.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    const std::string cliPath = CliPath(); // ASCII: the build folder
    const std::wstring cli(cliPath.begin(), cliPath.end());
    ASSERT_TRUE(CopyFileW(cli.c_str(), onSystem.c_str(), FALSE)) << GetLastError();
    ASSERT_TRUE(CopyFileW(cli.c_str(), onPlayer.c_str(), FALSE)) << GetLastError();
    const std::string expected = std::string(1, static_cast<char>(kRoot[0])) + ":\\song.mp3\n";
    // Both paths are ASCII.
    for (const std::wstring& where : {onSystem, onPlayer}) {
        const std::string program(where.begin(), where.end());
        const ProgramResult result = RunProgram({program, "list"});
        EXPECT_EQ(result.exitCode, 0) << program << ": " << result.err;
        EXPECT_EQ(result.out, expected) << program;
    }
    EXPECT_TRUE(DeleteFileW(onSystem.c_str()));
    EXPECT_TRUE(DeleteFileW(onPlayer.c_str()));
    EXPECT_TRUE(DeleteFileW(song.c_str()));
}

// plumdeck-cli eject and wait on the drive. Wine locks a mapped drive's
// volume but does not dismount it, so eject fails there with the system's
// reason.
TEST(RemovableDrive, TheCliWaitsForItAndSaysWhyItCannotBeEjected) {
    const std::string drive = {static_cast<char>(kRoot[0]), ':'};
    const ProgramResult waited = RunProgram({CliPath(), "wait", drive});
    EXPECT_EQ(waited.exitCode, 0) << waited.err;
    EXPECT_EQ(waited.out, drive + "\n");

    const ProgramResult ejected = RunProgram({CliPath(), "eject", drive});
    EXPECT_EQ(ejected.exitCode, 1);
    EXPECT_EQ(ejected.out, "");
    EXPECT_EQ(ejected.err, "plumdeck-cli: the player could not be ejected: " +
                               SystemReason(ERROR_NOT_SUPPORTED) + "\n");

    const ProgramResult usage = RunProgram({CliPath(), "eject", drive, "more"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, "plumdeck-cli: too many arguments\nTry 'plumdeck-cli --help' for more "
                         "information.\n");
}

// The window tells a player unplugged, and ejects one after its restore, by
// finding its root among the players the drives report, however the root
// was spelt when it was found.
TEST(RemovableDrive, IsAmongThePlayersWatchedWhicheverWayItIsNamed) {
    PlayerWatch watch;
    const std::vector<std::string> players = watch.Players();
    const std::string drive = {static_cast<char>(kRoot[0]), ':'};
    for (const std::string& named : {drive, drive + "\\"}) {
        EXPECT_TRUE(HoldsPlayer(players, FindDeviceRoot(named).root)) << named;
    }
    EXPECT_FALSE(HoldsPlayer(players, FindDeviceRoot("C:\\").root));
}

// plumdeck-cli started from the player cannot eject it: its own file is open
// there. It says so, and does not blame another program.
TEST(RemovableDrive, AProgramStartedFromThePlayerSaysItCannotEjectItself) {
    const std::wstring onPlayer = kRoot + L"plumdeck-cli-eject-probe.exe";
    const std::string cliPath = CliPath(); // ASCII: the build folder
    const std::wstring cli(cliPath.begin(), cliPath.end());
    ASSERT_TRUE(CopyFileW(cli.c_str(), onPlayer.c_str(), FALSE)) << GetLastError();
    const std::string program(onPlayer.begin(), onPlayer.end());
    const ProgramResult result = RunProgram({program, "eject"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "plumdeck-cli: the player could not be ejected: Plumdeck itself runs from the "
              "player\n");
    EXPECT_TRUE(DeleteFileW(onPlayer.c_str()));
}

} // namespace
