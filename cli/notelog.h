// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/stdoutlog.h"
#include "core/logsink.h"

#include <cstdio>
#include <functional>
#include <string>

// The command line's lines for a person rather than a script: refusals, the
// reasons of a failure, songs left out, notes. They go to stderr, so stdout
// holds nothing but the listed paths and the result lines. Whatever stdout
// holds so far goes out first, so that where both streams reach one
// terminal the lines keep their order.
class NoteLog final : public LogSink {
public:
    // terminal: err is a terminal, where control characters are escaped.
    NoteLog(std::FILE* err, bool terminal, StdoutLog& out);

    // Called once, before the first line goes out (e.g. to wipe a progress line).
    void BeforeFirstLine(std::function<void()> hook) { m_beforeFirst = std::move(hook); }

    void AppendLine(std::string text) override;

private:
    std::FILE* m_err;
    bool m_terminal;
    StdoutLog& m_out;
    std::function<void()> m_beforeFirst;
};
