#include "cli/stdoutlog.h"

void CStdoutLog::AppendLine(std::string text) {
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), m_out);
}
