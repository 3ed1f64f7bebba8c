#pragma once

#include "scan/logsink.h"

#include <cstdio>

// The command line's log: each appended line on its own line of stdout.
class CStdoutLog final : public ILogSink {
  public:
    explicit CStdoutLog(std::FILE* out = stdout) : m_out(out) {}
    void AppendLine(std::string text) override;

  private:
    std::FILE* m_out;
};
