// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scan/logsink.h"

#include <string>
#include <vector>

// Turns the found files into the list a restore writes: each path becomes the
// device path the player knows the song by, and a song whose device path
// needs more UTF-16 units than an entry's name field holds is left out, with
// one line through log. Stored cut, such a name would name no file, or the
// same file as another song. The rest keep their play order.
//
// The restore and check both go through here, so check compares the stored
// list with exactly what a restore would write now.
void ToPlayerList(std::vector<std::string>& files, const std::string& root, ILogSink& log);

// The line for a song left out because its name is too long for the player.
std::string NameTooLongLine(const std::string& devicePath, std::size_t units);
