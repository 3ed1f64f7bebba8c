// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/runprogram.h"

#include "platform/pathsyntax.h"
#include "platform/win32/apipath.h"
#include "platform/win32/winapi.h"
#include "tests/support/scratchdir.h"

#include <vector>

namespace {

// A program gets one command line; CommandLineToArgvW's rules split it
// again: quotes around each argument, backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three: two stand for the backslash, the third
        // escapes the quote. Before any other character the backslashes are written as they were.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
    // The TRUE marks the handle as inheritable; CreateProcessW passes on only handles marked so,
    // even when told to inherit.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// No test program waits longer for its child.
constexpr DWORD kDeadlineMs = 120000;

} // namespace

// exitCode keeps its default of -1 when the program does not start or outlasts the deadline; out
// and err still hold whatever was written by then.
ProgramResult RunProgram(const std::vector<std::string>& argv) {
    ScratchDir capture;
    const std::string outPath = capture / "out";
    const std::string errPath = capture / "err";
    ProgramResult result;
    std::wstring commandLine;
    for (const std::string& arg : argv) {
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(Wide(arg));
    }
    HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE out = Inheritable(ApiPath(outPath), GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = Inheritable(ApiPath(errPath), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets a mutable copy with its own
    // terminator.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    // Passed as the application name, this is not searched for on the PATH, so argv[0] has to
    // locate the program itself.
    const std::wstring program = Wide(argv.at(0));
    if (CreateProcessW(program.c_str(), writable.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        if (WaitForSingleObject(process.hProcess, kDeadlineMs) == WAIT_OBJECT_0) {
            DWORD code = 0;
            if (GetExitCodeProcess(process.hProcess, &code)) {
                result.exitCode = static_cast<int>(code);
            }
        } else {
            // TerminateProcess returns before the child is gone. The second wait lets it end and
            // release its output files before they are read.
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, kDeadlineMs);
        }
        CloseHandle(process.hProcess);
    }
    // These handles do not share delete access, so one left open would keep capture from removing
    // its files. Any that failed to open are skipped.
    for (HANDLE handle : {in, out, err}) {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    result.out = ReadFileBytes(outPath);
    result.err = ReadFileBytes(errPath);
    return result;
}

std::string CliPath() {
    return pathsyntax::Native(PLUMDECK_CLI_PATH);
}
