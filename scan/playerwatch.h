// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/drivewatch.h"

#include <memory>
#include <string>
#include <vector>

// The mounted players, told apart from the other drives the system reports:
// a drive whose top folder holds iPod_Control (in any letter case), or one
// that says it is an iPod.
class PlayerWatch final {
public:
    explicit PlayerWatch(std::unique_ptr<DriveWatch> drives = WatchDrives());

    int Descriptor() const { return m_drives->Descriptor(); }
    short PollEvents() const { return m_drives->PollEvents(); }
    // True when the drives may have changed: Players() then tells how.
    bool Process() { return m_drives->Process(); }

    // The top folders of the mounted players, in the system's order.
    std::vector<std::string> Players();

    // Waits until a player is mounted and returns its top folder: the first
    // one listed, or with `named` set that folder once it is a player.
    // Returns at once when one is mounted already.
    std::string WaitForPlayer(const std::string& named);

private:
    std::unique_ptr<DriveWatch> m_drives;
};

// True when `players` holds `folder` (as given or made canonical).
bool HoldsPlayer(const std::vector<std::string>& players, const std::string& folder);
