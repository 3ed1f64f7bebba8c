/*
 * Lists a folder for a pattern ending in "*.*", or looks up one exact path, then steps through the
 * results. FindFile reads everything into m_entries; FindNextFile moves one entry at a time into
 * m_current, which the queries read, so it must be called before they describe an entry.
 */
#include "platform/filefind.h"

#include "platform/nofollow.h"

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kAllEntries = "*.*";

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
    // The root already ends in a slash: "music" becomes "/music" there, and "/home/music" under
    // "/home".
    return base == "/" ? "/" + folder : base + "/" + folder;
}

unsigned char TypeOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return DT_DIR;
    }
    if (S_ISLNK(st.st_mode)) {
        return DT_LNK;
    }
    // Anything else, a device or a pipe included, is reported as a regular file.
    return DT_REG;
}

// RAII for a DIR stream.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

CFileFind::~CFileFind() {
    Close();
}

void CFileFind::Close() {
    m_entries.clear();
    m_index = 0;
    m_current = {};
}

bool CFileFind::FindFile(const std::string& pattern) {
    Close();
    std::string folder;
    std::string name;
    SplitPath(pattern, folder, name);
    m_folder = MakeAbsolute(folder);
    if (name != kAllEntries) {
        // An exact path: one entry, found without following a final link.
        struct stat st {};
        if (name.empty() || ::lstat(pattern.c_str(), &st) != 0) {
            return false;
        }
        m_entries.push_back({name, TypeOf(st), true});
        return true;
    }
    std::unique_ptr<DIR, DirCloser> dir(::opendir(m_folder.c_str()));
    if (!dir) {
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        Entry found{entry->d_name, entry->d_type, true};
        // Some file systems leave the type unset, so it is asked for without following links. If
        // that fails too, the entry stays unknown and does not count as a directory.
        if (found.type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                found.type = TypeOf(st);
            }
        }
        m_entries.push_back(std::move(found));
    }
    return !m_entries.empty();
}

bool CFileFind::FindNextFile() {
    if (m_index < m_entries.size()) {
        m_current = std::move(m_entries[m_index++]);
    } else {
        m_current = {};
    }
    // Tells whether another entry follows, not whether this one is valid: with two entries the
    // calls return true, then false, and the second is still current.
    return m_index < m_entries.size();
}

bool CFileFind::IsDots() const {
    return m_current.valid && (m_current.name == "." || m_current.name == "..");
}

bool CFileFind::IsDirectory() const {
    return m_current.valid && m_current.type == DT_DIR;
}

std::string CFileFind::GetFilePath() const {
    if (m_folder == "/") {
        return "/" + m_current.name;
    }
    return m_folder + "/" + m_current.name;
}
