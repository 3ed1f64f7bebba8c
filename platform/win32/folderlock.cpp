// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderlock.h"

#include "platform/win32/handlepath.h"
#include "platform/win32/heldfolder.h"
#include "platform/win32/winapi.h"

#include <algorithm>
#include <thread>

namespace {

// Windows locks byte ranges of files, not folders, so the lock lies on a
// file of its own in the folder. It stays there between restores: removing
// it while another restore waits on it would let a third one lock a new
// file of the same name at the same time. The leading dot and the hidden
// attribute keep it out of sight on every system; the name is none of our
// temporary files' pattern, so the stale-file sweep never takes it.
constexpr wchar_t kLockName[] = L".plumdeck-lock";

enum class Attempt { Taken, Busy, Failed };

Attempt TryLock(void* file) {
    OVERLAPPED at{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        return Attempt::Taken;
    }
    return GetLastError() == ERROR_LOCK_VIOLATION ? Attempt::Busy : Attempt::Failed;
}

// The lock file in the held folder, made when missing, or nothing when the
// name is taken by a folder or a link. Read access is all a lock needs, so a
// lock file already on a read-only medium still serves.
OwnedHandle OpenLockFile(const HeldFolder& folder) {
    const std::wstring path = folder.path + L'\\' + kLockName;
    OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                     CloseHandle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        !IsEntryOf(folder.handle.Get(), file.Get(), kLockName)) {
        return {};
    }
    return file;
}

} // namespace

// The folder stays held with the lock, so that it cannot be renamed or
// replaced while a restore works in it.
struct FolderLock::Handle {
    HeldFolder folder;
    OwnedHandle file;
};

FolderLock::FolderLock(const RootPin& player, const std::string& folder)
    : m_handle(std::make_unique<Handle>()) {
    m_handle->folder = HoldFolderBelow(player, folder);
    if (!m_handle->folder.handle.Valid()) {
        return;
    }
    m_handle->file = OpenLockFile(m_handle->folder);
    if (!m_handle->file.Valid()) {
        return;
    }
    switch (TryLock(m_handle->file.Get())) {
    case Attempt::Taken:
        m_state = State::Held;
        break;
    case Attempt::Busy:
        m_state = State::Busy;
        break;
    case Attempt::Failed:
        // A file system without byte-range locks: nothing to wait for.
        break;
    }
}

FolderLock::~FolderLock() {
    // Closing the handle lets go of the lock too, but only when the system
    // gets round to it; the next restore should not have to wait for that.
    if (m_state == State::Held) {
        OVERLAPPED at{};
        UnlockFileEx(m_handle->file.Get(), 0, 1, 0, &at);
    }
}

bool FolderLock::Wait(std::chrono::milliseconds limit) {
    if (m_state != State::Busy) {
        return m_state == State::Held;
    }
    // Asked again and again, soon at first and then every tenth of a second,
    // as on Linux: a restore takes a fraction of a second to a few seconds.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause(2);
    for (;;) {
        switch (TryLock(m_handle->file.Get())) {
        case Attempt::Taken:
            m_state = State::Held;
            return true;
        case Attempt::Failed:
            m_state = State::Unlocked;
            return false;
        case Attempt::Busy:
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}
