// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/dbfile.h"

#include "core/activity.h"
#include "platform/fileexception.h"
#include "platform/rootpin.h"

Result<void> DbFile::Open(const RootPin& player, const std::string& path, std::uint64_t size) {
    if (m_file.OpenUnlessSame(player, path, size)) {
        return {};
    }
    // Only a refusal is thrown; other failures go back as a result the caller can handle.
    if (m_file.LastOpenFailure() == CFile::OpenFailure::Refused) {
        throw CFileException(player.PathOf(path), m_file.LastOpenReason());
    }
    return Failure{m_file.LastOpenReason()};
}

void DbFile::Write(std::span<const std::uint8_t> bytes) {
    // An empty span may have a null data pointer, which thus never reaches the file.
    if (bytes.empty()) {
        return;
    }
    m_file.Write(bytes.data(), bytes.size());
    // Counted after the write, so one that throws adds nothing.
    activity::CountBytesWritten(bytes.size());
}

void DbFile::Close() {
    m_file.Close();
}
