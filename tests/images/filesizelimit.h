// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <sys/resource.h>

// For its lifetime the process may not grow any file beyond `bytes`: a write
// past that fails with EFBIG, a real refusal by the system that needs no
// small disk. SIGXFSZ is ignored meanwhile so the refusal is an error, not a
// signal that ends the test.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return m_active; }

private:
    struct rlimit m_old {};
    void (*m_oldHandler)(int) = SIG_ERR;
    bool m_active = false;
};
