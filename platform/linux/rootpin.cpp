// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rootpin.h"

#include "platform/linux/pinnedfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Keeps the root folder open for the object's lifetime, so that its device and inode can later be
// compared with whatever the path then names; a failed open leaves a negative descriptor.
RootPin::RootPin(const std::string& root) : m_root(root), m_handle(std::make_unique<Handle>()) {
    m_handle->fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

RootPin::~RootPin() {
    if (m_handle->fd >= 0) {
        ::close(m_handle->fd);
    }
}

bool RootPin::StillInPlace() const {
    // Inode numbers are unique only within one file system, so the device has to match too.
    struct stat pinned {};
    struct stat named {};
    return m_handle->fd >= 0 && ::fstat(m_handle->fd, &pinned) == 0 &&
           ::stat(m_root.c_str(), &named) == 0 && pinned.st_dev == named.st_dev &&
           pinned.st_ino == named.st_ino;
}
