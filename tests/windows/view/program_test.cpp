// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck.exe itself: started on a player, it opens its window, lists the
// player, and ends with the close box.
#include "app/resource.h"
#include "tests/support/scratchdir.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 20000;

std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

struct FoundWindow {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK TakeTheProgramsDialog(HWND window, LPARAM found) {
    auto* wanted = reinterpret_cast<FoundWindow*>(found);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == wanted->process && WindowText(window) == L"Plumdeck 1.0 beta") {
        wanted->window = window;
        return FALSE;
    }
    return TRUE;
}

// Another process's text, through the system's copy of it.
std::wstring ControlText(HWND control) {
    const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto got = static_cast<std::size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(got);
    return text;
}

TEST(Program, ListsThePlayerItIsGivenAndEndsWithTheCloseBox) {
    ScratchDir player;
    player.Write("Music/b.mp3");
    player.Write("Music/a.mp3");
    const std::wstring program = Wide(PLUMDECK_PROGRAM_PATH);
    std::wstring commandLine = L"\"" + program + L"\" \"" + Wide(player.Path()) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &started))
        << GetLastError();
    CloseHandle(started.hThread);

    const std::wstring listed =
        Wide(player / "Music/a.mp3") + L"\r\n" + Wide(player / "Music/b.mp3") + L"\r\n";
    FoundWindow found{started.dwProcessId};
    const bool shown = PumpUntil(
        nullptr,
        [&] {
            if (found.window == nullptr) {
                EnumWindows(TakeTheProgramsDialog, reinterpret_cast<LPARAM>(&found));
            }
            return found.window != nullptr &&
                   ControlText(GetDlgItem(found.window, IDC_LOG)) == listed;
        },
        kTimeoutMs);
    EXPECT_TRUE(shown) << "the window with the listing did not come up";
    if (found.window != nullptr) {
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(found.window, IDC_RESTORE)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(found.window, IDC_CLOSE)));
        PostMessageW(found.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (WaitForSingleObject(started.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 1);
        ADD_FAILURE() << "plumdeck.exe did not end";
    }
    DWORD code = 1;
    GetExitCodeProcess(started.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(started.hProcess);
}

} // namespace
