#include "cli/stdoutlog.h"

void StdoutLog::AppendLine(std::string text) {
    if (m_beforeFirst) {
        auto hook = std::move(m_beforeFirst);
        m_beforeFirst = nullptr;
        hook();
    }
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), m_out);
}
