// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/view/startedprogram.h"

#include "tests/windows/view/dialogdriver.h"

namespace {

// Starts a program as a child process, finds its windows from outside and either collects its exit
// code or ends it. The process handle is the state the methods share: it is null when the start
// failed and again once ExitCode has collected the code, and the destructor terminates whatever is
// still held. The process id, kept from the start, tells this program's windows from others with
// the same caption.
struct FoundWindow {
    DWORD process;
    std::wstring caption;
    HWND window = nullptr;
};

BOOL CALLBACK TakeTheProgramsWindow(HWND window, LPARAM found) {
    auto* wanted = reinterpret_cast<FoundWindow*>(found);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == wanted->process && IsWindowVisible(window) &&
        WindowText(window) == wanted->caption) {
        wanted->window = window;
        // FALSE stops the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

} // namespace

StartedProgram::StartedProgram(const std::wstring& program, const std::wstring& arguments,
                               DWORD flags) {
    // CreateProcessW may write into its command line, so it gets a string of its own. The quotes
    // keep a path with spaces as one argument.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                       nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        m_process = started.hProcess;
        m_id = started.dwProcessId;
    }
}

StartedProgram::~StartedProgram() {
    if (m_process != nullptr) {
        TerminateProcess(m_process, 1);
        CloseHandle(m_process);
    }
}

HWND StartedProgram::WindowCaptioned(const std::wstring& caption,
                                     const std::function<bool(HWND)>& ready) {
    FoundWindow found{m_id, caption};
    // A window that came but never got ready is no window asked for.
    const bool came = PumpUntil(nullptr, [&] {
        EnumWindows(TakeTheProgramsWindow, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr && ready(found.window);
    });
    return came ? found.window : nullptr;
}

std::optional<DWORD> StartedProgram::ExitCode() {
    if (WaitForSingleObject(m_process, kPumpTimeoutMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    CloseHandle(m_process);
    // Null keeps the destructor off a closed handle; a second call then fails its wait and returns
    // nullopt.
    m_process = nullptr;
    return code;
}

std::wstring ControlText(HWND control) {
    const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT counts the terminating null in the buffer size but not in its result: "abc" needs
    // 4 and returns 3.
    std::wstring text(length + 1, L'\0');
    const auto got = static_cast<std::size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(got);
    return text;
}
