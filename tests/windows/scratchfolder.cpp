// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/scratchfolder.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace {

// Shared by every ScratchFolder of the process; atomic, so two threads never draw the same number.
std::atomic<unsigned> g_counter{0};

std::wstring TempRoot() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // When the buffer is too small, GetTempPathW returns the size it needs, so a length above
    // MAX_PATH means the buffer was not filled.
    if (length == 0 || length > MAX_PATH) {
        throw std::runtime_error("GetTempPathW failed");
    }
    std::wstring root(buffer, length);
    if (root.back() != L'\\') {
        root.push_back(L'\\');
    }
    return L"\\\\?\\" + root;
}

} // namespace

ScratchFolder::ScratchFolder() {
    const std::wstring root = TempRoot();
    // A name already taken moves on to the next number, such as plumdeck-812-0 and then
    // plumdeck-812-1 in process 812. Any other error ends the loop, as a new name would not help.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring candidate = root + L"plumdeck-" + std::to_wstring(GetCurrentProcessId()) +
                                 L"-" + std::to_wstring(g_counter++);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            m_path = std::move(candidate);
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw std::runtime_error("cannot create a scratch folder");
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(m_path);
}

bool MakeFile(const std::wstring& path, std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        bytes.empty() ||
        (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size());
    // CloseHandle stands first so that the file is closed even when the write failed.
    return CloseHandle(file) && ok;
}
