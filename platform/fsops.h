#pragma once

#include <string>

// Create folder: mkdir without following a link on the way, so a linked
// parent can never make us create a folder off the player. False on any
// failure, an existing folder included (every caller ignores it).
bool CreateFolder(const std::string& path);

// True when path names a folder (following links, as a name typed by the user
// would be).
bool IsFolder(const std::string& path);
