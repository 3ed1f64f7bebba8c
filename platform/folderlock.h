// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>

class RootPin;

// An advisory lock on a folder below the pinned root, held for as long as the
// object lives, so that two restores of one player (two windows, a script and
// a window) take turns instead of removing and renaming each other's files.
// The folder is reached without following a link on its way.
class FolderLock final {
public:
    enum class State {
        Held,     // this object holds the lock
        Busy,     // someone else holds it: Wait takes it when they let go
        Unlocked, // the folder cannot be reached, or its file system has no locks
    };

    // Tries to take the lock at once, without waiting. folder is relative to
    // the pinned root.
    FolderLock(const RootPin& player, const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return m_state; }

    // When Busy: waits until the lock is free and takes it (true), or gives up
    // after limit (false, still Busy). True at once when Held, false when
    // Unlocked.
    bool Wait(std::chrono::milliseconds limit);

private:
    // One try at the lock, without waiting, by the system's own means.
    State Try();

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    State m_state = State::Unlocked;
};
