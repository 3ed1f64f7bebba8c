// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of plumdeck.exe kept on the player (the folder mapped as removable
// drive R:) and started there as by a double-click: no command line, so the
// player's own plumdeck.conf is all that chooses its options.
#include "app/resource.h"
#include "tests/windows/scratchfolder.h"
#include "tests/windows/view/startedprogram.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// Starts a copy of the built program from the mapped drive once for each form of plumdeck.conf,
// and waits for a window whose log box lists the expected songs. Two empty files serve as songs:
// without the option only the .mp3 is listed, with it the .m4a as well. The cases share the drive,
// so each one first puts the conf into its own state, and a window that was found is closed before
// the next start.
const std::wstring kRoot = PLUMDECK_TEST_DRIVE_W L"\\";

TEST(OnThePlayer, TheWindowStartedThereWithoutArgumentsTakesThePlayersConf) {
    const std::string built = PLUMDECK_PROGRAM_PATH; // ASCII: the build folder
    const std::wstring copy = kRoot + L"plumdeck-onplayer.exe";
    // FALSE lets the copy replace one that is already there.
    ASSERT_TRUE(CopyFileW(std::wstring(built.begin(), built.end()).c_str(), copy.c_str(), FALSE))
        << GetLastError();
    const std::wstring mp3 = kRoot + L"a.mp3";
    const std::wstring m4a = kRoot + L"b.m4a";
    const std::wstring conf = kRoot + L"plumdeck.conf";
    ASSERT_TRUE(MakeFile(mp3, ""));
    ASSERT_TRUE(MakeFile(m4a, ""));
    const std::wstring onlyMp3 = mp3 + L"\r\n";
    const std::wstring both = onlyMp3 + m4a + L"\r\n";
    const struct {
        const char* what;
        // A view carries its length, so the UTF-16 case keeps its zero bytes; taken as a C string
        // it would end after the first letter.
        std::optional<std::string_view> conf; // none on the player
        std::wstring listed;
    } cases[] = {
        {"no plumdeck.conf", std::nullopt, onlyMp3},
        {"as Notepad saves it: UTF-8 mark, CR LF",
         "\xEF\xBB\xBF"
         "all-formats\r\n# this player\r\n",
         both},
        {"no line end after the option", "all-formats", both},
        {"as Windows PowerShell writes it: UTF-16 LE",
         "\xFF\xFE"
         "a\0l\0l\0-\0f\0o\0r\0m\0a\0t\0s\0\r\0\n\0"sv,
         both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.conf) {
            ASSERT_TRUE(MakeFile(conf, *c.conf));
        } else {
            // The result is not checked, as there may be no file to delete.
            DeleteFileW(conf.c_str());
        }
        StartedProgram program(copy, L"");
        ASSERT_TRUE(program.Running()) << GetLastError();
        // Lives outside the callback so that the failure message can tell what the box last held.
        std::wstring shown;
        HWND window = program.WindowCaptioned(L"Plumdeck 1.0 beta", [&](HWND found) {
            shown = ControlText(GetDlgItem(found, IDC_LOG));
            return IsWindowVisible(GetDlgItem(found, IDC_RESTORE)) && shown == c.listed;
        });
        EXPECT_NE(window, nullptr)
            << "no window listing " << std::string(c.listed.begin(), c.listed.end()) << ", but "
            << std::string(shown.begin(), shown.end());
        // A missing window fails its case but not the test, so the other cases and the deletions
        // below still run.
        if (window != nullptr) {
            PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            EXPECT_EQ(program.ExitCode(), DWORD{0});
        }
    }
    EXPECT_TRUE(DeleteFileW(conf.c_str()));
    EXPECT_TRUE(DeleteFileW(mp3.c_str()));
    EXPECT_TRUE(DeleteFileW(m4a.c_str()));
    // Windows does not delete the file of a running program, so this also shows that no copy is
    // still running.
    EXPECT_TRUE(DeleteFileW(copy.c_str()));
}

} // namespace
