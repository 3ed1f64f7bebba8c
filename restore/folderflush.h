// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class RootPin;

// The flush a folder owes once files in it were replaced or removed. Each
// replaced file's data is on the medium before its rename (CFile), so one
// flush of the folder after the last change makes all of them last; a folder
// where nothing changed is not flushed at all. Should a write error end the
// work early, what changed by then is flushed as the guard goes.
class FolderFlush final {
public:
    FolderFlush(const RootPin& player, std::string folder);
    ~FolderFlush();
    FolderFlush(const FolderFlush&) = delete;
    FolderFlush& operator=(const FolderFlush&) = delete;

    // A change in the folder waits for the flush.
    void Mark() { m_pending = true; }
    // Flushes the folder when a change waits.
    void Now();

private:
    const RootPin& m_player;
    std::string m_folder;
    bool m_pending = false;
};
