// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// A running program (plumdeck.exe, plumdeck-cli.exe or a copy of one),
// ended at the latest when the object goes.
class StartedProgram {
public:
    // program: its path; arguments: the command line after its quoted path;
    // flags: CreateProcessW's (CREATE_NO_WINDOW for a console program).
    StartedProgram(const std::wstring& program, const std::wstring& arguments, DWORD flags = 0);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Running() const { return m_process != nullptr; }
    // Its visible window of that caption, waited for until ready(window)
    // holds; null when it did not come.
    HWND WindowCaptioned(const std::wstring& caption, const std::function<bool(HWND)>& ready);
    // Its exit status, waited for; nothing when it did not end.
    std::optional<DWORD> ExitCode();

private:
    HANDLE m_process = nullptr;
    DWORD m_id = 0;
};

// Another process's text, through the system's copy of it.
std::wstring ControlText(HWND control);
