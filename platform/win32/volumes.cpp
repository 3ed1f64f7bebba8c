// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/volumes.h"

#include "platform/pathsyntax.h"
#include "platform/win32/apipath.h"
#include "platform/win32/volumenames.h"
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

// "E:\" when folder is the top folder of drive E (in any spelling: "E:",
// "e:\", "\\?\E:\"), otherwise empty. A folder below a drive's top is
// never the top of a file system here: a volume mounted on a folder is left
// to its own drive letter.
std::wstring DriveRootOf(const std::string& folder) {
    const std::wstring path = WithoutApiPrefix(ApiPath(folder));
    if (path.size() != 3 || path[1] != L':' || path[2] != L'\\') {
        return {};
    }
    const wchar_t letter = static_cast<wchar_t>(std::towupper(path[0]));
    if (letter < L'A' || letter > L'Z') {
        return {};
    }
    return {letter, L':', L'\\'};
}

// The file system's own name for itself: "FAT32", "exFAT", "NTFS".
std::wstring FileSystemName(const std::wstring& root) {
    wchar_t name[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name,
                               MAX_PATH + 1)) {
        return {};
    }
    return name;
}

// The device behind a drive letter, "\Device\HarddiskVolume3".
std::wstring DeviceOf(const std::wstring& root) {
    const wchar_t drive[] = {root[0], L':', L'\0'};
    wchar_t device[MAX_PATH + 1] = {};
    if (QueryDosDeviceW(drive, device, MAX_PATH + 1) == 0) {
        return {};
    }
    return device;
}

// The partition the firmware starts the system from (the EFI system
// partition, or the boot partition of a BIOS system), as Windows recorded it
// at installation.
std::wstring SystemPartitionDevice() {
    wchar_t device[MAX_PATH + 1] = {};
    DWORD size = sizeof(device);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\Setup", L"SystemPartition", RRF_RT_REG_SZ,
                     nullptr, device, &size) != ERROR_SUCCESS) {
        return {};
    }
    return device;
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

VolumeTop DescribeVolumeTop(const std::string& folder) {
    VolumeTop top;
    const std::wstring root = DriveRootOf(folder);
    if (root.empty()) {
        return top;
    }
    const QuietDriveErrors quiet;
    const UINT type = GetDriveTypeW(root.c_str());
    if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR ||
        IsSystemVolume(std::string{static_cast<char>(root[0]), ':'})) {
        return top;
    }
    top.isTop = true;
    top.fatFamily = IsFatFamilyName(FileSystemName(root));
    top.systemBoot = IsSameDevice(DeviceOf(root), SystemPartitionDevice());
    return top;
}
