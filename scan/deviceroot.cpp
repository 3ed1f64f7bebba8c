// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/deviceroot.h"

#include "core/pathtable.h"
#include "platform/modulepath.h"
#include "platform/volumes.h"
#include "scan/anycasepath.h"

// Settles which folder a run works on. FindDeviceRoot takes the named folder or else the top of
// the executable's drive, and turns to the mounted players only when that drive is the system's.
// The result carries its drive, which StillOnItsDrive compares later, and the candidates, from
// which ReportNotOnPlayer builds its message.
std::vector<std::string> FindMountedPlayers() {
    std::vector<std::string> players;
    for (const std::string& root : CandidatePlayerRoots()) {
        // FAT shows the folder in whatever case it was made.
        if (!FindAnyCase(root, {paths::kControlFolder}, true).empty()) {
            players.push_back(root);
        }
    }
    return players;
}

DeviceRoot FindDeviceRoot(const std::string& namedPlayer) {
    DeviceRoot found;
    if (!namedPlayer.empty()) {
        found.root = CanonicalPath(namedPlayer);
        found.named = true;
    } else {
        const std::string module = GetModulePath();
        if (module.empty()) {
            // The root stays empty here, and AcceptPlayer refuses that just as it refuses a system
            // root.
            return {};
        }
        found.root = TopFolderOf(module);
        if (IsSystemRoot(found.root)) {
            found.candidates = FindMountedPlayers();
            if (found.candidates.size() == 1) {
                found.root = found.candidates.front();
            }
        }
    }
    // Taken once root is final: after a switch to a mounted player this must be that player's
    // drive, not the executable's.
    found.drive = TopFolderOf(found.root);
    return found;
}

bool StillOnItsDrive(const DeviceRoot& player) {
    return player.drive.empty() || TopFolderOf(player.root) == player.drive;
}

bool IsSystemRoot(const std::string& root) {
    return IsSystemVolume(root);
}

void ReportNotOnPlayer(LogSink& log, const DeviceRoot& found) {
    if (found.candidates.size() > 1) {
        std::string names;
        for (const std::string& player : found.candidates) {
            names += (names.empty() ? "" : ", ") + player;
        }
        log.AppendLine("Several players are mounted: " + names + ". Name one as PLAYER.");
    }
    log.AppendLine("Plumdeck must run from the iPod device!");
    log.AppendLine("..no mp3 files found :(");
}
