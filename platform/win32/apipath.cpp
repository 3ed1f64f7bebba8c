// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/apipath.h"

#include "platform/pathsyntax.h"
#include "platform/utf8.h"
#include "platform/win32/winapi.h"

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

// "C:\x" qualifies, but "C:x" does not: it is relative to the current folder of that drive.
bool IsDriveAbsolute(std::wstring_view path) {
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

// "." and ".." are resolved by the system's path rules only, never behind the
// \\?\ prefix, so such a path goes through FullPath first.
bool HasDotParts(std::wstring_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(L'\\', start);
        if (end == std::wstring_view::npos) {
            end = path.size();
        }
        const std::wstring_view part = path.substr(start, end - start);
        if (part == L"." || part == L"..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

std::wstring Wide(std::string_view text) {
    const std::u16string units = utf8::ToUtf16(text);
    // wchar_t has 16 bits on Windows, so the units are copied one for one.
    return std::wstring(units.begin(), units.end());
}

std::string Narrow(std::wstring_view text) {
    return utf8::FromUtf16(std::u16string(text.begin(), text.end()));
}

std::wstring FullPath(const std::wstring& path) {
    const std::wstring full = FilledBy([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    });
    return full.empty() ? path : full;
}

std::wstring ApiPath(const std::string& path) {
    // Every '/' becomes a backslash first, because the tests below look for backslashes only and
    // nothing is converted behind the prefix.
    std::wstring wide = Wide(pathsyntax::Native(path));
    if (wide.starts_with(kLongPrefix)) {
        return wide;
    }
    // Without the backslash "E:" would mean the current folder on that drive.
    if (wide.size() == 2 && wide[1] == L':') {
        wide.push_back(L'\\');
    }
    const bool unc = wide.starts_with(L"\\\\");
    if ((!IsDriveAbsolute(wide) && !unc) || HasDotParts(wide)) {
        wide = FullPath(wide);
        // The full path may come back with the prefix already, which must not be added twice.
        if (wide.starts_with(kLongPrefix)) {
            return wide;
        }
    }
    // Tested again because FullPath may have turned a relative path into one on a share.
    // "\\server\share\a" loses its two backslashes and becomes "\\?\UNC\server\share\a".
    if (wide.starts_with(L"\\\\")) {
        return std::wstring(kLongUncPrefix) + wide.substr(2);
    }
    if (IsDriveAbsolute(wide)) {
        return std::wstring(kLongPrefix) + wide;
    }
    return wide;
}

std::wstring WithoutApiPrefix(std::wstring path) {
    // The share prefix is tested first because it begins with the plain one, which would leave
    // "UNC\server\share" behind.
    if (path.starts_with(kLongUncPrefix)) {
        return L"\\\\" + path.substr(kLongUncPrefix.size());
    }
    if (path.starts_with(kLongPrefix)) {
        return path.substr(kLongPrefix.size());
    }
    return path;
}
