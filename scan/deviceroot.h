#pragma once

#include <string>

// The top folder of the player. With a PLAYER folder it is that folder, made
// absolute and canonical; otherwise the mount point of the file system that
// holds the executable, so a program anywhere on the player gets the same root.
std::string GetDeviceRoot();

// A root of "/" is the system's own file system, never a player.
bool IsSystemRoot(const std::string& root);

// Every path the program builds is the device root, one "/" and a relative path.
std::string JoinRoot(const std::string& root, const std::string& relative);
