// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/guardfiles.h"

#include <windows.h>

#include <algorithm>

namespace {

// Converts paths between UTF-8 and the wide form the Windows calls take, and makes, checks and
// lists folders. Both converters call the system twice, first for the size and then to fill the
// string, and return early on empty text because a zero length is an error there. What
// FromUnixPath returns can go straight to MakeFolder, Exists or Names.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

} // namespace

std::string PlainPath(const std::wstring& apiPath) {
    const std::wstring prefix = L"\\\\?\\";
    return Utf8(apiPath.starts_with(prefix) ? apiPath.substr(prefix.size()) : apiPath);
}

std::wstring FromUnixPath(const std::string& unixPath) {
    std::wstring path = L"\\\\?\\Z:" + FromUtf8(unixPath);
    // Windows does not turn slashes round behind this prefix, so it is done here, past its 4
    // characters: "/tmp/b/x" becomes \\?\Z:\tmp\b\x.
    std::replace(path.begin() + 4, path.end(), L'/', L'\\');
    return path;
}

bool MakeFolder(const std::wstring& path) {
    // A name already taken counts as success, whether by a folder or a file.
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool Exists(const std::wstring& path) {
    // Looks at a link itself, not at its target.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> Names(const std::wstring& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = folder + L"\\*";
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        // A folder that cannot be listed gives the same empty result as an empty one.
        return names;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(Utf8(name));
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}
