// SPDX-License-Identifier: GPL-3.0-or-later
// A library planted beside a program under a system library's name. Loaded,
// it leaves a mark: a file named as itself with ".loaded" added, beside it.
// It exports nothing, so a program that binds to it fails to start. It
// needs nothing but kernel32, so that it loads wherever it is put.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) {
        return TRUE;
    }
    constexpr wchar_t kMark[] = L".loaded";
    wchar_t path[MAX_PATH + sizeof kMark / sizeof kMark[0]];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return TRUE;
    }
    for (DWORD k = 0; k < sizeof kMark / sizeof kMark[0]; ++k) {
        path[length + k] = kMark[k];
    }
    const HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        CloseHandle(mark);
    }
    return TRUE;
}
