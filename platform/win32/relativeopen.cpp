// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/relativeopen.h"

#include "platform/win32/winapi.h"

#include <cstring>
#include <vector>
#include <winternl.h>

namespace {

// The class of NtSetInformationFile that renames, which winternl.h does not name.
constexpr auto kFileRenameInformation = static_cast<FILE_INFORMATION_CLASS>(10);

// The result borrows the characters of text, so text must outlive every use of it. Both lengths
// count bytes without the terminator ("Music" gives 10) and are 16 bits wide, so a name must stay
// below 32768 units.
UNICODE_STRING Counted(const std::wstring& text) {
    UNICODE_STRING counted;
    counted.Buffer = const_cast<wchar_t*>(text.c_str());
    counted.Length = static_cast<USHORT>(text.size() * sizeof(wchar_t));
    counted.MaximumLength = counted.Length;
    return counted;
}

} // namespace

OwnedHandle OpenRelative(void* from, const std::wstring& name, unsigned long access,
                         unsigned long share, unsigned long disposition, unsigned long options,
                         unsigned long attributes, unsigned long& error) {
    UNICODE_STRING counted = Counted(name);
    OBJECT_ATTRIBUTES object;
    // Passing from as the root directory is what makes the name relative to that open folder.
    // Without the case flag the native call may tell "Music" from "MUSIC", unlike CreateFileW.
    InitializeObjectAttributes(&object, &counted, OBJ_CASE_INSENSITIVE, from, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE file = INVALID_HANDLE_VALUE;
    // Synchronous I/O on a native handle needs the SYNCHRONIZE right as well as the option, so
    // both are added here and callers pass neither.
    const NTSTATUS result =
        NtCreateFile(&file, access | SYNCHRONIZE, &object, &status, nullptr, attributes, share,
                     disposition, options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    // An NTSTATUS below zero is a warning or an error; success and informational codes are zero or
    // above.
    if (result < 0) {
        error = RtlNtStatusToDosError(result);
        // CreateFileW says so for CREATE_NEW; callers know that word.
        if (error == ERROR_ALREADY_EXISTS) {
            error = ERROR_FILE_EXISTS;
        }
        return {};
    }
    error = 0;
    return {file, CloseHandle};
}

bool RenameRelative(void* file, void* to, const std::wstring& name, bool replace,
                    unsigned long& error) {
    // FILE_RENAME_INFO of kernel32 is the same layout as the native call's.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    // The structure already includes one character of FileName, so the buffer has room for the
    // whole name and is zeroed behind it.
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->RootDirectory = to;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.data(), name.size() * sizeof(wchar_t));
    IO_STATUS_BLOCK status{};
    // The system grants a rename only on a handle opened with DELETE access, which the caller must
    // have asked for.
    const NTSTATUS result = NtSetInformationFile(
        file, &status, rename, static_cast<ULONG>(buffer.size()), kFileRenameInformation);
    if (result < 0) {
        error = RtlNtStatusToDosError(result);
        return false;
    }
    error = 0;
    return true;
}
