// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/nofollow.h"

#include "platform/linux/pinnedfolder.h"

#include <cerrno>
#include <fcntl.h>

FileDescriptor OpenFolderBelow(const RootPin& player, const std::string& folder) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    std::string path;
    if (player.Held().fd < 0 || !player.Below(folder, path)) {
        errno = ENOENT;
        return FileDescriptor();
    }
    FileDescriptor current(::openat(player.Held().fd, ".", kFlags));
    std::size_t pos = 0;
    while (current.Valid() && pos < path.size()) {
        const auto end = path.find('/', pos);
        const std::string part =
            path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? path.size() : end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        // O_NOFOLLOW on a link gives ELOOP; ENOTDIR when the link names a folder
        // with O_DIRECTORY on some kernels. Either way the folder is refused.
        current = FileDescriptor(::openat(current.Get(), part.c_str(), kFlags));
    }
    return current;
}
