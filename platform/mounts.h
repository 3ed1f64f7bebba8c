#pragma once

#include <string>
#include <vector>

struct MountEntry {
    std::string mountPoint; // unescaped: "\040" in the table is a blank here
    std::string fsType;
};

// The mounted file systems, as the kernel lists them for this process.
std::vector<MountEntry> ReadMounts();

// Parses the text of /proc/self/mountinfo.
std::vector<MountEntry> ParseMountInfo(const std::string& text);

// Pseudo and network file systems: never a player, and a dead network mount
// could block the one who looks into it.
bool IsNeverAPlayer(const std::string& fsType);
