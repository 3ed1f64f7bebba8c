// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filefind.h"

#include "platform/modulepath.h"
#include "platform/pathsyntax.h"
#include "platform/win32/apipath.h"
#include "platform/win32/winapi.h"

#include <vector>

namespace {

// A folder held open while it is listed and while its subfolders are: without
// FILE_SHARE_DELETE nobody can rename or remove it (nor, on Windows, rename a
// folder above it), so the name the listing goes by keeps naming it.
HANDLE HoldFolder(const std::wstring& apiPath, bool followLink) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : DWORD{FILE_FLAG_OPEN_REPARSE_POINT});
    return CreateFileW(apiPath.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, flags, nullptr);
}

bool IsRealFolder(HANDLE folder) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(folder, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void AppendJoined(const std::string& folder, std::string_view name, std::string& out) {
    out.append(folder);
    if (folder.empty() || !pathsyntax::IsSeparator(folder.back())) {
        out.push_back(pathsyntax::Separator());
    }
    out.append(name);
}

} // namespace

struct CFileFind::Listing {
    struct Entry {
        std::string name;
        DWORD attributes = 0;
    };
    HANDLE held = INVALID_HANDLE_VALUE;
    std::string folder;         // absolute, as a person writes it ("E:" for a drive)
    std::vector<Entry> entries; // in the order the file system gave them
    // The entry FindNextFile makes current next; entries stay as read until
    // Release, so the current name stays valid in them.
    std::size_t next = 0;

    void Release() {
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
        }
        entries.clear();
        next = 0;
    }

    // Every entry of the held folder, read at once with the large fetch, so
    // the listing costs few trips to the device.
    bool ReadAll(const std::wstring& apiPath) {
        std::wstring pattern = apiPath;
        if (pattern.back() != L'\\') {
            pattern.push_back(L'\\');
        }
        pattern.push_back(L'*');
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (find == INVALID_HANDLE_VALUE) {
            return false;
        }
        do {
            entries.push_back({Narrow(data.cFileName), data.dwFileAttributes});
        } while (FindNextFileW(find, &data));
        FindClose(find);
        return !entries.empty();
    }
};

CFileFind::CFileFind() : m_listing(std::make_unique<Listing>()) {}

CFileFind::~CFileFind() {
    Close();
}

void CFileFind::Close() {
    m_listing->Release();
    m_current = Current();
}

bool CFileFind::FindFile(const std::string& folder) {
    Close();
    Listing& l = *m_listing;
    // "E:" is the drive's top folder, kept as written; "" the top of the
    // current drive.
    if (folder.empty()) {
        l.folder = CanonicalPath(std::string(1, pathsyntax::Separator()));
    } else if (folder.size() == 2 && folder[1] == ':') {
        l.folder = folder;
    } else {
        l.folder = CanonicalPath(folder);
    }
    const std::wstring api = ApiPath(l.folder);
    // The top folder may be reached through a link, as a name the user gave.
    l.held = HoldFolder(api, true);
    if (l.held == INVALID_HANDLE_VALUE) {
        return false;
    }
    return l.ReadAll(api);
}

bool CFileFind::FindFile(CFileFind& parent) {
    Close();
    if (!parent.IsDirectory() || parent.IsLink() || parent.IsDots()) {
        return false;
    }
    Listing& l = *m_listing;
    l.folder = parent.GetFilePath();
    const std::wstring api = ApiPath(l.folder);
    // Never through a reparse point: a folder swapped for a junction since
    // the parent was read lists nothing.
    l.held = HoldFolder(api, false);
    if (l.held == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (!IsRealFolder(l.held)) {
        Close();
        return false;
    }
    return l.ReadAll(api);
}

bool CFileFind::FindNextFile() {
    Listing& l = *m_listing;
    m_current = Current();
    if (l.next < l.entries.size()) {
        const Listing::Entry& entry = l.entries[l.next++];
        m_current.name = entry.name;
        m_current.directory = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        m_current.link = (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }
    return l.next < l.entries.size();
}

// The listing's attributes already say whether a link leads to a folder.
bool CFileFind::LinkLeadsToFolder() const {
    return false;
}

void CFileFind::AppendFilePath(std::string& out) const {
    AppendJoined(m_listing->folder, GetFileName(), out);
}

std::size_t CFileFind::ReadFileStart(unsigned char* buffer, std::size_t size) const {
    if (m_current.name.empty() || IsDirectory() || IsLink()) {
        return 0;
    }
    HANDLE file = CreateFileW(ApiPath(GetFilePath()).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    DWORD got = 0;
    const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
    if (!ReadFile(file, buffer, wanted, &got, nullptr)) {
        got = 0;
    }
    CloseHandle(file);
    return got;
}

std::string FindEntryByName(const std::string& folder, const std::string& name, bool mustBeFolder) {
    // A name is looked up as a pattern: none of the pattern's own characters.
    if (name.empty() || name.find_first_of("*?<>\"/\\:") != std::string::npos) {
        return {};
    }
    // The folder made absolute as FindFile makes it.
    std::string base;
    if (folder.empty()) {
        base = CanonicalPath(std::string(1, pathsyntax::Separator()));
    } else if (folder.size() == 2 && folder[1] == ':') {
        base = folder;
    } else {
        base = CanonicalPath(folder);
    }
    std::string probe;
    AppendJoined(base, name, probe);
    // Windows folds letter case: the lookup finds the entry in any case and
    // tells its name as stored, as a listing of the folder would.
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(ApiPath(probe).c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        return {};
    }
    FindClose(find);
    if (mustBeFolder && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return {};
    }
    std::string path;
    AppendJoined(base, Narrow(data.cFileName), path);
    return path;
}
