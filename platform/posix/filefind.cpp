#include "platform/filefind.h"

#include "platform/splitpath.h"

#include <dirent.h>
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
    return base == "/" ? "/" + folder : base + "/" + folder;
}

// RAII for a DIR stream.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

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
    if (name != kAllEntries) {
        return false;
    }
    m_folder = MakeAbsolute(folder);
    std::unique_ptr<DIR, DirCloser> dir(::opendir(m_folder.c_str()));
    if (!dir) {
        return false;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        bool folderEntry = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            // Some file systems do not say; ask, without following a link.
            struct stat st {};
            folderEntry = ::fstatat(::dirfd(dir.get()), entry->d_name, &st,
                                    AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISDIR(st.st_mode);
        }
        m_entries.push_back({entry->d_name, folderEntry});
    }
    return !m_entries.empty();
}

bool CFileFind::FindNextFile() {
    if (m_index < m_entries.size()) {
        m_current = std::move(m_entries[m_index++]);
    } else {
        m_current = {};
    }
    return m_index < m_entries.size();
}

bool CFileFind::IsDots() const {
    return m_current.name == "." || m_current.name == "..";
}

std::string CFileFind::GetFilePath() const {
    if (m_folder == "/") {
        return "/" + m_current.name;
    }
    return m_folder + "/" + m_current.name;
}
