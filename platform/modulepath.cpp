/*
 * Finds where the program sits and which mount a path is on. A folder set beforehand is returned,
 * marked true, in place of the executable's path; the mount search resolves links first and then
 * climbs parent by parent.
 */
#include "platform/modulepath.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string& PlayerFolder() {
    static std::string folder;
    return folder;
}

std::string ParentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

} // namespace

void SetPlayerFolder(const std::string& folder) {
    PlayerFolder() = folder;
}

ModulePath GetModulePath() {
    if (!PlayerFolder().empty()) {
        return {PlayerFolder(), true};
    }
    char buffer[PATH_MAX + 1];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) {
        return {};
    }
    return {std::string(buffer, static_cast<std::size_t>(n)), false};
}

std::string CanonicalPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string result(resolved);
    std::free(resolved);
    return result;
}

std::string MountPointOf(const std::string& path) {
    std::string current = CanonicalPath(path);
    struct stat st {};
    if (current.empty() || ::stat(current.c_str(), &st) != 0) {
        return "/";
    }
    const dev_t device = st.st_dev;
    while (current != "/") {
        const std::string parent = ParentOf(current);
        struct stat up {};
        // A change of device marks the mount point: with a disk on /media/x, /media/x/a climbs to
        // /media/x and stops, as /media is on another device.
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != device) {
            return current;
        }
        current = parent;
    }
    return current;
}
