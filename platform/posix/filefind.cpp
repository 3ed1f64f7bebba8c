// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filefind.h"

#include "platform/splitpath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kAllEntries = "*.*";

// With "/mnt" as current folder, "Music" becomes "/mnt/Music" and "." becomes "/mnt". The input
// comes back unchanged when the current folder cannot be determined.
std::string MakeAbsolute(const std::string& folder) {
    if (folder.starts_with('/')) {
        return folder;
    }
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return folder;
    }
    std::string base(cwd);
    if (folder == ".") {
        return base;
    }
    // In "/" the separator is already there, and adding another would give "//Music".
    return base == "/" ? "/" + folder : base + "/" + folder;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

// FindFile reads the whole folder into entries. FindNextFile then moves them one at a time into
// current, which the getters read; index is the next one to take.
struct CFileFind::Listing {
    struct Entry {
        std::string name;
        bool folder = false;
        bool link = false;
    };
    std::string folder;
    std::vector<Entry> entries;
    std::size_t index = 0;
    Entry current;
};

CFileFind::CFileFind() : m_listing(std::make_unique<Listing>()) {}

CFileFind::~CFileFind() = default;

void CFileFind::Close() {
    m_listing->entries.clear();
    m_listing->index = 0;
    m_listing->current = {};
}

// Only "*.*" as the last component is accepted. The old listing is dropped first, so it is gone
// even when the call returns false.
bool CFileFind::FindFile(const std::string& pattern) {
    Close();
    std::string folder;
    std::string name;
    SplitPath(pattern, folder, name);
    if (name != kAllEntries) {
        return false;
    }
    Listing& l = *m_listing;
    l.folder = MakeAbsolute(folder);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(l.folder.c_str()));
    if (!dir) {
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat st {};
        // Some file systems do not report a type in the entry, and only then is the entry itself
        // examined.
        bool known = entry->d_type != DT_UNKNOWN;
        if (!known) {
            known = ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        }
        const bool link = entry->d_type == DT_LNK || (!known ? false : S_ISLNK(st.st_mode));
        bool folderEntry = entry->d_type == DT_DIR ||
                           (entry->d_type == DT_UNKNOWN && known && S_ISDIR(st.st_mode));
        if (link) {
            // For a link the target is examined, so a link to a folder counts as both link and
            // folder, and a dangling one as link only.
            folderEntry =
                ::fstatat(::dirfd(dir.get()), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        l.entries.push_back({entry->d_name, folderEntry, link});
    }
    return !l.entries.empty();
}

// Linked folders are not entered, which keeps a recursive walk from leaving the tree or going in
// circles.
bool CFileFind::FindFile(CFileFind& parent) {
    if (!parent.IsDirectory() || parent.IsLink()) {
        Close();
        return false;
    }
    return FindFile(parent.GetFilePath() + "/*.*");
}

// The result tells whether more entries follow, not whether this one is valid. With "a" and "b"
// the first call gives "a" and true, the second "b" and false, so the caller must still handle the
// entry after false. A further call leaves an empty entry.
bool CFileFind::FindNextFile() {
    Listing& l = *m_listing;
    if (l.index < l.entries.size()) {
        l.current = std::move(l.entries[l.index++]);
    } else {
        l.current = {};
    }
    return l.index < l.entries.size();
}

bool CFileFind::IsDots() const {
    return m_listing->current.name == "." || m_listing->current.name == "..";
}

bool CFileFind::IsDirectory() const {
    return m_listing->current.folder;
}

bool CFileFind::IsLink() const {
    return m_listing->current.link;
}

std::string_view CFileFind::GetFileName() const {
    return m_listing->current.name;
}

std::string CFileFind::GetFilePath() const {
    if (m_listing->folder == "/") {
        return "/" + m_listing->current.name;
    }
    return m_listing->folder + "/" + m_listing->current.name;
}

std::size_t CFileFind::ReadFileStart(unsigned char* buffer, std::size_t size) const {
    if (m_listing->current.link || m_listing->current.folder) {
        return 0;
    }
    // O_NOFOLLOW refuses a link put there since the listing, and O_NONBLOCK keeps the open from
    // hanging on a pipe without a writer.
    const int fd = ::open(GetFilePath().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const ssize_t got = ::read(fd, buffer, size);
    ::close(fd);
    // A read error also gives 0, so the caller cannot tell it from an empty file.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}
