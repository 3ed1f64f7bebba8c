/*
 * Keeps a folder open by descriptor and links the live pins into a stack. Construction puts the
 * new pin on top and remembers the one beneath; destruction puts that one back, so pins must be
 * destroyed in the reverse order of their creation. The top is shared through one global, which
 * Active hands out.
 */
#include "platform/rootpin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const CRootPin* g_active = nullptr;

} // namespace

CRootPin::CRootPin(const std::string& root) : m_root(root), m_outer(g_active) {
    // Pinning the root again keeps the folder pinned first: opening it by
    // name now could find whatever has taken its place since.
    if (m_outer != nullptr && m_outer->m_root == root && m_outer->m_fd >= 0) {
        // The copy is a descriptor of its own, so each pin closes its own without affecting the
        // other.
        m_fd = ::fcntl(m_outer->m_fd, F_DUPFD_CLOEXEC, 0);
    } else {
        m_fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    g_active = this;
}

CRootPin::~CRootPin() {
    g_active = m_outer;
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

const CRootPin* CRootPin::Active() {
    return g_active;
}

bool CRootPin::StillInPlace() const {
    struct stat pinned {};
    struct stat named {};
    return m_fd >= 0 && ::fstat(m_fd, &pinned) == 0 && ::stat(m_root.c_str(), &named) == 0 &&
           pinned.st_dev == named.st_dev && pinned.st_ino == named.st_ino;
}

bool CRootPin::Below(const std::string& path, std::string& rest) const {
    if (m_root.empty() || m_root == "/" || !path.starts_with(m_root)) {
        return false;
    }
    if (path.size() == m_root.size()) {
        rest.clear();
        return true;
    }
    // With root /a, the path /ab is refused and /a/b gives b.
    if (path[m_root.size()] != '/') {
        return false;
    }
    rest = path.substr(m_root.size() + 1);
    return true;
}
