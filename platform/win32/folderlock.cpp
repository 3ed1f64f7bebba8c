// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderlock.h"

#include "platform/win32/handlepath.h"
#include "platform/win32/heldfolder.h"
#include "platform/win32/winapi.h"

namespace {

// Windows locks byte ranges of files, not folders, so the lock lies on a
// file of its own in the folder, hidden, and removed by the restore that held
// it last. The name is none of our temporary files' pattern, so the sweep of
// stale files never takes it.
constexpr wchar_t kLockName[] = L".plumdeck-lock";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

enum class Attempt { Taken, Busy, Failed };

bool SameFile(void* a, void* b) {
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION two{};
    return GetFileInformationByHandle(a, &one) && GetFileInformationByHandle(b, &two) &&
           one.dwVolumeSerialNumber == two.dwVolumeSerialNumber &&
           one.nFileIndexHigh == two.nFileIndexHigh && one.nFileIndexLow == two.nFileIndexLow;
}

OwnedHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
    return {CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
            CloseHandle};
}

// One try at the lock: open the lock file (made when missing), lock its first
// byte, and make sure the file locked is still the one of that name. The
// restore before us removes the file as it lets go; a lock taken on the file
// it removed would be a lock nobody else sees. removable says whether this
// lock may remove the file when it goes (a read-only one cannot).
Attempt TryOnce(const HeldFolder& folder, OwnedHandle& locked, bool& removable) {
    const std::wstring path = folder.path + L'\\' + kLockName;
    removable = true;
    OwnedHandle file = Open(path, GENERIC_READ | DELETE, OPEN_EXISTING);
    DWORD error = file.Valid() ? 0 : GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) {
        // Made only where nothing is: CREATE_NEW never goes through a link
        // left at the name to a file that is not there.
        file = Open(path, GENERIC_READ | DELETE, CREATE_NEW);
        error = file.Valid() ? 0 : GetLastError();
        if (error == ERROR_FILE_EXISTS) {
            // Another restore made it just now, or a dangling link is there.
            return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ? Attempt::Busy
                                                                               : Attempt::Failed;
        }
    }
    if (error == ERROR_ACCESS_DENIED) {
        // Windows refuses every open of a file that is being removed: the
        // restore before us is letting go. Or the file is read-only.
        // A folder or a folder link of that name is refused the same way,
        // and never goes.
        file = Open(path, GENERIC_READ, OPEN_EXISTING);
        if (!file.Valid()) {
            const DWORD again = GetLastError();
            const DWORD attributes = GetFileAttributesW(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
                return Attempt::Failed;
            }
            return again == ERROR_ACCESS_DENIED || again == ERROR_FILE_NOT_FOUND ? Attempt::Busy
                                                                                 : Attempt::Failed;
        }
        removable = false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        !IsEntryOf(folder.handle.Get(), file.Get(), kLockName)) {
        // A folder or a link of that name: no lock to be had here.
        return Attempt::Failed;
    }
    OVERLAPPED at{};
    if (!LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &at)) {
        return GetLastError() == ERROR_LOCK_VIOLATION ? Attempt::Busy : Attempt::Failed;
    }
    const OwnedHandle named = Open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (!named.Valid() || !SameFile(named.Get(), file.Get())) {
        // Closing lets go of the lock on the removed file.
        return Attempt::Busy;
    }
    locked = std::move(file);
    return Attempt::Taken;
}

} // namespace

// The folder stays held with the lock, so that it cannot be renamed or
// replaced while a restore works in it.
struct FolderLock::Handle {
    HeldFolder folder;
    OwnedHandle file;
    bool removable = false;
};

namespace {

FolderLock::State StateOf(Attempt attempt) {
    switch (attempt) {
    case Attempt::Taken:
        return FolderLock::State::Held;
    case Attempt::Busy:
        return FolderLock::State::Busy;
    case Attempt::Failed:
        // No byte-range locks on this file system, or no file to lock:
        // nothing to wait for.
        break;
    }
    return FolderLock::State::Unlocked;
}

} // namespace

FolderLock::FolderLock(const RootPin& player, const std::string& folder)
    : m_handle(std::make_unique<Handle>()) {
    m_handle->folder = HoldFolderBelow(player, folder);
    if (!m_handle->folder.handle.Valid()) {
        return;
    }
    m_state = Try();
}

FolderLock::~FolderLock() {
    if (m_state != State::Held || !m_handle->removable) {
        return;
    }
    // Removed while still locked, so that nobody can take a lock on it that
    // the next restore would not see. The lock goes with the handle, in the
    // same step as the file on Wine; Windows refuses new opens of the file
    // meanwhile, and whoever waits makes a new one.
    FILE_DISPOSITION_INFO dispose{TRUE}; // its one member, the delete flag
    SetFileInformationByHandle(m_handle->file.Get(), FileDispositionInfo, &dispose,
                               sizeof(dispose));
}

FolderLock::State FolderLock::Try() {
    return StateOf(TryOnce(m_handle->folder, m_handle->file, m_handle->removable));
}
