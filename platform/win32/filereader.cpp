// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filereader.h"

#include "platform/win32/apipath.h"
#include "platform/win32/systemreason.h"
#include "platform/win32/winapi.h"

// Opens a file for shared reading, notes its size and then hands out its bytes in order. Open
// drops the previous file first and keeps the new handle only once it has proved to be a file, so
// after a failed Open nothing is open and Read returns false.
struct FileReader::OpenFile {
    HANDLE file = INVALID_HANDLE_VALUE;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
};

FileReader::FileReader() = default;
FileReader::~FileReader() = default;

FileReader::Status FileReader::Open(const std::string& path) {
    m_open.reset();
    m_size = 0;
    // Kept in a local until the checks pass, so that each early return closes the handle.
    auto open = std::make_unique<OpenFile>();
    // Others may go on writing or deleting it; a folder opens too, to be told
    // apart below.
    open->file = CreateFileW(ApiPath(path).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (open->file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_reason = SystemReason(error);
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Status::Missing
                                                                              : Status::Failed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(open->file, &info)) {
        m_reason = SystemReason(GetLastError());
        return Status::Failed;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        m_reason = "not a file";
        return Status::Failed;
    }
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
    m_size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    m_open = std::move(open);
    return Status::Ok;
}

bool FileReader::Read(std::span<std::uint8_t> into, std::size_t& got) {
    got = 0;
    while (m_open && got < into.size()) {
        DWORD read = 0;
        // ReadFile takes a 32-bit count, so a larger span is filled in pieces of at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(into.size() - got, 1u << 30));
        if (!ReadFile(m_open->file, into.data() + got, chunk, &read, nullptr)) {
            m_reason = SystemReason(GetLastError());
            return false;
        }
        // Success with zero bytes is the end of the file: got stays short and the result is still
        // true.
        if (read == 0) {
            break;
        }
        got += read;
    }
    return m_open != nullptr;
}
