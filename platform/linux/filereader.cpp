// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filereader.h"

#include "platform/linux/errorreason.h"
#include "platform/linux/filedescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads a regular file from start to end: Open checks the path and keeps its descriptor in m_open,
// and each Read goes on where the last one stopped. A failed Open leaves m_open empty, so a Read
// after it returns false. When a system call fails, its cause is kept in m_reason.
struct FileReader::OpenFile {
    FileDescriptor fd;
};

FileReader::FileReader() = default;
FileReader::~FileReader() = default;

FileReader::Status FileReader::Open(const std::string& path) {
    m_open.reset();
    m_size = 0;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before the type check
    // below can turn it down.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        m_reason = ErrorReason(errno);
        return errno == ENOENT ? Status::Missing : Status::Failed;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        m_reason = ErrorReason(errno);
        return Status::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        m_reason = "not a file";
        return Status::Failed;
    }
    m_size = static_cast<std::uint64_t>(st.st_size);
    m_open = std::make_unique<OpenFile>(OpenFile{std::move(fd)});
    return Status::Ok;
}

bool FileReader::Read(std::span<std::uint8_t> into, std::size_t& got) {
    got = 0;
    // One read may give fewer bytes than asked, so the loop runs until the buffer is full or the
    // file ends; true with got below into.size() means the end was reached.
    while (m_open && got < into.size()) {
        const ssize_t n = ::read(m_open->fd.Get(), into.data() + got, into.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_reason = ErrorReason(errno);
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return m_open != nullptr;
}
