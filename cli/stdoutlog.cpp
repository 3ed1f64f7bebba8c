// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stdoutlog.h"

#include "platform/textout.h"
#include "scan/escapecontrols.h"

#include <algorithm>
#include <cstring>

StdoutLog::StdoutLog(std::FILE* out, Style style)
    : m_out(out), m_style(style), m_pending(std::make_unique_for_overwrite<char[]>(kBlockSize)) {
    if (!m_style.terminal) {
        // The blocks are gathered here; a stream buffer of its own would cut
        // each into a small piece and the rest.
        std::setvbuf(m_out, nullptr, _IONBF, 0);
    }
}

StdoutLog::~StdoutLog() {
    Flush();
}

// The few calls made for every line of a listing, first, so that they are
// compiled into their callers.
inline void StdoutLog::BeforeAnyLine() {
    if (m_beforeFirst) {
        RunBeforeFirstLine();
    }
}

inline void StdoutLog::Put(std::string_view text) {
    // Most text fits in the block as it is.
    if (text.size() < kBlockSize - m_pendingSize) {
        std::memcpy(m_pending.get() + m_pendingSize, text.data(), text.size());
        m_pendingSize += text.size();
        return;
    }
    PutSlowly(text);
}

inline void StdoutLog::EndLine(char end) {
    if (m_pendingSize + 1 < kBlockSize) {
        m_pending[m_pendingSize++] = end;
    } else {
        PutSlowly(std::string_view(&end, 1));
    }
    if (m_style.terminal) {
        Flush();
    }
}

void StdoutLog::RunBeforeFirstLine() {
    auto hook = std::move(m_beforeFirst);
    m_beforeFirst = nullptr;
    hook();
}

void StdoutLog::AppendLine(std::string text) {
    BeforeAnyLine();
    if (m_style.nullEnds && m_style.others != nullptr) {
        // Only the paths go to out; a report line stays readable on its own.
        Flush();
        if (m_style.othersTerminal) {
            text = EscapeControls(std::move(text));
        }
        text.push_back('\n');
        WriteText(m_style.others, text);
        std::fflush(m_style.others);
        return;
    }
    PutLine(text);
}

void StdoutLog::AppendSongs(std::span<const FoundSong> songs) {
    if (songs.empty()) {
        return;
    }
    BeforeAnyLine();
    // Asked for names a script can split on NUL, they go exactly as they
    // are, also on a terminal. The folder ends in its separator, so no
    // character spans the two pieces.
    if (m_style.terminal && !m_style.nullEnds) {
        for (const FoundSong& song : songs) {
            PutEscaped(song.folder);
            PutEscaped(song.name);
            EndLine('\n');
        }
        return;
    }
    const char end = m_style.nullEnds ? '\0' : '\n';
    // Most lines fit the block as they are: copied straight in, the rest
    // the way of every other line. The place in the block is kept here
    // meanwhile, where the copies cannot be thought to change it.
    char* const block = m_pending.get();
    std::size_t used = m_pendingSize;
    for (const FoundSong& song : songs) {
        const std::string_view folder = song.folder;
        const std::string_view name = song.name;
        const std::size_t size = folder.size() + name.size();
        if (size < kBlockSize - used) {
            std::memcpy(block + used, folder.data(), folder.size());
            std::memcpy(block + used + folder.size(), name.data(), name.size());
            block[used + size] = end;
            used += size + 1;
            continue;
        }
        m_pendingSize = used;
        Put(folder);
        Put(name);
        EndLine(end);
        used = m_pendingSize;
    }
    m_pendingSize = used;
    if (m_style.terminal) {
        Flush();
    }
}

void StdoutLog::PutLine(std::string_view text) {
    if (m_style.terminal) {
        PutEscaped(text);
    } else {
        Put(text);
    }
    EndLine('\n');
}

void StdoutLog::PutEscaped(std::string_view text) {
    Put(EscapeControls(std::string(text)));
}

// Text that fills the block: the block goes out whole, and the rest starts
// the next one, so every write but the last is one full block. Once a block,
// so kept out of the per-line calls, which stay small.
[[gnu::noinline]] void StdoutLog::PutSlowly(std::string_view text) {
    while (!text.empty()) {
        const std::size_t part = std::min(text.size(), kBlockSize - m_pendingSize);
        std::memcpy(m_pending.get() + m_pendingSize, text.data(), part);
        m_pendingSize += part;
        text.remove_prefix(part);
        if (m_pendingSize == kBlockSize) {
            WritePending();
        }
    }
}

void StdoutLog::WritePending() {
    WriteText(m_out, std::string_view(m_pending.get(), m_pendingSize));
    m_pendingSize = 0;
}

void StdoutLog::Flush() {
    if (m_pendingSize > 0) {
        WritePending();
    }
    std::fflush(m_out);
}
