// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fsops.h"

#include "platform/linux/errorreason.h"
#include "platform/linux/nofollow.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CreateFolder(const RootPin& player, const std::string& path) {
    std::string name;
    const FileDescriptor dir = OpenParentBelow(player, path, name);
    return !name.empty() && dir.Valid() && ::mkdirat(dir.Get(), name.c_str(), 0777) == 0;
}

bool EnsureFolder(const RootPin& player, const std::string& path, std::string& reason) {
    int made = 0;
    {
        std::string name;
        const FileDescriptor dir = OpenParentBelow(player, path, name);
        if (name.empty()) {
            reason = ErrorReason(EINVAL);
            return false;
        }
        if (!dir.Valid()) {
            reason = ErrorReason(errno);
            return false;
        }
        made = ::mkdirat(dir.Get(), name.c_str(), 0777) == 0 ? 0 : errno;
    }
    // Whatever the creation said, what counts is whether a folder is there
    // now that we can reach without a link (a read-only medium refuses the
    // creation of a folder that is already there with EROFS on some systems).
    const FileDescriptor folder = OpenFolderBelow(player, path);
    if (folder.Valid()) {
        return true;
    }
    reason = ErrorReason(made != 0 && made != EEXIST ? made : errno);
    return false;
}

bool EntryExists(const RootPin& player, const std::string& path) {
    std::string name;
    const FileDescriptor dir = OpenParentBelow(player, path, name);
    struct stat st {};
    return !name.empty() && dir.Valid() &&
           ::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void FlushFolder(const RootPin& player, const std::string& folder) {
    const FileDescriptor dir = OpenFolderBelow(player, folder);
    if (dir.Valid()) {
        ::fsync(dir.Get());
    }
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
