// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"

#include "platform/fileexception.h"
#include "platform/posix/errorreason.h"
#include "platform/posix/nofollow.h"
#include "platform/posix/readonly.h"
#include "platform/splitpath.h"
#include "platform/tempname.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A process with id 4321 writing "a.mp3" first gets ".a.mp3.plumdeck-4321-0", then the same with 1
// at the end. The counter is atomic, so concurrent threads get different numbers.
std::string NewTempName(const std::string& name) {
    // Unique within the process by the counter and across processes by the pid;
    // O_EXCL below turns any leftover clash into a retry.
    static std::atomic<unsigned> counter{0};
    return TempNameFor(name, static_cast<unsigned long>(::getpid()), counter.fetch_add(1));
}

// What a failure to open a folder or to create a file in it means to the
// caller: the target cannot be written at all, or the medium refused.
CFile::OpenFailure KindOfOpenError(int error) {
    switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
        return CFile::OpenFailure::ReadOnly;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case EISDIR:
        return CFile::OpenFailure::Unreachable;
    default:
        return CFile::OpenFailure::Refused;
    }
}

} // namespace

// One write bit is enough, whoever it belongs to: 0444 has none and is read-only, while 0644 keeps
// the owner's and is not. It judges the mode alone, not whether this process may write.
bool IsReadOnlyMode(unsigned mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The temporary file being written and the folder it is renamed in at Close.
struct CFile::OpenFile {
    std::string path;
    std::string name;
    std::string tempName;
    // Held from Open until Close or Abandon, so that creating, renaming and unlinking act on the
    // same folder even if its path leads elsewhere meanwhile.
    FileDescriptor folder;
    FileDescriptor file;
};

CFile::CFile() = default;

// A file that was not closed is discarded, so only an explicit Close keeps what was written.
CFile::~CFile() {
    Abandon();
}

bool CFile::IsOpen() const {
    return m_open != nullptr;
}

// Creates a temporary file beside the target. The target keeps its old contents until Close
// renames the new file over it.
bool CFile::Open(const RootPin& player, const std::string& path, unsigned flags) {
    Abandon();
    m_openFailure = OpenFailure::None;
    m_openReason.clear();
    // Both flags are required: modeWrite alone is refused with EINVAL, because a file is always
    // written anew here.
    if ((flags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) {
        return Refuse(OpenFailure::Unreachable, ErrorReason(EINVAL));
    }
    std::string folder;
    std::string name;
    SplitPath(path, folder, name);
    if (name.empty()) {
        return Refuse(OpenFailure::Unreachable, ErrorReason(EISDIR));
    }
    FileDescriptor dir = OpenFolderBelow(player, folder);
    if (!dir.Valid()) {
        // errno is saved at once, since both calls below need it and a call in between could
        // change it.
        const int error = errno;
        return Refuse(KindOfOpenError(error), ErrorReason(error));
    }
    struct stat st {};
    // A missing target is no error. A link passes whatever its mode says, because the rename
    // replaces the link itself and not what it points to.
    if (::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return Refuse(OpenFailure::Unreachable, ErrorReason(EISDIR));
        }
        if (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode)) {
            return Refuse(OpenFailure::ReadOnly, ErrorReason(EACCES));
        }
    }
    // Only a name clash leads to another attempt, and each takes a fresh counter value. Any other
    // error ends the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = NewTempName(name);
        FileDescriptor fd(
            ::openat(dir.Get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.Valid()) {
            m_open = std::make_unique<OpenFile>(
                OpenFile{path, std::move(name), std::move(temp), std::move(dir), std::move(fd)});
            // The buffer is kept for later opens. Its bytes start uninitialised, and m_used tells
            // how many of them hold data.
            if (!m_buffer) {
                m_buffer = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
            }
            m_used = 0;
            return true;
        }
        if (errno != EEXIST) {
            const int error = errno;
            return Refuse(KindOfOpenError(error), ErrorReason(error));
        }
    }
    return Refuse(OpenFailure::Refused, ErrorReason(EEXIST));
}

// A write may take only part of the data: if 1000 of 4096 bytes go out, the next round starts at
// byte 1000. An interrupted write is repeated, and any other error throws through Fail.
void CFile::Flush() {
    std::size_t done = 0;
    while (done < m_used) {
        const ssize_t n = ::write(m_open->file.Get(), m_buffer.get() + done, m_used - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(ErrorReason(errno));
        }
        done += static_cast<std::size_t>(n);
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
    if (::fsync(m_open->file.Get()) != 0 && errno != EINVAL) {
        // EINVAL does not lead here: it means that the file does not support syncing, which is
        // accepted.
        Fail(ErrorReason(errno));
    }
    // Ownership is released before the close, so the descriptor is not closed a second time when
    // close reports an error and Fail cleans up.
    if (::close(m_open->file.Release()) != 0) {
        Fail(ErrorReason(errno));
    }
    const int folder = m_open->folder.Get();
    // Both names are in the same folder, so the rename replaces the target in one step. If it
    // fails, the old target stays and Fail removes the temporary file.
    if (::renameat(folder, m_open->tempName.c_str(), folder, m_open->name.c_str()) != 0) {
        Fail(ErrorReason(errno));
    }
    ::fsync(folder);
    // The temporary name is gone after the rename, so the state is dropped directly, without the
    // unlink in Abandon.
    m_open.reset();
    m_used = 0;
}

void CFile::Fail(const std::string& reason) {
    // The path is copied first because Abandon destroys the object that holds it.
    std::string path = m_open->path;
    Abandon();
    throw CFileException(std::move(path), reason);
}

void CFile::Abandon() noexcept {
    if (m_open) {
        // The file is closed before it is unlinked, while the folder must stay open until the
        // unlink is done.
        m_open->file = FileDescriptor();
        ::unlinkat(m_open->folder.Get(), m_open->tempName.c_str(), 0);
        m_open.reset();
    }
    m_used = 0;
}

// Every failure throws, a missing entry included. A link is removed itself, never its target.
void CFile::Remove(const RootPin& player, const std::string& path) {
    std::string folder;
    std::string name;
    SplitPath(path, folder, name);
    const FileDescriptor dir = OpenFolderBelow(player, folder);
    if (!dir.Valid()) {
        throw CFileException(path, ErrorReason(errno));
    }
    struct stat st {};
    if (::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        throw CFileException(path, ErrorReason(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        throw CFileException(path, ErrorReason(EISDIR));
    }
    // Unlinking needs write permission on the folder, not on the file, so without this test a
    // read-only file would be deleted.
    if (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode)) {
        throw CFileException(path, ErrorReason(EACCES));
    }
    if (::unlinkat(dir.Get(), name.c_str(), 0) != 0) {
        throw CFileException(path, ErrorReason(errno));
    }
}
