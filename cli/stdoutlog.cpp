// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stdoutlog.h"

#include "platform/textout.h"
#include "scan/escapecontrols.h"

StdoutLog::StdoutLog(std::FILE* out, Style style) : m_out(out), m_style(style) {
    if (!m_style.terminal) {
        // The blocks are gathered here; a stream buffer of its own would cut
        // each into a small piece and the rest.
        std::setvbuf(m_out, nullptr, _IONBF, 0);
        m_pending.reserve(kBlockSize);
    }
}

StdoutLog::~StdoutLog() {
    Flush();
}

void StdoutLog::BeforeAnyLine() {
    if (m_beforeFirst) {
        auto hook = std::move(m_beforeFirst);
        m_beforeFirst = nullptr;
        hook();
    }
}

void StdoutLog::AppendLine(std::string text) {
    BeforeAnyLine();
    if (m_style.nullEnds && m_style.others != nullptr) {
        // Only the paths go to out; a report line stays readable on its own.
        Flush();
        text.push_back('\n');
        WriteText(m_style.others, text);
        std::fflush(m_style.others);
        return;
    }
    if (m_style.terminal) {
        Put(EscapeControls(std::move(text)), '\n');
    } else {
        Put(text, '\n');
    }
}

void StdoutLog::AppendFoundPath(std::string path) {
    if (!m_style.nullEnds) {
        AppendLine(std::move(path));
        return;
    }
    BeforeAnyLine();
    // Asked for names a script can split on NUL: exactly as they are, also
    // on a terminal.
    Put(path, '\0');
}

void StdoutLog::Put(std::string_view text, char end) {
    m_pending.append(text);
    m_pending.push_back(end);
    if (m_style.terminal) {
        Flush();
        return;
    }
    // Whole blocks only, so every write but the last is one full block.
    if (m_pending.size() >= kBlockSize) {
        const std::size_t whole = m_pending.size() - m_pending.size() % kBlockSize;
        WriteText(m_out, std::string_view(m_pending).substr(0, whole));
        m_pending.erase(0, whole);
    }
}

void StdoutLog::Flush() {
    if (!m_pending.empty()) {
        WriteText(m_out, m_pending);
        m_pending.clear();
    }
    std::fflush(m_out);
}
