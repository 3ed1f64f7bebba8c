// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderlock.h"

#include "platform/linux/nofollow.h"

#include <cerrno>
#include <sys/file.h>

struct FolderLock::Handle {
    FileDescriptor folder;
};

namespace {

enum class Attempt { Taken, Busy, Failed };

Attempt TryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return Attempt::Taken;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EWOULDBLOCK ? Attempt::Busy : Attempt::Failed;
    }
}

} // namespace

FolderLock::FolderLock(const RootPin& player, const std::string& folder)
    : m_handle(std::make_unique<Handle>(Handle{OpenFolderBelow(player, folder)})) {
    if (!m_handle->folder.Valid()) {
        return;
    }
    switch (TryLock(m_handle->folder.Get())) {
    case Attempt::Taken:
        m_state = State::Held;
        break;
    case Attempt::Busy:
        m_state = State::Busy;
        break;
    case Attempt::Failed:
        // No locks on this file system (ENOLCK, EINVAL): nothing to wait for.
        break;
    }
}

// Closing the descriptor lets go of the lock.
FolderLock::~FolderLock() = default;

FolderLock::State FolderLock::TryAgain() {
    switch (TryLock(m_handle->folder.Get())) {
    case Attempt::Taken:
        return State::Held;
    case Attempt::Busy:
        return State::Busy;
    case Attempt::Failed:
        break;
    }
    return State::Unlocked;
}
