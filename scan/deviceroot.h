// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"

#include <string>
#include <vector>

// The top folder of the player, and how it was found.
struct DeviceRoot {
    std::string root;
    // When the program does not lie on a player and no PLAYER was named: the
    // mounted players seen (more than one means none was chosen).
    std::vector<std::string> candidates;
    // The user named the folder as PLAYER, rather than it being found. A
    // named top folder of a drive may be a player not yet given its
    // iPod_Control.
    bool named = false;
    // The top folder of the drive the root lay on when it was found. A
    // restore later refuses to work on a root that has left its drive (the
    // player was pulled out, and its name now leads elsewhere). Empty: not
    // known, not checked.
    std::string drive;
};

// With a PLAYER folder (namedPlayer not empty): that folder, made absolute and
// canonical. Otherwise the top folder of the drive holding the executable, so a
// program anywhere on the player gets the same root. A program on the system
// drive (started from the desktop menu) takes the one mounted player instead,
// when exactly one is mounted; otherwise the root stays "/", which is refused.
DeviceRoot FindDeviceRoot(const std::string& namedPlayer);

// False when the root no longer lies on the drive it was found on.
bool StillOnItsDrive(const DeviceRoot& player);

// Mounted drives whose top folder holds an iPod_Control folder, in any letter case.
std::vector<std::string> FindMountedPlayers();

// The system's own drive, never a player: "/" on Linux; drive C, or the
// drive Windows lies on.
bool IsSystemRoot(const std::string& root);

// The lines that refuse to work off a player; with several players mounted,
// one line before them names them.
void ReportNotOnPlayer(LogSink& log, const DeviceRoot& found);
