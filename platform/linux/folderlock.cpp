// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderlock.h"

#include "platform/linux/nofollow.h"

#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <thread>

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

bool FolderLock::Wait(std::chrono::milliseconds limit) {
    if (m_state != State::Busy) {
        return m_state == State::Held;
    }
    // A blocking lock cannot be given a deadline, so ask again and again,
    // soon at first and then every tenth of a second: a restore takes a
    // fraction of a second to a few seconds.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause(2);
    for (;;) {
        switch (TryLock(m_handle->folder.Get())) {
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
