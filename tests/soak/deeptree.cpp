// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/deeptree.h"

#include "platform/linux/filedescriptor.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Builds and removes very deep folder trees for tests. Each step opens one folder relative to the
// one before it, so no system call gets a path longer than the root's or a single name, however
// deep the tree is. AddFile creates the top folder and what lies below it; the destructor removes
// the top folder with its contents and leaves the root.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Splits at slashes and drops empty parts: "a//b/" gives "a" and "b".
std::vector<std::string> Components(const std::string& relative) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= relative.size()) {
        const std::size_t slash = relative.find('/', pos);
        const std::size_t end = slash == std::string::npos ? relative.size() : slash;
        if (end > pos) {
            parts.push_back(relative.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return parts;
}

// Removes name inside the folder open as dir, and everything below it.
void RemoveBelow(int dir, const std::string& name) {
    FileDescriptor folder(::openat(dir, name.c_str(), kFolderFlags));
    // Not a folder that can be opened, such as a file or a link: the entry itself is unlinked, and
    // a link is not followed.
    if (!folder.Valid()) {
        ::unlinkat(dir, name.c_str(), 0);
        return;
    }
    std::vector<std::string> names;
    // closedir closes the descriptor it was given, so the listing gets a duplicate and folder
    // stays open for the removals below.
    if (DIR* listing = ::fdopendir(::dup(folder.Get()))) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string child = entry->d_name;
            // Following these would lead back into the same folder or up to its parent.
            if (child != "." && child != "..") {
                names.push_back(child);
            }
        }
        ::closedir(listing);
    }
    for (const std::string& child : names) {
        RemoveBelow(folder.Get(), child);
    }
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
}

} // namespace

DeepTree::DeepTree(std::string root, std::string top)
    : m_root(std::move(root)), m_top(std::move(top)) {}

DeepTree::~DeepTree() {
    FileDescriptor root(::open(m_root.c_str(), kFolderFlags));
    if (root.Valid()) {
        RemoveBelow(root.Get(), m_top);
    }
}

void DeepTree::AddFile(const std::string& relative) const {
    std::vector<std::string> parts = Components(m_top + "/" + relative);
    FileDescriptor current(::open(m_root.c_str(), kFolderFlags));
    for (std::size_t k = 0; k + 1 < parts.size() && current.Valid(); ++k) {
        // An existing folder is fine, so several files can share the upper part of a path.
        if (::mkdirat(current.Get(), parts[k].c_str(), 0777) != 0 && errno != EEXIST) {
            throw std::runtime_error("mkdirat failed for " + parts[k]);
        }
        // If this name is not a folder, current becomes invalid, the loop ends and the error is
        // thrown below.
        current = FileDescriptor(::openat(current.Get(), parts[k].c_str(), kFolderFlags));
    }
    const int fd = current.Valid() ? ::openat(current.Get(), parts.back().c_str(),
                                              O_WRONLY | O_CREAT | O_CLOEXEC, 0666)
                                   : -1;
    if (fd < 0) {
        throw std::runtime_error("cannot create the deep file " + parts.back());
    }
    ::close(fd);
}
