#pragma once

#include "scan/logsink.h"

#include <cstdio>
#include <functional>

// The command line's log: each appended line on its own line of stdout.
class StdoutLog final : public ILogSink {
public:
    explicit StdoutLog(std::FILE* out = stdout) : m_out(out) {}

    // Called once, before the first line goes out (e.g. to wipe a progress line).
    void BeforeFirstLine(std::function<void()> hook) { m_beforeFirst = std::move(hook); }

    void AppendLine(std::string text) override;

private:
    std::FILE* m_out;
    std::function<void()> m_beforeFirst;
};
