// SPDX-License-Identifier: GPL-3.0-or-later
// What CFile does the same on every system: gathering writes in its buffer
// and remembering why an open failed. The rest is each system's own.
#include "platform/file.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
