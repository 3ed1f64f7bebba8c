// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What stands for a drive: the top folder of the file system a path lies on
// (its mount point on Linux, "/" when path lies on the system's own root; on
// Windows the text before the path's first backslash, such as "E:").
std::string TopFolderOf(const std::string& path);

// The top folders of the mounted file systems that could be a player, in the
// order the system lists them, each once. The system's root and pseudo or
// network file systems are left out (looking into a dead network mount could
// block). On Windows: the removable drives, as "E:".
std::vector<std::string> CandidatePlayerRoots();

// True for the top folder of the system's own drive, which is never a player:
// "/" on Linux; on Windows drive C, and the drive Windows lies on.
bool IsSystemVolume(const std::string& top);

// What kind of file system a folder is the top of. A player the user has just
// formatted has no iPod_Control yet; these facts tell such a drive from a
// folder somewhere on a disk that merely holds songs.
struct VolumeTop {
    // The folder is the top folder of a mounted file system other than the
    // system's own root.
    bool isTop = false;
    // That file system is one a player is formatted with: FAT or exFAT, by
    // the system's own driver or through FUSE.
    bool fatFamily = false;
    // It is where the system keeps its boot files or its EFI system
    // partition, which is often FAT too but never a player.
    bool systemBoot = false;
};

VolumeTop DescribeVolumeTop(const std::string& folder);
