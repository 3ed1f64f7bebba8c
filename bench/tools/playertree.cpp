// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/tools/playertree.h"

#include "bench/tools/songnames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 0x706C756D6465636BULL;

[[noreturn]] void Fail(const std::string& path) {
    throw std::runtime_error(path + ": " + std::strerror(errno));
}

void MakeEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(path);
    }
    ::close(fd);
}

} // namespace

std::size_t MakePlayerTree(const std::string& root, const TreeShape& shape) {
    CSongNames names(kSeed);
    const std::size_t perFolder = shape.filesPerFolder == 0 ? 1 : shape.filesPerFolder;
    const std::size_t fanout = shape.fanout == 0 ? 1 : shape.fanout;
    const std::size_t folderCount = (shape.files + perFolder - 1) / perFolder;

    // Folder 0 is the root; folder k > 0 lies in folder (k - 1) / fanout, so
    // the tree fills level by level and grows deeper as it grows larger.
    std::vector<std::string> folders;
    folders.reserve(folderCount == 0 ? 1 : folderCount);
    folders.push_back(root);
    for (std::size_t k = 1; k < folderCount; ++k) {
        std::string path = folders[(k - 1) / fanout] + "/" + names.NextFolder();
        if (::mkdir(path.c_str(), 0755) != 0) {
            Fail(path);
        }
        folders.push_back(std::move(path));
    }

    // Every player has its database folder; without one the tree would only
    // be taken for a player at the top of a drive of its own.
    const std::string control = root + "/iPod_Control";
    if (::mkdir(control.c_str(), 0755) != 0) {
        Fail(control);
    }

    std::size_t songs = 0;
    for (std::size_t i = 0; i < shape.files; ++i) {
        const bool song = shape.songEvery != 0 && i % shape.songEvery == 0;
        MakeEmptyFile(folders[i % folders.size()] + "/" + names.NextFile(song));
        songs += song ? 1 : 0;
    }
    return songs;
}
