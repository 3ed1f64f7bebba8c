// SPDX-License-Identifier: GPL-3.0-or-later
// What CFile does the same on every system: the checks Open makes before it
// creates anything, gathering writes in its buffer, and remembering why an
// open failed. The system calls are each system's own.
#include "platform/file.h"

#include "platform/fileexception.h"
#include "platform/rootpin.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Temporary names are unique by process and counter; a clash with a leftover
// is asked again with the next name, this many times.
constexpr int kTempAttempts = 100;

} // namespace

CFile::CFile() = default;

CFile::~CFile() {
    Abandon();
}

bool CFile::IsOpen() const {
    return m_open != nullptr;
}

bool CFile::Open(const RootPin& player, const std::string& path, unsigned flags) {
    Abandon();
    m_openFailure = OpenFailure::None;
    m_openReason.clear();
    if (!Begin(player, path, flags)) {
        m_open.reset();
        return false;
    }
    m_path = player.PathOf(path);
    if (!m_buffer) {
        m_buffer = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
    }
    m_used = 0;
    return true;
}

bool CFile::Begin(const RootPin& player, const std::string& path, unsigned flags) {
    if ((flags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) {
        return Refuse(OpenFailure::Unreachable, Words(Refusal::NotForWriting));
    }
    if (!Reach(player, path)) {
        return false;
    }
    const Existing existing = LookAtTarget();
    if (existing == Existing::Folder) {
        return Refuse(OpenFailure::Unreachable, Words(Refusal::NotAFile));
    }
    if (existing == Existing::ReadOnlyFile) {
        // Checked here, not left to the system: renaming over a file
        // replaces a read-only one too.
        return Refuse(OpenFailure::ReadOnly, Words(Refusal::ReadOnly));
    }
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        const Made made = MakeTemp(player);
        if (made != Made::NameTaken) {
            return made == Made::File;
        }
    }
    return Refuse(OpenFailure::Refused, Words(Refusal::NoFreeName));
}

bool CFile::Refuse(OpenFailure failure, std::string reason) {
    m_openFailure = failure;
    m_openReason = std::move(reason);
    return false;
}

void CFile::Write(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (count > 0) {
        if (m_used == kBufferSize) {
            Flush();
        }
        const std::size_t take = std::min(count, kBufferSize - m_used);
        std::memcpy(m_buffer.get() + m_used, bytes, take);
        m_used += take;
        bytes += take;
        count -= take;
    }
}

void CFile::Fail(const std::string& reason) {
    Abandon();
    throw CFileException(m_path, reason);
}
