// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rootpin.h"

#include "platform/win32/apipath.h"
#include "platform/win32/pinnedfolder.h"
#include "platform/win32/winapi.h"

namespace {

// Open for its identity only. Without FILE_SHARE_DELETE nobody can rename or
// remove the folder while the pin holds it.
HANDLE OpenFolder(const std::string& root, DWORD share) {
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS; without it every pin would
    // fail.
    return CreateFileW(ApiPath(root).c_str(), FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Fills volume and index only on success; on false they keep their earlier values. Anything that
// is not a folder counts as a failure.
bool Identify(HANDLE folder, std::uint32_t& volume, std::uint64_t& index) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (folder == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(folder, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    volume = info.dwVolumeSerialNumber;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 2
    // give 0x100000002.
    index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return true;
}

} // namespace

// Does not throw when the root cannot be opened or is no folder: the pin then holds
// INVALID_HANDLE_VALUE, and StillInPlace answers false.
RootPin::RootPin(const std::string& root) : m_root(root), m_handle(std::make_unique<Handle>()) {
    HANDLE folder = OpenFolder(root, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!Identify(folder, m_handle->volume, m_handle->index)) {
        if (folder != INVALID_HANDLE_VALUE) {
            CloseHandle(folder);
        }
        folder = INVALID_HANDLE_VALUE;
    }
    m_handle->handle = folder;
}

RootPin::~RootPin() {
    if (m_handle->handle != INVALID_HANDLE_VALUE) {
        CloseHandle(m_handle->handle);
    }
}

bool RootPin::StillInPlace() const {
    std::uint32_t pinnedVolume = 0;
    std::uint64_t pinnedIndex = 0;
    if (m_handle->handle == INVALID_HANDLE_VALUE ||
        !Identify(m_handle->handle, pinnedVolume, pinnedIndex)) {
        return false;
    }
    // Opened afresh by name, to see what the path leads to now. Sharing delete keeps this brief
    // look from blocking a rename itself.
    HANDLE named = OpenFolder(m_root, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    // Identify comes first, so the zeros above are never compared. The named folder must match
    // both what the held handle reports now and what was recorded at pinning.
    const bool same = Identify(named, volume, index) && volume == pinnedVolume &&
                      index == pinnedIndex && volume == m_handle->volume &&
                      index == m_handle->index;
    if (named != INVALID_HANDLE_VALUE) {
        CloseHandle(named);
    }
    return same;
}
