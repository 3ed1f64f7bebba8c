// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"

#include "platform/askagain.h"
#include "platform/fileexception.h"
#include "platform/rootpin.h"
#include "platform/tempname.h"
#include "platform/win32/apipath.h"
#include "platform/win32/belowroot.h"
#include "platform/win32/handlepath.h"
#include "platform/win32/ownedhandle.h"
#include "platform/win32/systemreason.h"
#include "platform/win32/winapi.h"

#include <cstdint>

namespace {

// What a failure to reach a folder or to create a file in it means to the
// caller: the target cannot be written at all, or the medium refused.
CFile::OpenFailure KindOfOpenError(DWORD error) {
    switch (error) {
    case ERROR_WRITE_PROTECT:
    case ERROR_ACCESS_DENIED:
        return CFile::OpenFailure::ReadOnly;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_INVALID_NAME:
    case ERROR_NOT_READY:
        return CFile::OpenFailure::Unreachable;
    default:
        return CFile::OpenFailure::Refused;
    }
}

bool IsReadOnlyFile(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Puts the finished temporary file in the target's place. The rename stays
// on the temporary file's volume (no copy allowed), so a medium swapped
// meanwhile fails it rather than receiving the file. Windows refuses to
// replace a file that anyone has open, even to read: another restore
// looking at the player's song list, a listing, a virus scanner. They hold
// it for a moment, so the refusal is asked again for a few seconds before
// it counts. False with the last error set.
bool ReplaceTarget(const std::wstring& temp, const std::wstring& target) {
    constexpr std::chrono::milliseconds kPatience(5000);
    DWORD error = 0;
    const bool replaced = AskAgain(kPatience, [&] {
        error = 0;
        if (MoveFileExW(temp.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        error = GetLastError();
        // Only a refusal for a file in use is worth asking again.
        return error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION;
    });
    if (replaced && error == 0) {
        return true;
    }
    SetLastError(error);
    return false;
}

// Removes the entry through its own handle, so that what goes is what was
// looked at. Windows opens a link itself and removes the link, its target
// untouched. Wine opens the target of a Unix link, which may lie anywhere,
// and would remove that: an entry whose handle leads out of its folder is
// refused instead.
void RemoveEntry(const std::string& path, const BelowRoot& below, bool folder) {
    const OwnedHandle parent(CreateFileW(below.folder.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr),
                             CloseHandle);
    const DWORD flags =
        FILE_FLAG_OPEN_REPARSE_POINT | (folder ? DWORD{FILE_FLAG_BACKUP_SEMANTICS} : DWORD{0});
    const OwnedHandle entry(CreateFileW(below.entry.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, flags, nullptr),
                            CloseHandle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!parent.Valid() || !entry.Valid() || !GetFileInformationByHandle(entry.Get(), &info)) {
        throw CFileException(path, SystemReason(GetLastError()));
    }
    const bool link = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    if (!link && !IsEntryOf(parent.Get(), entry.Get(), below.name)) {
        throw CFileException(path, SystemReason(ERROR_CANT_RESOLVE_FILENAME));
    }
    FILE_DISPOSITION_INFO dispose{TRUE}; // its one member, the delete flag
    if (!SetFileInformationByHandle(entry.Get(), FileDispositionInfo, &dispose, sizeof(dispose))) {
        throw CFileException(path, SystemReason(GetLastError()));
    }
}

} // namespace

// The target as reached below the pin, and the temporary file being written
// that Close puts in its place.
struct CFile::OpenFile {
    BelowRoot target;
    std::wstring temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE old = INVALID_HANDLE_VALUE; // the file at the target, while it is compared
};

void CFile::DeleteOpenFile::operator()(OpenFile* open) const noexcept {
    delete open;
}

bool CFile::Reach(const RootPin& player, const std::string& path) {
    m_open.reset(new OpenFile());
    unsigned long error = 0;
    if (!ReachBelow(player, path, m_open->target, error)) {
        return Refuse(KindOfOpenError(error), SystemReason(error));
    }
    return true;
}

CFile::Existing CFile::LookAtTarget() const {
    if (m_open->target.name.empty()) {
        return Existing::Folder;
    }
    const DWORD attributes = GetFileAttributesW(m_open->target.entry.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Existing::Nothing;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        return Existing::Folder;
    }
    return IsReadOnlyFile(attributes) ? Existing::ReadOnlyFile : Existing::File;
}

CFile::Made CFile::MakeTemp(const RootPin& player) {
    OpenFile& open = *m_open;
    // CREATE_NEW turns a clash with a leftover into a retry.
    open.temp = open.target.folder + L'\\' +
                Wide(NextTempName(Narrow(open.target.name), GetCurrentProcessId()));
    HANDLE file = CreateFileW(open.temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Not ours: nothing may remove it when the file is given up.
        open.temp.clear();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return Made::NameTaken;
        }
        Refuse(KindOfOpenError(error), SystemReason(error));
        return Made::Failed;
    }
    if (!OnPinnedVolume(player, file)) {
        // The drive letter now names another medium.
        CloseHandle(file);
        DeleteFileW(open.temp.c_str());
        open.temp.clear();
        Refuse(OpenFailure::Unreachable, SystemReason(ERROR_NOT_READY));
        return Made::Failed;
    }
    open.file = file;
    return Made::File;
}

std::string CFile::Words(Refusal refusal) {
    // In the order of Refusal.
    static constexpr DWORD kCodes[] = {ERROR_INVALID_PARAMETER, ERROR_DIRECTORY,
                                       ERROR_ACCESS_DENIED, ERROR_FILE_EXISTS, ERROR_READ_FAULT};
    return SystemReason(kCodes[static_cast<int>(refusal)]);
}

bool CFile::OpenOld(std::uint64_t size) {
    const BelowRoot& target = m_open->target;
    // Opened as itself, never what a link leads to; and only a file that is
    // really the entry in its folder counts (Wine opens a Unix link's
    // target), since a link is replaced by a file today.
    const OwnedHandle parent(CreateFileW(target.folder.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr),
                             CloseHandle);
    HANDLE old = CreateFileW(target.entry.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (old == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD volumeFlags = 0;
    const bool same =
        parent.Valid() && GetFileInformationByHandle(old, &info) &&
        !(info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) &&
        ((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow) == size &&
        IsEntryOf(parent.Get(), old, target.name) &&
        // A write-protected medium refuses the temporary file, and so the
        // restore, as ever.
        GetVolumeInformationByHandleW(old, nullptr, 0, nullptr, nullptr, &volumeFlags, nullptr,
                                      0) &&
        !(volumeFlags & FILE_READ_ONLY_VOLUME);
    if (!same) {
        CloseHandle(old);
        return false;
    }
    m_open->old = old;
    return true;
}

bool CFile::ReadOld(std::uint64_t offset, unsigned char* into, std::size_t count,
                    std::size_t& got) {
    got = 0;
    while (got < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + got;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD read = 0;
        if (!ReadFile(m_open->old, into + got, static_cast<DWORD>(count - got), &read, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            m_openReason = SystemReason(error);
            return false;
        }
        if (read == 0) {
            break;
        }
        got += read;
    }
    return true;
}

void CFile::CloseOld() noexcept {
    if (m_open && m_open->old != INVALID_HANDLE_VALUE) {
        // Let go before the rename: Windows refuses to replace an open file.
        CloseHandle(m_open->old);
        m_open->old = INVALID_HANDLE_VALUE;
    }
}

void CFile::WriteOut(const unsigned char* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(count - done);
        if (!WriteFile(m_open->file, data + done, chunk, &written, nullptr)) {
            Fail(SystemReason(GetLastError()));
        }
        if (written == 0) {
            Fail(SystemReason(ERROR_WRITE_FAULT));
        }
        done += written;
    }
}

void CFile::Finish() {
    // The user unplugs the player as soon as we say "done": the bytes must be
    // on the medium before the rename makes them the file.
    if (!FlushFileBuffers(m_open->file)) {
        Fail(SystemReason(GetLastError()));
    }
    HANDLE file = m_open->file;
    m_open->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) {
        Fail(SystemReason(GetLastError()));
    }
    if (!ReplaceTarget(m_open->temp, m_open->target.entry)) {
        Fail(SystemReason(GetLastError()));
    }
    m_open.reset();
}

void CFile::Abandon() noexcept {
    if (m_open) {
        CloseOld();
        if (m_open->file != INVALID_HANDLE_VALUE) {
            CloseHandle(m_open->file);
        }
        // While comparing, no temporary file has been made yet.
        if (!m_open->temp.empty()) {
            DeleteFileW(m_open->temp.c_str());
        }
        m_open.reset();
    }
    m_comparing = false;
    m_used = 0;
}

void CFile::Remove(const RootPin& player, const std::string& relative) {
    const std::string path = player.PathOf(relative);
    BelowRoot below;
    unsigned long error = 0;
    if (!ReachBelow(player, relative, below, error)) {
        throw CFileException(path, SystemReason(error));
    }
    if (below.name.empty()) {
        throw CFileException(path, SystemReason(ERROR_ACCESS_DENIED));
    }
    const DWORD attributes = GetFileAttributesW(below.entry.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        throw CFileException(path, SystemReason(GetLastError()));
    }
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    // A junction or folder link goes as the link it is, its target
    // untouched; a real folder is never removed.
    if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        throw CFileException(path, SystemReason(ERROR_ACCESS_DENIED));
    }
    if (!folder && IsReadOnlyFile(attributes)) {
        throw CFileException(path, SystemReason(ERROR_ACCESS_DENIED));
    }
    RemoveEntry(path, below, folder);
}
