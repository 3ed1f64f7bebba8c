// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/images/filesizelimit.h"

// Lowers only the soft limit, which can be raised again without privileges, and ignores SIGXFSZ
// first; the destructor undoes whichever of the two steps took effect.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0) {
        return;
    }
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = m_old;
    limit.rlim_cur = bytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (m_active) {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
    }
    if (m_oldHandler != SIG_ERR) {
        std::signal(SIGXFSZ, m_oldHandler);
    }
}
