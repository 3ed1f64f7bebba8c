#include "cli/stdoutlog.h"

#include "platform/textout.h"

void StdoutLog::AppendLine(std::string text) {
    if (m_beforeFirst) {
        auto hook = std::move(m_beforeFirst);
        m_beforeFirst = nullptr;
        hook();
    }
    text.push_back('\n');
    WriteText(m_out, text);
}
