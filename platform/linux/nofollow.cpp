// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/nofollow.h"

#include "platform/linux/pinnedfolder.h"

#include <cerrno>
#include <fcntl.h>

FileDescriptor OpenFolderBelow(const RootPin& player, const std::string& folder) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    if (player.Held().fd < 0 || !RootPin::IsBelow(folder)) {
        errno = ENOENT;
        return FileDescriptor();
    }
    FileDescriptor current(::openat(player.Held().fd, ".", kFlags));
    std::size_t pos = 0;
    while (current.Valid() && pos < folder.size()) {
        const auto end = folder.find('/', pos);
        const std::string part =
            folder.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? folder.size() : end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // It would lead above the folder it is in, off the pin at the top.
            errno = ENOENT;
            return FileDescriptor();
        }
        // O_NOFOLLOW on a link gives ELOOP; ENOTDIR when the link names a folder
        // with O_DIRECTORY on some kernels. Either way the folder is refused.
        current = FileDescriptor(::openat(current.Get(), part.c_str(), kFlags));
    }
    return current;
}

FileDescriptor OpenParentBelow(const RootPin& player, const std::string& path, std::string& name) {
    const auto slash = path.rfind('/');
    name.assign(path, slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || !RootPin::IsBelow(path)) {
        // A folder's name is refused before anything is opened.
        errno = ENOENT;
        return FileDescriptor();
    }
    return OpenFolderBelow(player, slash == std::string::npos ? "" : path.substr(0, slash));
}
