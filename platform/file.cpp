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
    return OpenWith(player, path, flags, nullptr);
}

bool CFile::OpenUnlessSame(const RootPin& player, const std::string& path, std::uint64_t size) {
    return OpenWith(player, path, modeCreate | modeWrite, &size);
}

bool CFile::OpenWith(const RootPin& player, const std::string& path, unsigned flags,
                     const std::uint64_t* sameSize) {
    Abandon();
    m_openFailure = OpenFailure::None;
    m_openReason.clear();
    m_replaced = false;
    m_player = &player;
    if (!Begin(player, path, flags, sameSize)) {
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

bool CFile::Begin(const RootPin& player, const std::string& path, unsigned flags,
                  const std::uint64_t* sameSize) {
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
    if (sameSize != nullptr && existing == Existing::File && OpenOld(*sameSize)) {
        // The temporary file waits for the first byte that differs.
        m_comparing = true;
        m_oldSize = *sameSize;
        m_matched = 0;
        if (!m_oldBytes) {
            m_oldBytes = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
        }
        return true;
    }
    return MakeTempFile(player);
}

bool CFile::MakeTempFile(const RootPin& player) {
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

void CFile::Flush() {
    if (m_comparing && !MatchBuffer()) {
        Diverge();
    }
    if (!m_comparing) {
        WriteOut(m_buffer.get(), m_used);
    }
    m_used = 0;
}

bool CFile::MatchBuffer() {
    if (m_matched + m_used > m_oldSize) {
        return false;
    }
    std::size_t got = 0;
    if (!ReadOld(m_matched, m_oldBytes.get(), m_used, got) || got != m_used ||
        std::memcmp(m_oldBytes.get(), m_buffer.get(), m_used) != 0) {
        return false;
    }
    m_matched += m_used;
    m_used = 0;
    return true;
}

void CFile::Diverge() {
    // From here on it is a write like any other: the temporary file gets the
    // start that matched, read back from the old file, then the rest.
    m_comparing = false;
    if (!MakeTempFile(*m_player)) {
        Fail(m_openReason);
    }
    m_openReason.clear();
    for (std::uint64_t at = 0; at < m_matched;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, m_matched - at));
        std::size_t got = 0;
        if (!ReadOld(at, m_oldBytes.get(), want, got) || got != want) {
            // The old file changed or failed under us since it was compared.
            Fail(got != want && m_openReason.empty() ? Words(Refusal::ReadFault) : m_openReason);
        }
        WriteOut(m_oldBytes.get(), got);
        at += got;
    }
    CloseOld();
}

void CFile::Close() {
    if (!IsOpen()) {
        return;
    }
    if (m_comparing) {
        std::size_t beyond = 0;
        if (MatchBuffer() && m_matched == m_oldSize &&
            ReadOld(m_oldSize, m_oldBytes.get(), 1, beyond) && beyond == 0) {
            // The file already holds every byte: it stays as it is.
            CloseOld();
            m_comparing = false;
            m_open.reset();
            m_used = 0;
            return;
        }
        Diverge();
    }
    WriteOut(m_buffer.get(), m_used);
    m_used = 0;
    Finish();
    m_replaced = true;
}

void CFile::Fail(const std::string& reason) {
    Abandon();
    throw CFileException(m_path, reason);
}
