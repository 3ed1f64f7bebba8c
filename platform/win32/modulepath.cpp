// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/modulepath.h"

#include "platform/win32/apipath.h"
#include "platform/win32/winapi.h"

std::string GetModulePath() {
    const std::wstring path = FilledBy(
        [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
    // A program started by a long path may be told it behind \\?\; its drive
    // still comes first.
    return Narrow(WithoutApiPrefix(path));
}

std::string CanonicalPath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::wstring wide = WithoutApiPrefix(ApiPath(path));
    // A drive's top folder is its letter and colon, which the joins then
    // follow with one separator ("E:" + "\" + "Music").
    while (wide.size() > 1 && wide.back() == L'\\' && !(wide.size() == 3 && wide[1] == L':')) {
        wide.pop_back();
    }
    if (wide.size() == 3 && wide[1] == L':') {
        wide.pop_back();
    }
    return Narrow(wide);
}
