// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"

#include "platform/fileexception.h"
#include "platform/tempname.h"
#include "platform/win32/apipath.h"
#include "platform/win32/belowroot.h"
#include "platform/win32/handlepath.h"
#include "platform/win32/ownedhandle.h"
#include "platform/win32/relativeopen.h"
#include "platform/win32/systemreason.h"
#include "platform/win32/winapi.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <winternl.h>

namespace {

std::wstring NewTempName(const std::wstring& name) {
    // Unique within the process by the counter and across processes by the
    // process id; CREATE_NEW below turns any leftover clash into a retry.
    static std::atomic<unsigned> counter{0};
    return Wide(TempNameFor(Narrow(name), GetCurrentProcessId(), counter.fetch_add(1)));
}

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

// The read-only attribute is checked here, not left to the system: renaming
// over a file replaces a read-only one too.
bool IsReadOnlyFile(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Puts the finished temporary file, still open, in the target's place: the
// name in the folder it was made in, so both stay on the pinned medium
// whatever its drive letter names by now. Windows refuses to replace a file
// that anyone has open, even to read: another restore looking at the
// player's song list, a listing, a virus scanner. They hold it for a
// moment, so the refusal is asked again for a few seconds before it counts.
// False with the last error set.
bool ReplaceTarget(HANDLE temp, HANDLE folder, const std::wstring& name) {
    constexpr ULONGLONG kPatienceMs = 5000;
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    DWORD pause = 2;
    for (;;) {
        unsigned long error = 0;
        if (RenameRelative(temp, folder, name, true, error)) {
            return true;
        }
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            GetTickCount64() >= deadline) {
            SetLastError(error);
            return false;
        }
        Sleep(pause);
        pause = std::min<DWORD>(pause * 2, 100);
    }
}

// Removes the entry through its own handle, so that what goes is what was
// looked at. Windows opens a link itself and removes the link, its target
// untouched. Wine opens the target of a Unix link, which may lie anywhere,
// and would remove that: an entry whose handle leads out of its folder is
// refused instead.
void RemoveEntry(const RootPin& player, const std::string& path, const BelowRoot& below,
                 bool folder) {
    // Both reached from the pinned folder, so that what goes lies on the
    // pinned medium.
    unsigned long error = 0;
    const OwnedHandle parent = OpenEntryFolder(player, below, error);
    if (!parent.Valid()) {
        throw CFileException(path, SystemReason(error));
    }
    const OwnedHandle entry =
        OpenRelative(parent.Get(), below.name, DELETE | FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                     FILE_OPEN_REPARSE_POINT |
                         (folder ? 0ul : static_cast<unsigned long>(FILE_NON_DIRECTORY_FILE)),
                     0, error);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!entry.Valid()) {
        throw CFileException(path, SystemReason(error));
    }
    if (!GetFileInformationByHandle(entry.Get(), &info)) {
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

// The temporary file being written and the target it replaces at Close, in
// the folder they share, held from the pinned folder.
struct CFile::OpenFile {
    std::string path;
    OwnedHandle folder;
    std::wstring target; // the name in folder
    HANDLE file = INVALID_HANDLE_VALUE;
};

CFile::CFile() = default;

CFile::~CFile() {
    Abandon();
}

bool CFile::IsOpen() const {
    return m_open != nullptr;
}

bool CFile::Open(const RootPin& player, const std::string& path, unsigned flags) {
    Abandon();
    m_openFailure = OpenFailure::None;
    m_openReason.clear();
    if ((flags & (modeCreate | modeWrite)) != (modeCreate | modeWrite)) {
        return Refuse(OpenFailure::Unreachable, SystemReason(ERROR_INVALID_PARAMETER));
    }
    BelowRoot below;
    unsigned long error = 0;
    if (!ReachBelow(player, path, below, error)) {
        return Refuse(KindOfOpenError(error), SystemReason(error));
    }
    if (below.name.empty()) {
        return Refuse(OpenFailure::Unreachable, SystemReason(ERROR_DIRECTORY));
    }
    const DWORD attributes = GetFileAttributesW(below.entry.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Refuse(OpenFailure::Unreachable, SystemReason(ERROR_DIRECTORY));
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && IsReadOnlyFile(attributes)) {
        return Refuse(OpenFailure::ReadOnly, SystemReason(ERROR_ACCESS_DENIED));
    }
    OwnedHandle folder = OpenEntryFolder(player, below, error);
    if (!folder.Valid()) {
        return Refuse(KindOfOpenError(error), SystemReason(error));
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Made from the folder held through the pin: never on a medium that
        // the drive letter names by now instead.
        unsigned long createError = 0;
        OwnedHandle made =
            OpenRelative(folder.Get(), NewTempName(below.name), GENERIC_WRITE | DELETE, 0,
                         FILE_CREATE, FILE_NON_DIRECTORY_FILE, FILE_ATTRIBUTE_NORMAL, createError);
        if (!made.Valid()) {
            if (createError == ERROR_FILE_EXISTS || createError == ERROR_ALREADY_EXISTS) {
                continue;
            }
            return Refuse(KindOfOpenError(createError), SystemReason(createError));
        }
        HANDLE file = made.Get();
        made.Release();
        m_open = std::make_unique<OpenFile>(
            OpenFile{path, std::move(folder), std::move(below.name), file});
        if (!m_buffer) {
            m_buffer = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
        }
        m_used = 0;
        return true;
    }
    return Refuse(OpenFailure::Refused, SystemReason(ERROR_FILE_EXISTS));
}

void CFile::Flush() {
    std::size_t done = 0;
    while (done < m_used) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(m_used - done);
        if (!WriteFile(m_open->file, m_buffer.get() + done, chunk, &written, nullptr)) {
            Fail(SystemReason(GetLastError()));
        }
        if (written == 0) {
            Fail(SystemReason(ERROR_WRITE_FAULT));
        }
        done += written;
    }
    m_used = 0;
}

void CFile::Close() {
    if (!IsOpen()) {
        return;
    }
    Flush();
    // The user unplugs the player as soon as we say "done": the bytes must be
    // on the medium before the rename makes them the file.
    if (!FlushFileBuffers(m_open->file)) {
        Fail(SystemReason(GetLastError()));
    }
    if (!ReplaceTarget(m_open->file, m_open->folder.Get(), m_open->target)) {
        Fail(SystemReason(GetLastError()));
    }
    HANDLE file = m_open->file;
    m_open->file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) {
        Fail(SystemReason(GetLastError()));
    }
    m_open.reset();
    m_used = 0;
}

void CFile::Fail(const std::string& reason) {
    std::string path = m_open->path;
    Abandon();
    throw CFileException(std::move(path), reason);
}

void CFile::Abandon() noexcept {
    if (m_open) {
        // Still the temporary file until the rename: removed through its
        // own handle, wherever its medium's drive letter points now.
        if (m_open->file != INVALID_HANDLE_VALUE) {
            FILE_DISPOSITION_INFO dispose{TRUE}; // its one member, the delete flag
            SetFileInformationByHandle(m_open->file, FileDispositionInfo, &dispose,
                                       sizeof(dispose));
            CloseHandle(m_open->file);
        }
        m_open.reset();
    }
    m_used = 0;
}

void CFile::Remove(const RootPin& player, const std::string& path) {
    BelowRoot below;
    unsigned long error = 0;
    if (!ReachBelow(player, path, below, error)) {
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
    RemoveEntry(player, path, below, folder);
}
