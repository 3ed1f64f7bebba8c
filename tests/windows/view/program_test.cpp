// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck.exe itself: started on a player, it opens its window, lists the
// player, and ends with the close box.
#include "app/resource.h"
#include "tests/support/scratchdir.h"
#include "tests/windows/view/dialogdriver.h"
#include "tests/windows/view/startedprogram.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// Widens byte by byte, which is right for ASCII only: a UTF-8 character of two bytes would turn
// into two wrong ones.
std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The program of this build, started with these arguments.
class Started final : public StartedProgram {
public:
    explicit Started(const std::wstring& arguments)
        : StartedProgram(Wide(PLUMDECK_PROGRAM_PATH), arguments) {}
};

TEST(Program, ListsThePlayerItIsGivenAndEndsWithTheCloseBox) {
    ScratchDir player(ScratchDir::Layout::Player);
    // Written in the opposite order to the one expected below, so the listing cannot just follow
    // the order of creation.
    player.Write("Music/b.mp3");
    player.Write("Music/a.mp3");
    Started program(L"\"" + Wide(player.Path()) + L"\"");
    ASSERT_TRUE(program.Running()) << GetLastError();
    const std::wstring listed =
        Wide(player / "Music/a.mp3") + L"\r\n" + Wide(player / "Music/b.mp3") + L"\r\n";
    // The window can be visible before its first paint has filled the log, so the wait goes on
    // until the log equals the whole listing.
    HWND window = program.WindowCaptioned(L"Plumdeck 1.0 beta", [&](HWND found) {
        return ControlText(GetDlgItem(found, IDC_LOG)) == listed;
    });
    ASSERT_NE(window, nullptr) << "the window with the listing did not come up";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, IDC_RESTORE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_CLOSE)));
    // Posted, so the test does not block inside the other process while that closes; ExitCode does
    // the waiting.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.ExitCode(), DWORD{0});
}

// --all-formats reaches the window wherever it stands: the .m4a beside the
// .mp3 is listed with it, and without the switch it is not.
TEST(Program, AllFormatsListsEveryKindOfSong) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("Music/a.mp3");
    player.Write("Music/b.m4a");
    const std::wstring folder = L"\"" + Wide(player.Path()) + L"\"";
    const std::wstring mp3 = Wide(player / "Music/a.mp3") + L"\r\n";
    const std::wstring both = mp3 + Wide(player / "Music/b.m4a") + L"\r\n";
    const struct {
        std::wstring arguments;
        std::wstring listed;
    } cases[] = {
        {L"--all-formats " + folder, both},
        {folder + L" --all-formats", both},
        {folder, mp3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arguments.begin(), c.arguments.end()));
        Started program(c.arguments);
        ASSERT_TRUE(program.Running()) << GetLastError();
        std::wstring shown;
        // Listed and done: the listing is whole once "Restore" shows.
        HWND window = program.WindowCaptioned(L"Plumdeck 1.0 beta", [&](HWND found) {
            shown = ControlText(GetDlgItem(found, IDC_LOG));
            return IsWindowVisible(GetDlgItem(found, IDC_RESTORE)) && shown == c.listed;
        });
        ASSERT_NE(window, nullptr) << "no window";
        EXPECT_EQ(std::string(shown.begin(), shown.end()),
                  std::string(c.listed.begin(), c.listed.end()));
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.ExitCode(), DWORD{0});
    }
}

// The player's plumdeck.conf gives the window the options its command line
// lacks: all formats here, so the .m4a is listed beside the .mp3.
TEST(Program, ThePlayersConfChoosesItsOptions) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("Music/a.mp3");
    player.Write("Music/b.m4a");
    player.Write("plumdeck.conf", "# this player\r\nall-formats\r\n");
    const std::wstring both =
        Wide(player / "Music/a.mp3") + L"\r\n" + Wide(player / "Music/b.m4a") + L"\r\n";
    Started program(L"\"" + Wide(player.Path()) + L"\"");
    ASSERT_TRUE(program.Running()) << GetLastError();
    std::wstring shown;
    HWND window = program.WindowCaptioned(L"Plumdeck 1.0 beta", [&](HWND found) {
        shown = ControlText(GetDlgItem(found, IDC_LOG));
        return IsWindowVisible(GetDlgItem(found, IDC_RESTORE)) && shown == both;
    });
    ASSERT_NE(window, nullptr) << "no window listing both: "
                               << std::string(shown.begin(), shown.end());
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.ExitCode(), DWORD{0});
}

// Without a console, what the command line gets wrong or asks for is told in
// a box; OK ends the program.
TEST(Program, TellsAboutItsCommandLineInABox) {
    const struct {
        const wchar_t* arguments;
        const wchar_t* starts;
        DWORD exitCode;
    } cases[] = {
        {L"--version", L"plumdeck 1.0.0", 0},
        {L"--help", L"Usage: plumdeck.exe [PLAYER]", 0},
        {L"--bogus", L"plumdeck: unknown option '--bogus'", 2},
        {L"Z:\\no\\such\\player", L"plumdeck: Z:\\no\\such\\player: no such folder", 2},
        {L"one two", L"plumdeck: too many arguments", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::string(c.arguments, c.arguments + wcslen(c.arguments)));
        Started program(c.arguments);
        ASSERT_TRUE(program.Running());
        // Captions are compared whole, so the main window, "Plumdeck 1.0 beta", is not taken for
        // the box.
        HWND box = program.WindowCaptioned(L"Plumdeck", [](HWND) { return true; });
        ASSERT_NE(box, nullptr) << "no box";
        // The message box's text is its static control 0xFFFF.
        const std::wstring told = ControlText(GetDlgItem(box, 0xFFFF));
        // rfind from position 0 can match only at the start, so this is a prefix test and the rest
        // of the text is free to change.
        EXPECT_EQ(told.rfind(c.starts, 0), 0u) << std::string(told.begin(), told.end());
        // IDOK with a zero high word is what a click on the OK button sends.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(program.ExitCode(), c.exitCode);
    }
}

} // namespace
