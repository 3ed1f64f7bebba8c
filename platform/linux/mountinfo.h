// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/volumes.h"

#include <string>
#include <vector>

// The kernel's table of mounted file systems, behind CandidatePlayerRoots.
struct MountEntry {
    std::string mountPoint; // unescaped: "\040" in the table is a blank here
    std::string fsType;
    std::string source; // the device or what the FUSE server calls it
};

// Parses the text of /proc/self/mountinfo.
std::vector<MountEntry> ParseMountInfo(const std::string& text);

// Pseudo and network file systems: never a player, and a dead network mount
// could block the one who looks into it.
bool IsNeverAPlayer(const std::string& fsType);

// The kernel's FAT and exFAT drivers, and FUSE servers for those formats
// (their type or their source names a FAT: "fuse.fusefat", "fuseblk.exfat").
// A plain "fuseblk" says nothing of the format (NTFS drives show so too).
bool IsFatFamily(const MountEntry& mount);

// What folder is the top of, judged on the given table. A later mount on the
// same point hides the earlier one: the last entry is what the folder shows.
VolumeTop DescribeVolumeTopIn(const std::vector<MountEntry>& mounts, const std::string& folder);
