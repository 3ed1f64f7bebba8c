// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class RootPin;

// The restore after its search: prepares the database folder and writes a
// fresh iTunesSD naming files, in their order. files are device paths, as
// ToPlayerList makes them. True when iTunesSD was written completely. When false,
// failure holds the line to tell the user, or stays empty when iTunesSD could
// not be opened (the other files are rewritten by then). A refused write or
// close escapes as CFileException.
bool RestoreDatabase(const RootPin& player, const std::vector<std::string>& files,
                     std::string& failure);
