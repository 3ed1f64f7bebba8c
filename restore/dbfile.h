// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "platform/file.h"

#include <cstdint>
#include <span>
#include <string>

class RootPin;

// One file of the player's database, replaced as a whole: opened new,
// written, closed. What it writes counts towards the progress shown.
class DbFile final {
public:
    // path is relative to the pinned root; messages name it whole. A file
    // that cannot be written at all (read-only, a folder or link in
    // its place, its folder gone) is a failure with the system's reason. A
    // medium that refuses the new file (full, out of inodes, failing) fails
    // like a refused write: it throws CFileException, or the file would
    // silently stay old.
    Result<void> Open(const RootPin& player, const std::string& path);

    // A refused write, or close, throws CFileException. Close is explicit: its
    // failure must reach the caller rather than be swallowed by the
    // destructor.
    void Write(std::span<const std::uint8_t> bytes);
    void Close();

private:
    CFile m_file;
};
