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
