// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/filedescriptor.h"

#include <unistd.h>

// Closes the owned descriptor on destruction or when another is moved in; a negative value means
// nothing is owned, so close is skipped.
FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        // Release leaves other at -1, so its destructor does not close the number now held here.
        m_fd = other.Release();
    }
    return *this;
}

int FileDescriptor::Release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}
