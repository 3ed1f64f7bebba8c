#pragma once

#include <string>

// What stands for the module path on Linux. A player named on the command line
// takes the place of the executable's own path; without one the program asks
// where its executable lies, like a Windows tool started from the player's drive.
struct ModulePath {
    std::string path;
    bool namesPlayer = false; // true: path is the folder the user named as PLAYER
};

// Set once by a front end before any scan; an empty folder clears it.
void SetPlayerFolder(const std::string& folder);
ModulePath GetModulePath();

// The mount point of the file system holding path: walk up while the device
// id stays the same. "/" when path lies on the root file system.
std::string MountPointOf(const std::string& path);

// realpath() as a string; the input unchanged when it cannot be resolved.
std::string CanonicalPath(const std::string& path);
