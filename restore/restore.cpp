#include "restore/restore.h"

#include "platform/file.h"
#include "platform/rootpin.h"
#include "restore/dbfolder.h"
#include "restore/pathtable.h"
#include "restore/playerlist.h"
#include "restore/sdformat.h"
#include "restore/songkinds.h"

bool RestoreDatabase(const RootPin& player, const std::vector<std::string>& files,
                     std::string& failure) {
    failure.clear();
    if (files.empty()) {
        failure = "no mp3 files found";
        return false;
    }
    if (files.size() > sd::kMaxCount) {
        // The count field has three bytes; a list it cannot describe would
        // make the player read past its end. Checked before anything changes.
        failure = "Too many songs for the player's list: " + std::to_string(files.size()) +
                  " found, at most " + std::to_string(sd::kMaxCount) + " fit.";
        return false;
    }
    if (!PrepareDbFolder(player)) {
        failure = "Cannot restore db directory. Might be damaged or access denied.";
        return false;
    }

    const std::string& root = player.Root();
    CFile file;
    if (!file.Open(player, JoinRoot(root, paths::kITunesSD),
                   CFile::modeCreate | CFile::modeWrite)) {
        return false;
    }
    SdHeader header;
    SdEntry entry;
    BuildSdHeader(static_cast<std::uint32_t>(files.size()), header);
    file.Write(header.data(), header.size());
    for (const std::string& path : files) {
        BuildSdEntry(path, entry, EntryKindOf(path));
        file.Write(entry.data(), entry.size());
    }
    file.Close();
    return true;
}
