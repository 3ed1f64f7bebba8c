#include "platform/nofollow.h"

#include "platform/rootpin.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

CFd::~CFd() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

CFd& CFd::operator=(CFd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = other.Release();
    }
    return *this;
}

int CFd::Release() {
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.assign(1, '.');
        name.assign(path);
    } else if (slash == 0) {
        folder.assign(1, '/');
        name.assign(path, 1);
    } else {
        folder.assign(path, 0, slash);
        name.assign(path, slash + 1);
    }
}

int OpenFolderNoFollow(const std::string& folder) {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    // Below a pinned player the walk starts at the pinned folder, not at its name.
    std::string path = folder;
    CFd current;
    const CRootPin* pin = CRootPin::Active();
    std::string rest;
    if (pin != nullptr && pin->Fd() >= 0 && pin->Below(folder, rest)) {
        current = CFd(::openat(pin->Fd(), ".", flags));
        path = rest;
    } else {
        current = CFd(::open(folder.starts_with('/') ? "/" : ".", flags));
    }
    if (!current.Valid()) {
        return -1;
    }
    std::size_t pos = 0;
    while (pos < path.size()) {
        const auto end = path.find('/', pos);
        const std::string part =
            path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? path.size() : end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        CFd next(::openat(current.Get(), part.c_str(), flags));
        if (!next.Valid()) {
            // O_NOFOLLOW on a link gives ELOOP; ENOTDIR when the link names a folder
            // with O_DIRECTORY on some kernels. Either way the folder is refused.
            return -1;
        }
        current = std::move(next);
    }
    return current.Release();
}
