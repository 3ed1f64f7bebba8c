#include "platform/file.h"

#include "platform/activity.h"
#include "platform/fileexception.h"
#include "platform/nofollow.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::string TempNameFor(const std::string& name) {
    // Unique within the process by the counter and across processes by the pid;
    // O_EXCL below turns any leftover clash into a retry.
    static std::atomic<unsigned> counter{0};
    return "." + name + ".plumdeck-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

} // namespace

bool IsReadOnlyMode(unsigned mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

CFile::~CFile() {
    Abandon();
}

bool CFile::Open(const std::string& path, unsigned flags) {
    Abandon();
    if ((flags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) {
        return false;
    }
    std::string folder;
    SplitPath(path, folder, m_name);
    if (m_name.empty()) {
        return false;
    }
    CFd dir(OpenFolderNoFollow(folder));
    if (!dir.Valid()) {
        return false;
    }
    struct stat st {};
    if (::fstatat(dir.Get(), m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return false;
        }
        if (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode)) {
            return false;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = TempNameFor(m_name);
        int fd = ::openat(dir.Get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_path = path;
            m_tempName = std::move(temp);
            m_fd = fd;
            m_dirFd = dir.Release();
            if (!m_buffer) {
                m_buffer = std::make_unique<unsigned char[]>(kBufferSize);
            }
            m_used = 0;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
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

void CFile::Flush() {
    std::size_t done = 0;
    while (done < m_used) {
        const ssize_t n = ::write(m_fd, m_buffer.get() + done, m_used - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        done += static_cast<std::size_t>(n);
        activity::CountBytesWritten(static_cast<std::uint64_t>(n));
    }
    m_used = 0;
}

void CFile::Close() {
    if (!IsOpen()) {
        return;
    }
    Flush();
    // The user unplugs the player as soon as we say "done": the bytes must be on
    // the medium before the rename makes them the file.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        Fail(errno);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        Fail(errno);
    }
    if (::renameat(m_dirFd, m_tempName.c_str(), m_dirFd, m_name.c_str()) != 0) {
        Fail(errno);
    }
    ::fsync(m_dirFd);
    ::close(m_dirFd);
    m_dirFd = -1;
    m_used = 0;
}

void CFile::Fail(int error) {
    Abandon();
    throw CFileException(m_path, error);
}

void CFile::Abandon() noexcept {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_dirFd >= 0) {
        ::unlinkat(m_dirFd, m_tempName.c_str(), 0);
        ::close(m_dirFd);
        m_dirFd = -1;
    }
    m_used = 0;
}

void CFile::Remove(const std::string& path) {
    std::string folder;
    std::string name;
    SplitPath(path, folder, name);
    CFd dir(OpenFolderNoFollow(folder));
    if (!dir.Valid()) {
        throw CFileException(path, errno);
    }
    struct stat st {};
    if (::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        throw CFileException(path, errno);
    }
    if (S_ISDIR(st.st_mode)) {
        throw CFileException(path, EISDIR);
    }
    if (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode)) {
        throw CFileException(path, EACCES);
    }
    if (::unlinkat(dir.Get(), name.c_str(), 0) != 0) {
        throw CFileException(path, errno);
    }
}
