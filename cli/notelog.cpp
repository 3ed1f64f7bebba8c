// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/notelog.h"

#include "platform/textout.h"
#include "scan/escapecontrols.h"

#include <utility>

// Writes and flushes one line at a time, after the stdout log has been flushed.
NoteLog::NoteLog(std::FILE* err, bool terminal, StdoutLog& out)
    : m_err(err), m_terminal(terminal), m_out(out) {}

void NoteLog::AppendLine(std::string text) {
    if (m_beforeFirst) {
        // Emptied before the call, so a line logged from within the hook does not run it again.
        auto hook = std::move(m_beforeFirst);
        m_beforeFirst = nullptr;
        hook();
    }
    m_out.Flush();
    if (m_terminal) {
        text = EscapeControls(std::move(text));
    }
    text.push_back('\n');
    WriteText(m_err, text);
    std::fflush(m_err);
}
