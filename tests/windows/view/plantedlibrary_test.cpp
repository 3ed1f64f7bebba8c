// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck.exe and plumdeck-cli.exe are started from the player, a drive
// anyone can write to. A library planted beside them under the name of a
// system library they load is never loaded, even with Wine told to prefer
// such a library to its own (WINEDLLOVERRIDES): each program still works,
// and the planted library leaves no mark. Wine is told so the way it reads
// in a process started from another: DllOverrides in the registry, for the
// program's name alone (each test's copies have names of their own, so that
// tests side by side leave each other alone).
#include "app/resource.h"
#include "tests/support/scratchdir.h"
#include "tests/windows/view/dialogdriver.h"
#include "tests/windows/view/startedprogram.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// Every system library the two programs load under Wine, found with
// WINEDEBUG=+loaddll, but for kernel32, kernelbase, ntdll and the C runtime
// (msvcrt): the loader maps those with the program's image, before any of
// its code runs, and on Windows takes them from the system's list of known
// libraries only. A planted copy of one of them is no library the program
// can keep out.
const wchar_t* const kLibraries[] = {
    L"actxprxy", L"advapi32", L"combase", L"comctl32", L"gdi32",  L"imm32",   L"msimg32",
    L"ole32",    L"oleaut32", L"rpcrt4",  L"sechost",  L"shcore", L"shell32", L"shlwapi",
    L"ucrtbase", L"user32",   L"uxtheme", L"version",  L"win32u", L"zlib1",
};

// Wine told to take library from beside the program named exe before its
// own, for as long as the object lives.
class PreferredBeside {
public:
    PreferredBeside(const std::wstring& exe, const std::wstring& library)
        : m_key(L"Software\\Wine\\AppDefaults\\" + exe) {
        const std::wstring value = L"native,builtin";
        m_set = RegSetKeyValueW(HKEY_CURRENT_USER, (m_key + L"\\DllOverrides").c_str(),
                                library.c_str(), REG_SZ, value.c_str(),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
                ERROR_SUCCESS;
    }
    ~PreferredBeside() { RegDeleteTreeW(HKEY_CURRENT_USER, m_key.c_str()); }
    PreferredBeside(const PreferredBeside&) = delete;
    PreferredBeside& operator=(const PreferredBeside&) = delete;

    bool Set() const { return m_set; }

private:
    std::wstring m_key;
    bool m_set = false;
};

class PlantedLibrary : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        player.Write("Music/a.mp3");
        planted = Wide(folder.Path()) + L"\\" + GetParam() + L".dll";
        ASSERT_TRUE(CopyFileW(Wide(PLUMDECK_PLANTED_PATH).c_str(), planted.c_str(), FALSE));
    }
    // A copy of the program beside the planted library, named for the test.
    std::wstring Beside(const char* program, const wchar_t* name) const {
        const std::wstring copy = Wide(folder.Path()) + L"\\" + name + L"-" + GetParam() + L".exe";
        return CopyFileW(Wide(program).c_str(), copy.c_str(), FALSE) ? copy : std::wstring();
    }
    bool Marked() const {
        return GetFileAttributesW((planted + L".loaded").c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    ScratchDir folder;
    ScratchDir player{ScratchDir::Layout::Player};
    std::wstring planted;
};

TEST_P(PlantedLibrary, IsNotLoadedByTheCommandLine) {
    const std::wstring program = Beside(PLUMDECK_CLI_PROGRAM_PATH, L"plumdeck-cli");
    ASSERT_FALSE(program.empty());
    const PreferredBeside preferred(program.substr(program.rfind(L'\\') + 1), GetParam());
    ASSERT_TRUE(preferred.Set());
    StartedProgram cli(program, L"list \"" + Wide(player.Path()) + L"\"", CREATE_NO_WINDOW);
    ASSERT_TRUE(cli.Running()) << GetLastError();
    EXPECT_EQ(cli.ExitCode(), DWORD{0});
    EXPECT_FALSE(Marked());
}

TEST_P(PlantedLibrary, IsNotLoadedByTheWindow) {
    const std::wstring program = Beside(PLUMDECK_PROGRAM_PATH, L"plumdeck");
    ASSERT_FALSE(program.empty());
    const PreferredBeside preferred(program.substr(program.rfind(L'\\') + 1), GetParam());
    ASSERT_TRUE(preferred.Set());
    StartedProgram window(program, L"\"" + Wide(player.Path()) + L"\"");
    ASSERT_TRUE(window.Running()) << GetLastError();
    // Listed and done: the window has drawn itself, with every library that
    // takes.
    const HWND shown = window.WindowCaptioned(L"Plumdeck 1.0 beta", [](HWND found) {
        return IsWindowVisible(GetDlgItem(found, IDC_RESTORE));
    });
    ASSERT_NE(shown, nullptr) << "the window did not come up";
    PostMessageW(shown, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(window.ExitCode(), DWORD{0});
    EXPECT_FALSE(Marked());
}

std::string LibraryName(const testing::TestParamInfo<const wchar_t*>& info) {
    std::string name;
    for (const wchar_t* c = info.param; *c != L'\0'; ++c) {
        name.push_back(static_cast<char>(*c));
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(SystemLibraries, PlantedLibrary, testing::ValuesIn(kLibraries),
                         LibraryName);

} // namespace
