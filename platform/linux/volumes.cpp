// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/volumes.h"

#include "platform/linux/mountinfo.h"
#include "platform/modulepath.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>

namespace {

// Mount points are written with blanks, tabs, newlines and backslashes as
// three-digit octal escapes.
std::string Unescape(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t k = 0; k < field.size(); ++k) {
        // A backslash with fewer than three characters after it cannot be an escape and is kept as
        // it is.
        if (field[k] == '\\' && k + 3 < field.size()) {
            const char a = field[k + 1];
            const char b = field[k + 2];
            const char c = field[k + 3];
            // The first digit stops at 3 so that the value fits a byte: \377 is 255. For \040 the
            // sum is 0 * 64 + 4 * 8 + 0 = 32, a blank.
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                // The loop's own step passes the fourth character of the escape.
                k += 3;
                continue;
            }
        }
        out.push_back(field[k]);
    }
    return out;
}

std::vector<MountEntry> ReadMounts() {
    // If the table cannot be opened, the text stays empty and so does the list of mounts.
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return ParseMountInfo(text.str());
}

std::string ParentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // A slash at position 0 means the parent is the root itself: "/media" gives "/", while
    // "/media/ipod" gives "/media".
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

} // namespace

std::vector<MountEntry> ParseMountInfo(const std::string& text) {
    // Each line: id parent major:minor root mount-point options [optional...] - type source ...
    std::vector<MountEntry> mounts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Splitting comes before unescaping; the other way round, a blank in a mount point would
        // cut it in two.
        std::istringstream fields(line);
        std::vector<std::string> parts;
        std::string field;
        while (fields >> field) {
            parts.push_back(field);
        }
        if (parts.size() < 7) {
            continue;
        }
        // Fields 0 to 5 are fixed and any number of optional ones follow, so the "-" has to be
        // searched for. In "36 35 8:17 / /mnt/a rw shared:1 - vfat /dev/sdb1 rw" it is field 7,
        // the type is field 8 and the source field 9.
        std::size_t dash = 6;
        while (dash < parts.size() && parts[dash] != "-") {
            ++dash;
        }
        // Without a type after the dash, or without a dash at all, the line is of no use.
        if (dash + 1 >= parts.size()) {
            continue;
        }
        mounts.push_back({Unescape(parts[4]), parts[dash + 1],
                          dash + 2 < parts.size() ? Unescape(parts[dash + 2]) : std::string()});
    }
    return mounts;
}

bool IsNeverAPlayer(const std::string& fsType) {
    static constexpr std::array<std::string_view, 34> kTypes = {
        "proc",       "sysfs",    "cgroup",          "cgroup2",    "devpts",      "devtmpfs",
        "mqueue",     "debugfs",  "tracefs",         "securityfs", "pstore",      "bpf",
        "autofs",     "configfs", "fusectl",         "hugetlbfs",  "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs",     "ramfs",           "nfs",        "nfs4",        "cifs",
        "smb3",       "smbfs",    "fuse.sshfs",      "sshfs",      "9p",          "ceph",
        "glusterfs",  "davfs",    "fuse.gvfsd-fuse", "fuse.portal"};
    // Whole names are compared, so a FUSE type counts only if its full name, such as "fuse.sshfs",
    // is listed.
    for (std::string_view type : kTypes) {
        if (fsType == type) {
            return true;
        }
    }
    return false;
}

namespace {

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return text;
}

// Where systems mount their boot files and EFI system partition.
bool IsBootMountPoint(const std::string& mountPoint) {
    for (const std::string_view top : {"/boot", "/efi"}) {
        // The character after the prefix must be a slash: "/boot/efi" matches, "/bootcamp" does
        // not. Equality is tested first, so the index stays inside the string.
        if (mountPoint == top || (mountPoint.starts_with(top) && mountPoint[top.size()] == '/')) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsFatFamily(const MountEntry& mount) {
    static constexpr std::array<std::string_view, 4> kKernelTypes = {"vfat", "msdos", "umsdos",
                                                                     "exfat"};
    for (const std::string_view type : kKernelTypes) {
        if (mount.fsType == type) {
            return true;
        }
    }
    const std::string type = Lowered(mount.fsType);
    // The looser search for "fat" is kept to FUSE mounts, so that other file systems are not taken
    // for FAT because of their source's name.
    if (!type.starts_with("fuse")) {
        return false;
    }
    // "fuse.NAME" or "fuseblk.NAME" carries the server's name; without one,
    // only the source can tell.
    const auto dot = type.find('.');
    // "fuse.exfat" gives "exfat", which contains "fat"; plain "fuseblk" gives an empty subtype.
    const std::string subtype = dot == std::string::npos ? std::string() : type.substr(dot + 1);
    return subtype.find("fat") != std::string::npos ||
           Lowered(mount.source).find("fat") != std::string::npos;
}

VolumeTop DescribeVolumeTopIn(const std::vector<MountEntry>& mounts, const std::string& folder) {
    VolumeTop top;
    // The system root is never reported as a volume top, whatever is mounted there.
    if (folder.empty() || folder == "/") {
        return top;
    }
    const MountEntry* shown = nullptr;
    for (const MountEntry& mount : mounts) {
        // The search goes on after a match, so the last one wins: a later mount on the same folder
        // hides the earlier ones.
        if (mount.mountPoint == folder) {
            shown = &mount;
        }
    }
    if (shown != nullptr) {
        top.isTop = true;
        top.fatFamily = IsFatFamily(*shown);
        top.systemBoot = IsBootMountPoint(folder);
    }
    return top;
}

VolumeTop DescribeVolumeTop(const std::string& folder) {
    return DescribeVolumeTopIn(ReadMounts(), folder);
}

std::vector<std::string> CandidatePlayerRoots() {
    std::vector<std::string> roots;
    for (const MountEntry& mount : ReadMounts()) {
        // Filtered by type alone, without touching the mount point, since looking into a dead
        // network mount could block.
        if (mount.mountPoint == "/" || IsNeverAPlayer(mount.fsType)) {
            continue;
        }
        // Several mounts may be stacked on one folder; it is listed once, at its first position.
        bool seen = false;
        for (const std::string& root : roots) {
            seen = seen || root == mount.mountPoint;
        }
        if (!seen) {
            roots.push_back(mount.mountPoint);
        }
    }
    return roots;
}

std::string TopFolderOf(const std::string& path) {
    // The mount point: walk up while the device id stays the same.
    std::string current = CanonicalPath(path);
    struct stat st {};
    // A path that cannot be examined counts as lying on the root volume, which IsSystemVolume then
    // reports as the system's.
    if (current.empty() || ::stat(current.c_str(), &st) != 0) {
        return "/";
    }
    const dev_t device = st.st_dev;
    while (current != "/") {
        const std::string parent = ParentOf(current);
        struct stat up {};
        // A parent on another device, or one that cannot be examined, makes the current folder the
        // top. If "/media/ipod" and "/media" differ in device, the result is "/media/ipod".
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != device) {
            return current;
        }
        current = parent;
    }
    return current;
}

bool IsSystemVolume(const std::string& top) {
    return top == "/";
}
