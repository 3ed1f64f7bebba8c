// SPDX-License-Identifier: GPL-3.0-or-later
// The wide-API basics the Windows port stands on, checked in the same Wine
// prefix its tests use: names beyond the ANSI code page, paths beyond
// MAX_PATH, the module path, crash exit codes and a headless dialog.
#include "tests/windows/childmodes.h"
#include "tests/windows/childprocess.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kChildTimeoutMs = 30000;

std::string ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<cannot open>";
    }
    std::string text(4096, '\0');
    DWORD read = 0;
    if (!ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) {
        read = 0;
    }
    CloseHandle(file);
    text.resize(read);
    return text;
}

// The names in a folder as FindFirstFileExW lists them, dots left out.
std::set<std::wstring> ListFolder(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = folder + L"\\*";
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") {
            names.insert(name);
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

TEST(WideNames, NamesBeyondTheAnsiCodePageRoundTrip) {
    const std::vector<std::wstring> names = {
        L"\u03A9\u03BC\u03AD\u03B3\u03B1.mp3",         // Greek
        L"\u65E5\u672C\u8A9E\u306E\u6B4C.mp3",         // Japanese
        L"\U0001F600 beyond the BMP.mp3",              // a surrogate pair
        L"\u00C4rger \u00DF \u0130stanbul.mp3",        // Latin with dotted capital I
        L"\u0416\u0443\u043A \u2014 \u0161\u010D.mp3", // Cyrillic, a dash, Czech
    };
    ScratchFolder scratch;
    for (const auto& name : names) {
        const std::wstring path = scratch.Path() + L"\\" + name;
        ASSERT_TRUE(MakeFile(path, "song")) << "error " << GetLastError();
        EXPECT_EQ(ReadWholeFile(path), "song");
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(ListFolder(scratch.Path()), std::set<std::wstring>(names.begin(), names.end()));
}

TEST(WideNames, TheAnsiApiCannotNameThem) {
    // Why the port uses the wide API only: the ANSI listing replaces the
    // characters it cannot represent, and the name it gives opens nothing.
    ScratchFolder scratch;
    const std::wstring name = std::wstring(kUnicodeArgument) + L".mp3";
    ASSERT_TRUE(MakeFile(scratch.Path() + L"\\" + name, "x"));
    const std::wstring folder = scratch.Path().substr(4); // without \\?\, ASCII
    const std::string ansiFolder(folder.begin(), folder.end());
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((ansiFolder + "\\*.mp3").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    const std::string ansiName = entry.cFileName;
    EXPECT_NE(ansiName.find('?'), std::string::npos) << ansiName;
    EXPECT_EQ(GetFileAttributesA((ansiFolder + "\\" + ansiName).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ListFolder(scratch.Path()), std::set<std::wstring>{name});
}

TEST(LongPaths, ExtendedPathsGoBeyondMaxPath) {
    ScratchFolder scratch;
    std::wstring folder = scratch.Path();
    const std::wstring part(60, L'd');
    for (int level = 0; level < 6; ++level) {
        folder += L"\\" + part + std::to_wstring(level);
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << "level " << level;
    }
    const std::wstring file = folder + L"\\\u00E9t\u00E9.mp3";
    ASSERT_GT(file.size(), std::size_t{MAX_PATH});
    ASSERT_TRUE(MakeFile(file, "deep")) << "error " << GetLastError();
    EXPECT_EQ(ReadWholeFile(file), "deep");
    EXPECT_EQ(ListFolder(folder), std::set<std::wstring>{L"\u00E9t\u00E9.mp3"});
    EXPECT_TRUE(DeleteFileW(file.c_str()));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ModulePath, NamesTheRunningProgramOnADrive) {
    const std::wstring path = OwnModulePath();
    ASSERT_GE(path.size(), 4u);
    EXPECT_TRUE(iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\') << path.size();
    const std::wstring suffix = L"\\" PLUMDECK_TEST_PROGRAM_NAME;
    ASSERT_GT(path.size(), suffix.size());
    EXPECT_EQ(path.substr(path.size() - suffix.size()), suffix);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ChildProcess, ACrashEndsWithTheAccessViolationCode) {
    // Wine's crash debugger would otherwise end the child with 0 now and then.
    for (int run = 0; run < 3; ++run) {
        const auto code = RunAndWait(OwnModulePath(), L"--child-crash", kChildTimeoutMs);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, static_cast<unsigned long>(EXCEPTION_ACCESS_VIOLATION)) << run;
    }
}

TEST(ChildProcess, UnicodeArgumentsArriveWhole) {
    const std::wstring arguments =
        std::wstring(L"--child-expect-argument \"") + kUnicodeArgument + L"\"";
    EXPECT_EQ(RunAndWait(OwnModulePath(), arguments, kChildTimeoutMs), 0ul);
    EXPECT_EQ(RunAndWait(OwnModulePath(), L"--child-expect-argument other", kChildTimeoutMs), 1ul);
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// An empty dialog template in memory: 8 pt "MS Sans Serif", no controls.
std::vector<WORD> EmptyDialogTemplate() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
    dialog->style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog->cx = 300;
    dialog->cy = 200;
    words.push_back(0); // no menu
    words.push_back(0); // the standard dialog class
    words.push_back(0); // no caption
    words.push_back(8); // point size, then the face name
    for (const wchar_t* c = L"MS Sans Serif"; *c != L'\0'; ++c) {
        words.push_back(static_cast<WORD>(*c));
    }
    words.push_back(0);
    return words;
}

TEST(Dialog, RunsHeadlessWithWinesOwnFonts) {
    const std::vector<WORD> words = EmptyDialogTemplate();
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                             nullptr, QuietDialogProc, 0);
    ASSERT_NE(dialog, nullptr) << "error " << GetLastError();
    // 4 x 8 dialog units are one base unit each way. Without the fonts of
    // fonts-wine in the prefix this comes out 6 x 12.
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    EXPECT_EQ(units.right, 6);
    EXPECT_EQ(units.bottom, 13);
    EXPECT_TRUE(DestroyWindow(dialog));
}

} // namespace
