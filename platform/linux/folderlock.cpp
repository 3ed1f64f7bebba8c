// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderlock.h"

#include "platform/linux/nofollow.h"

#include <cerrno>
#include <sys/file.h>

struct FolderLock::Handle {
    FileDescriptor folder;
};

namespace {

// No locks on the file system (ENOLCK, EINVAL): nothing to wait for.
FolderLock::State TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return FolderLock::State::Held;
        }
        if (errno != EINTR) {
            return errno == EWOULDBLOCK ? FolderLock::State::Busy : FolderLock::State::Unlocked;
        }
    }
}

} // namespace

FolderLock::FolderLock(const RootPin& player, const std::string& folder)
    : m_handle(std::make_unique<Handle>(Handle{OpenFolderBelow(player, folder)})) {
    if (m_handle->folder.Valid()) {
        m_state = Try();
    }
}

// Closing the descriptor lets go of the lock.
FolderLock::~FolderLock() = default;

FolderLock::State FolderLock::Try() {
    return TryLock(m_handle->folder.Get());
}
