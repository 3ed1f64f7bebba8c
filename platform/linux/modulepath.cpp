// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/modulepath.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

// Finds the running program's path through the /proc/self/exe link, and resolves a path to its
// absolute form without links. On failure the first gives an empty string, the second the path
// unchanged.
std::string GetModulePath() {
    char buffer[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) {
        return {};
    }
    // readlink writes no ending zero, so the length must come from n.
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string CanonicalPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string result(resolved);
    // Given nullptr, realpath allocates the result itself, and the caller must free it.
    std::free(resolved);
    return result;
}
