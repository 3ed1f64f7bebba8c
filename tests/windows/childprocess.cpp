// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/childprocess.h"

#include <windows.h>

#include <vector>

// Starts another program and collects its exit code, and finds the running program's own path.
// Both helpers report failure by value: an empty optional or an empty string.
std::optional<unsigned long> RunAndWait(const std::wstring& program, const std::wstring& arguments,
                                        unsigned long timeoutMs) {
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    // CreateProcessW may write into its command line, so it gets a mutable, null-terminated copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    std::optional<unsigned long> result;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) {
            result = code;
        }
    } else {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process is gone, so this second wait gives it time
        // to end.
        WaitForSingleObject(process.hProcess, timeoutMs);
    }
    CloseHandle(process.hProcess);
    return result;
}

std::wstring OwnModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A cut-off path returns the full buffer size, so only a smaller length is complete;
        // otherwise 260 characters become 520, and so on.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
