// SPDX-License-Identifier: GPL-3.0-or-later
// desktopkeeper.exe [--stop]: keeps Wine's desktop up between the window
// tests. Wine ends its desktop process a second after the last program that
// used the desktop, and ctest waits for that process (it holds the test's
// output) after every window test. While this program runs, the desktop
// stays. It ends when asked (--stop), with the wineserver, or after ten
// minutes at the latest.
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kStopEvent[] = L"Local\\PlumdeckTestDesktopKeeperStop";
constexpr DWORD kLongestMs = 10 * 60 * 1000;

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"--stop") == 0) {
        HANDLE stop = OpenEventW(EVENT_MODIFY_STATE, FALSE, kStopEvent);
        if (stop == nullptr) {
            return 0; // not running
        }
        SetEvent(stop);
        CloseHandle(stop);
        return 0;
    }
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, kStopEvent);
    if (stop == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        return 0; // one keeper is enough
    }
    // Using the desktop makes this program one of its users.
    if (GetDesktopWindow() == nullptr) {
        return 1;
    }
    WaitForSingleObject(stop, kLongestMs);
    CloseHandle(stop);
    return 0;
}
