// SPDX-License-Identifier: GPL-3.0-or-later
// The scratch folder on Windows, through the wide API. It lies below
// PLUMDECK_TEST_TMPDIR when that is set (the Wine wrapper points it off drive
// C, which the program refuses as a player), else in the user's temporary
// folder.
#include "tests/support/scratchdir.h"

#include "tests/support/win32/removetree.h"

#include "platform/pathsyntax.h"
#include "platform/win32/apipath.h"
#include "platform/win32/winapi.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace {

// Counts across all scratch folders of the process, so two made at once on different threads still
// get different names.
std::atomic<unsigned> g_counter{0};

std::string TempBase() {
    // A variable that is set but empty counts as not set.
    if (const char* base = std::getenv("PLUMDECK_TEST_TMPDIR"); base != nullptr && *base != '\0') {
        return base;
    }
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // On success the length leaves out the terminator; a larger value is the size needed, and the
    // buffer then holds no path.
    if (length == 0 || length > MAX_PATH) {
        throw std::runtime_error("GetTempPathW failed");
    }
    return Narrow(std::wstring(buffer, length));
}

// CreateDirectoryW makes one level at a time, so each parent is created in turn. Results are
// ignored because levels that exist already fail too; a real failure shows when the caller next
// creates something there.
void MakeFolders(const std::string& path) {
    const std::wstring api = ApiPath(path);
    // Every level after the \\?\X:\ part.
    for (std::size_t k = api.find(L'\\', 7); k != std::wstring::npos; k = api.find(L'\\', k + 1)) {
        CreateDirectoryW(api.substr(0, k).c_str(), nullptr);
    }
    CreateDirectoryW(api.c_str(), nullptr);
}

// Cuts before the last separator: D:\a\b gives D:\a, and a path without a separator gives an empty
// string.
std::string ParentOf(const std::string& path) {
    std::size_t k = path.size();
    while (k > 0 && !pathsyntax::IsSeparator(path[k - 1])) {
        --k;
    }
    return k == 0 ? std::string() : path.substr(0, k - 1);
}

} // namespace

// The medium is ignored here: nothing is mounted, so OnTmpfs() stays false.
ScratchDir::ScratchDir(Medium) {
    std::string base = TempBase();
    // GetTempPathW ends its path with a backslash, and the name added below brings its own.
    if (!base.empty() && pathsyntax::IsSeparator(base.back())) {
        base.pop_back();
    }
    MakeFolders(base);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = base + "\\plumdeck-test-" + std::to_string(GetCurrentProcessId()) +
                                "-" + std::to_string(g_counter++);
        if (CreateDirectoryW(ApiPath(candidate).c_str(), nullptr)) {
            m_path = std::move(candidate);
            return;
        }
        // Only a name already taken, perhaps left by an earlier process with the same id, is worth
        // another number. Other errors go straight to the throw.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    throw std::runtime_error("cannot create a scratch folder below " + base);
}

ScratchDir::ScratchDir(Layout layout, Medium medium) : ScratchDir(medium) {
    if (layout == Layout::Player) {
        MakeFolder("iPod_Control");
    }
}

ScratchDir::~ScratchDir() {
    // m_path is set only once the folder was created, and a constructor that throws before that
    // never gets here, so nothing else is removed.
    RemoveTree(ApiPath(m_path));
}

void ScratchDir::Write(const std::string& relative, const std::string& content) const {
    const std::string path = *this / relative;
    MakeFolders(ParentOf(path));
    HANDLE file = CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot write " + path);
    }
    DWORD written = 0;
    // Empty content needs no write, since CREATE_ALWAYS has already made or emptied the file. A
    // short write counts as a failure.
    const bool ok =
        content.empty() ||
        (WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
         written == content.size());
    // Closed before the check, so that the throw does not leak the handle.
    CloseHandle(file);
    if (!ok) {
        throw std::runtime_error("cannot write " + path);
    }
}

void ScratchDir::MakeFolder(const std::string& relative) const {
    MakeFolders(*this / relative);
}

// Sharing all access lets this read a file that another handle still has open for writing. A file
// that cannot be opened gives an empty string.
std::string ReadFileBytes(const std::string& path) {
    HANDLE file = CreateFileW(ApiPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    // A successful read of zero bytes marks the end. A failed read also ends the loop, and the
    // bytes read so far are returned.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

bool PathExists(const std::string& path) {
    // This asks about the name itself, so a link whose target is gone still exists.
    return GetFileAttributesW(ApiPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    std::wstring pattern = ApiPath(path);
    // Leaves exactly one backslash before the star, also for a path that ends in a separator.
    while (pattern.back() == L'\\') {
        pattern.pop_back();
    }
    pattern += L"\\*";
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    // A folder that cannot be opened gives an empty list.
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(Narrow(name));
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    // The search returns names in the file system's own order; sorting lets tests compare lists
    // directly.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRoot() {
    // The private mounts this answer stands for do not exist here, so it is fixed.
    return false;
}

std::string SystemTopFolder() {
    return "C:\\";
}
