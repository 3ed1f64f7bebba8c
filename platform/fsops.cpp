/*
 * Makes a folder with mkdirat on the already opened parent, so the path is not looked up a second
 * time; the folder test is a plain stat.
 */
#include "platform/fsops.h"

#include "platform/nofollow.h"

#include <sys/stat.h>

bool CreateFolder(const std::string& path) {
    std::string parent;
    std::string name;
    SplitPath(path, parent, name);
    if (name.empty()) {
        return false;
    }
    CFd dir(OpenFolderNoFollow(parent));
    return dir.Valid() && ::mkdirat(dir.Get(), name.c_str(), 0777) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
