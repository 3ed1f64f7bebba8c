// SPDX-License-Identifier: GPL-3.0-or-later
// Text for a person: on a console as UTF-16 through WriteConsoleW, so every
// character shows whatever the code page; redirected, the UTF-8 bytes.
#include "platform/terminal.h"
#include "platform/textout.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace {

// A console of this process's own, and a screen buffer on it to read back.
class OwnConsole {
public:
    OwnConsole() {
        FreeConsole();
        if (!AllocConsole()) {
            return;
        }
        m_buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                             CONSOLE_TEXTMODE_BUFFER, nullptr);
        if (m_buffer == INVALID_HANDLE_VALUE) {
            return;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(m_buffer), _O_WRONLY);
        m_stream = fd < 0 ? nullptr : _fdopen(fd, "w");
    }
    ~OwnConsole() {
        if (m_stream != nullptr) {
            std::fclose(m_stream); // closes the buffer's handle too
        }
        FreeConsole();
    }
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;

    std::FILE* Stream() const { return m_stream; }
    void* Buffer() const { return m_buffer; }

    std::wstring FirstRow(std::size_t count) const {
        std::wstring text(count, L'\0');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(m_buffer, text.data(), static_cast<DWORD>(count), COORD{0, 0},
                                    &read);
        text.resize(read);
        return text;
    }

private:
    HANDLE m_buffer = INVALID_HANDLE_VALUE;
    std::FILE* m_stream = nullptr;
};

TEST(ConsoleOutput, AConsoleShowsEveryCharacterAsUtf16) {
    OwnConsole console;
    ASSERT_NE(console.Stream(), nullptr) << "no console: error " << GetLastError();
    EXPECT_TRUE(IsTerminal(console.Stream()));
    // Greek, CJK, a pair beyond the BMP: no ANSI code page holds them all.
    WriteText(console.Stream(), "\xCE\xA9\xE6\x97\xA5\xF0\x9F\x98\x80!");
    EXPECT_EQ(console.FirstRow(5), L"\u03A9\u65E5\U0001F600!");
}

// plumdeck-cli with its stderr on the console: the line that names the
// argument it refuses shows the argument's Escape as the listing shows one,
// never as the start of a command to the console.
TEST(ConsoleOutput, AnArgumentInAMessageShowsItsControlCharactersEscaped) {
    OwnConsole console;
    ASSERT_NE(console.Stream(), nullptr) << "no console: error " << GetLastError();
    HANDLE inherited = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), console.Buffer(), GetCurrentProcess(),
                                &inherited, 0, TRUE, DUPLICATE_SAME_ACCESS));
    const std::string cli = CliPath(); // ASCII: the build folder
    const std::wstring program(cli.begin(), cli.end());
    std::wstring commandLine = L"\"" + program + L"\" list --bad\x1b[1m";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = inherited;
    startup.hStdError = inherited;
    PROCESS_INFORMATION started{};
    const BOOL ran = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                    nullptr, nullptr, &startup, &started);
    CloseHandle(inherited);
    ASSERT_TRUE(ran) << GetLastError();
    CloseHandle(started.hThread);
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    EXPECT_EQ(code, 2u);
    const std::wstring shown = L"plumdeck-cli: unrecognized option '--bad\\x1b[1m'";
    EXPECT_EQ(console.FirstRow(shown.size()), shown);
}

TEST(ConsoleOutput, RedirectedOutputIsTheUtf8Bytes) {
    ScratchDir dir;
    std::FILE* file = std::fopen((dir / "out").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(IsTerminal(file));
    const std::string text = "E:\\Music\\\xCE\xA9 \xF0\x9F\x98\x80.mp3\n";
    WriteText(file, text);
    std::fclose(file);
    EXPECT_EQ(ReadFileBytes(dir / "out"), text);
}

} // namespace
