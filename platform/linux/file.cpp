// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"

#include "platform/fileexception.h"
#include "platform/linux/errorreason.h"
#include "platform/linux/nofollow.h"
#include "platform/linux/readonly.h"
#include "platform/rootpin.h"
#include "platform/tempname.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

bool IsReadOnlyMode(unsigned mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The target's folder, its name there, and the temporary file being written
// that Close renames over it.
struct CFile::OpenFile {
    std::string name;
    std::string tempName;
    FileDescriptor folder;
    FileDescriptor file;
    FileDescriptor old; // the file at name, while it is compared
};

void CFile::DeleteOpenFile::operator()(OpenFile* open) const noexcept {
    delete open;
}

bool CFile::Reach(const RootPin& player, const std::string& path) {
    m_open.reset(new OpenFile());
    m_open->folder = OpenParentBelow(player, path, m_open->name);
    if (!m_open->name.empty() && !m_open->folder.Valid()) {
        const int error = errno;
        return Refuse(KindOfOpenError(error), ErrorReason(error));
    }
    return true;
}

CFile::Existing CFile::LookAtTarget() const {
    struct stat st {};
    if (m_open->name.empty()) {
        return Existing::Folder;
    }
    if (::fstatat(m_open->folder.Get(), m_open->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return Existing::Nothing;
    }
    if (S_ISDIR(st.st_mode)) {
        return Existing::Folder;
    }
    return !S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode) ? Existing::ReadOnlyFile
                                                              : Existing::File;
}

CFile::Made CFile::MakeTemp(const RootPin&) {
    // O_EXCL turns a clash with a leftover into a retry.
    m_open->tempName = NextTempName(m_open->name, static_cast<unsigned long>(::getpid()));
    m_open->file = FileDescriptor(::openat(m_open->folder.Get(), m_open->tempName.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (m_open->file.Valid()) {
        return Made::File;
    }
    const int error = errno;
    // Not ours: nothing may remove it when the file is given up.
    m_open->tempName.clear();
    if (error == EEXIST) {
        return Made::NameTaken;
    }
    Refuse(KindOfOpenError(error), ErrorReason(error));
    return Made::Failed;
}

std::string CFile::Words(Refusal refusal) {
    // In the order of Refusal.
    static constexpr int kCodes[] = {EINVAL, EISDIR, EACCES, EEXIST, EIO};
    return ErrorReason(kCodes[static_cast<int>(refusal)]);
}

bool CFile::OpenOld(std::uint64_t size) {
    // Where the folder or the whole medium would refuse the temporary file,
    // the write is tried as ever, so that it fails as ever.
    const int folder = m_open->folder.Get();
    if (::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return false;
    }
    FileDescriptor old(
        ::openat(folder, m_open->name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!old.Valid() || ::fstat(old.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) != size) {
        return false;
    }
    m_open->old = std::move(old);
    return true;
}

bool CFile::ReadOld(std::uint64_t offset, unsigned char* into, std::size_t count,
                    std::size_t& got) {
    got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(m_open->old.Get(), into + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_openReason = ErrorReason(errno);
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void CFile::CloseOld() noexcept {
    if (m_open) {
        m_open->old = FileDescriptor();
    }
}

void CFile::WriteOut(const unsigned char* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_open->file.Get(), data + done, count - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(ErrorReason(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

void CFile::Finish() {
    // The user unplugs the player as soon as we say "done": the bytes must be on
    // the medium before the rename makes them the file.
    if (::fsync(m_open->file.Get()) != 0 && errno != EINVAL) {
        Fail(ErrorReason(errno));
    }
    if (::close(m_open->file.Release()) != 0) {
        Fail(ErrorReason(errno));
    }
    const int folder = m_open->folder.Get();
    if (::renameat(folder, m_open->tempName.c_str(), folder, m_open->name.c_str()) != 0) {
        Fail(ErrorReason(errno));
    }
    m_open.reset();
}

void CFile::Abandon() noexcept {
    if (m_open) {
        m_open->old = FileDescriptor();
        m_open->file = FileDescriptor();
        // While comparing, no temporary file has been made yet.
        if (!m_open->tempName.empty()) {
            ::unlinkat(m_open->folder.Get(), m_open->tempName.c_str(), 0);
        }
        m_open.reset();
    }
    m_comparing = false;
    m_used = 0;
}

void CFile::Remove(const RootPin& player, const std::string& relative) {
    const std::string path = player.PathOf(relative);
    std::string name;
    const FileDescriptor dir = OpenParentBelow(player, relative, name);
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
    if (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st.st_mode)) {
        throw CFileException(path, ErrorReason(EACCES));
    }
    if (::unlinkat(dir.Get(), name.c_str(), 0) != 0) {
        throw CFileException(path, ErrorReason(errno));
    }
}
