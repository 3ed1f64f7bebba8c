// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/volumes.h"

#include "platform/pathsyntax.h"
#include "platform/win32/winapi.h"

#include <cwctype>

namespace {

// No "insert a disk" box for an empty card reader or floppy drive.
class QuietDriveErrors final {
public:
    QuietDriveErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &m_old); }
    ~QuietDriveErrors() { SetThreadErrorMode(m_old, nullptr); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    DWORD m_old = 0;
};

wchar_t WindowsDriveLetter() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH + 1);
    if (length < 2 || length > MAX_PATH || folder[1] != L':') {
        return L'\0';
    }
    return static_cast<wchar_t>(std::towupper(folder[0]));
}

} // namespace

std::string TopFolderOf(const std::string& path) {
    // The device root: everything before the first backslash, "E:" for a
    // program anywhere on drive E.
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (pathsyntax::IsSeparator(path[k])) {
            return path.substr(0, k);
        }
    }
    return {};
}

std::vector<std::string> CandidatePlayerRoots() {
    std::vector<std::string> roots;
    const QuietDriveErrors quiet;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if (!(drives & (DWORD{1} << letter))) {
            continue;
        }
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + letter), L':', L'\\', L'\0'};
        // An empty card reader is removable too, but holds no player.
        if (GetDriveTypeW(root) == DRIVE_REMOVABLE &&
            GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0)) {
            roots.push_back({static_cast<char>('A' + letter), ':'});
        }
    }
    return roots;
}

bool IsSystemVolume(const std::string& top) {
    if (top.empty()) {
        return false;
    }
    const char first = top[0];
    if (first == 'c' || first == 'C') {
        return true;
    }
    const wchar_t windows = WindowsDriveLetter();
    return windows != L'\0' && top.size() >= 2 && top[1] == ':' &&
           static_cast<wchar_t>(std::towupper(static_cast<unsigned char>(first))) == windows;
}
