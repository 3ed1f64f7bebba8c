#include "scan/deviceroot.h"

#include "platform/filefind.h"
#include "platform/modulepath.h"
#include "platform/mounts.h"
#include "platform/rootpin.h"
#include "scan/lowercopy.h"

namespace {

constexpr std::string_view kControlFolderKey = "ipod_control";

bool HoldsControlFolder(const std::string& mountPoint) {
    CFileFind find;
    if (!find.FindFile(JoinRoot(mountPoint, "*.*"))) {
        return false;
    }
    bool more = false;
    do {
        more = find.FindNextFile();
        // FAT shows the folder in whatever case it was made.
        if (find.IsDirectory() && LowerCopy(find.GetFileName()) == kControlFolderKey) {
            return true;
        }
    } while (more);
    return false;
}

} // namespace

std::vector<std::string> FindMountedPlayers() {
    std::vector<std::string> players;
    for (const MountEntry& mount : ReadMounts()) {
        if (mount.mountPoint == "/" || IsNeverAPlayer(mount.fsType)) {
            continue;
        }
        bool seen = false;
        for (const std::string& player : players) {
            seen = seen || player == mount.mountPoint;
        }
        if (!seen && HoldsControlFolder(mount.mountPoint)) {
            players.push_back(mount.mountPoint);
        }
    }
    return players;
}

DeviceRoot FindDeviceRoot(const std::string& namedPlayer) {
    if (!namedPlayer.empty()) {
        return {CanonicalPath(namedPlayer), {}};
    }
    const ModulePath module = GetModulePath();
    if (module.path.empty()) {
        return {};
    }
    if (module.namesPlayer) {
        return {CanonicalPath(module.path), {}};
    }
    DeviceRoot found{MountPointOf(module.path), {}};
    if (IsSystemRoot(found.root)) {
        found.candidates = FindMountedPlayers();
        if (found.candidates.size() == 1) {
            found.root = found.candidates.front();
        }
    }
    return found;
}

std::string GetDeviceRoot() {
    // During a restore the root is the pinned one: the steps that ask again
    // must not find another player, or none, at a different place.
    if (const CRootPin* pin = CRootPin::Active()) {
        return pin->Root();
    }
    return FindDeviceRoot({}).root;
}

bool IsSystemRoot(const std::string& root) {
    return root == "/";
}

void ReportNotOnPlayer(ILogSink& log, const DeviceRoot& found) {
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

std::string JoinRoot(const std::string& root, const std::string& relative) {
    return root + "/" + relative;
}
