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
//
// Flash wears and a USB stick is slow to write, so a file that already
// holds exactly the new bytes is left as it is (see CFile::OpenUnlessSame):
// the outcome on the player is the same either way.
class DbFile final {
public:
    // path is relative to the pinned root; messages name it whole. A file
    // that cannot be written at all (read-only, a folder or link in
    // its place, its folder gone) is a failure with the system's reason. A
    // medium that refuses the new file (full, out of inodes, failing) fails
    // like a refused write: it throws CFileException, or the file would
    // silently stay old.
    // size is the length of what will be written, so that a file of another
    // length is written at once, without reading it first.
    Result<void> Open(const RootPin& player, const std::string& path, std::uint64_t size);

    // A refused write, or close, throws CFileException. Close is explicit: its
    // failure must reach the caller rather than be swallowed by the
    // destructor.
    void Write(std::span<const std::uint8_t> bytes);
    void Close();
    // After Close: whether the file was replaced, so its folder has a change
    // to flush (see FlushFolder); false when it already held these bytes.
    bool Replaced() const { return m_file.Replaced(); }

private:
    CFile m_file;
};
