// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The kernel's table of mounted file systems, behind CandidatePlayerRoots.
struct MountEntry {
    std::string mountPoint; // unescaped: "\040" in the table is a blank here
    std::string fsType;
};

// Parses the text of /proc/self/mountinfo.
std::vector<MountEntry> ParseMountInfo(const std::string& text);

// Pseudo and network file systems: never a player, and a dead network mount
// could block the one who looks into it.
bool IsNeverAPlayer(const std::string& fsType);
