/*
 * Creates and looks up single entries below a pinned root: the path is split, its folder opened
 * through the pin, and the last name used relative to that folder. IsFolder instead takes an
 * ordinary path and follows links.
 */
#include "platform/fsops.h"

#include "platform/posix/nofollow.h"
#include "platform/splitpath.h"

#include <fcntl.h>
#include <sys/stat.h>

bool CreateFolder(const RootPin& player, const std::string& path) {
    std::string parent;
    std::string name;
    SplitPath(path, parent, name);
    if (name.empty()) {
        return false;
    }
    const FileDescriptor dir = OpenFolderBelow(player, parent);
    // False also when the name already exists; missing parents are not created.
    return dir.Valid() && ::mkdirat(dir.Get(), name.c_str(), 0777) == 0;
}

bool EntryExists(const RootPin& player, const std::string& path) {
    std::string parent;
    std::string name;
    SplitPath(path, parent, name);
    if (name.empty()) {
        return false;
    }
    const FileDescriptor dir = OpenFolderBelow(player, parent);
    struct stat st {};
    return dir.Valid() && ::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
