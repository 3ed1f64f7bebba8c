// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"

#include "platform/fileexception.h"
#include "platform/linux/errorreason.h"
#include "platform/linux/nofollow.h"
#include "platform/linux/readonly.h"
#include "platform/rootpin.h"
#include "platform/tempname.h"

#include <cerrno>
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
    if (error == EEXIST) {
        return Made::NameTaken;
    }
    Refuse(KindOfOpenError(error), ErrorReason(error));
    return Made::Failed;
}

std::string CFile::Words(Refusal refusal) {
    // In the order of Refusal.
    static constexpr int kCodes[] = {EINVAL, EISDIR, EACCES, EEXIST};
    return ErrorReason(kCodes[static_cast<int>(refusal)]);
}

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
        Fail(ErrorReason(errno));
    }
    if (::close(m_open->file.Release()) != 0) {
        Fail(ErrorReason(errno));
    }
    const int folder = m_open->folder.Get();
    if (::renameat(folder, m_open->tempName.c_str(), folder, m_open->name.c_str()) != 0) {
        Fail(ErrorReason(errno));
    }
    ::fsync(folder);
    m_open.reset();
    m_used = 0;
}

void CFile::Abandon() noexcept {
    if (m_open) {
        m_open->file = FileDescriptor();
        ::unlinkat(m_open->folder.Get(), m_open->tempName.c_str(), 0);
        m_open.reset();
    }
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
