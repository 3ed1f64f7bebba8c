// SPDX-License-Identifier: GPL-3.0-or-later
// What FolderLock does the same on every system: waiting its turn. Taking
// the lock is each system's own (Try).
#include "platform/folderlock.h"

#include "platform/askagain.h"

bool FolderLock::Wait(std::chrono::milliseconds limit) {
    if (m_state != State::Busy) {
        return m_state == State::Held;
    }
    // A blocking lock cannot be given a deadline, so the lock is asked for
    // again until it is free: a restore takes a fraction of a second to a
    // few seconds.
    AskAgain(limit, [this] {
        m_state = Try();
        return m_state != State::Busy;
    });
    return m_state == State::Held;
}
