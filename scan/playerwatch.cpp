// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/playerwatch.h"

#include "core/pathtable.h"
#include "platform/modulepath.h"
#include "scan/anycasepath.h"

// Filters a list of drives down to players and can block until a wanted one appears. The object
// owns the drive watch; WaitForPlayer runs Players again after each Wait, and asks HoldsPlayer
// when a folder was named.
PlayerWatch::PlayerWatch(std::unique_ptr<DriveWatch> drives) : m_drives(std::move(drives)) {}

std::vector<std::string> PlayerWatch::Players() {
    std::vector<std::string> players;
    for (const WatchedDrive& drive : m_drives->Drives()) {
        if (drive.saysIpod || !FindAnyCase(drive.top, {paths::kControlFolder}, true).empty()) {
            players.push_back(drive.top);
        }
    }
    return players;
}

bool HoldsPlayer(const std::vector<std::string>& players, const std::string& folder) {
    const std::string canonical = CanonicalPath(folder);
    for (const std::string& player : players) {
        // Without the empty check, two paths that both come back empty from CanonicalPath would
        // count as one folder.
        if (player == folder || (!canonical.empty() && CanonicalPath(player) == canonical)) {
            return true;
        }
    }
    return false;
}

std::string PlayerWatch::WaitForPlayer(const std::string& named) {
    for (;;) {
        const std::vector<std::string> players = Players();
        if (named.empty() && !players.empty()) {
            return players.front();
        }
        if (!named.empty() && HoldsPlayer(players, named)) {
            // Handed back as the caller spelled it, even when only the canonical forms matched.
            return named;
        }
        m_drives->Wait();
    }
}
