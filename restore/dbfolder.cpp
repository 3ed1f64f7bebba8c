// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/dbfolder.h"

#include "core/pathtable.h"
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/fsops.h"
#include "platform/rootpin.h"
#include "restore/folderflush.h"
#include "restore/images/imagewriter.h"

#include <algorithm>

bool FileExists(const RootPin& player, const std::string& path) {
    return EntryExists(player, path);
}

bool RemoveFile(const RootPin& player, const std::string& path) {
    try {
        CFile::Remove(player, path);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool MakeFolder(const RootPin& player, const std::string& path) {
    return CreateFolder(player, path);
}

namespace {

// Removes a state file that is there; a file that is gone by the time it is
// removed (someone else removed it meanwhile) is as good as removed.
Result<void> RemoveState(const RootPin& player, const std::string& path) {
    try {
        CFile::Remove(player, path);
    } catch (const CFileException& error) {
        if (FileExists(player, path)) {
            return Failure{"Cannot remove " + error.Path() + ": " + error.Reason()};
        }
    }
    return {};
}

} // namespace

Result<void> PrepareDbFolder(const RootPin& player, FolderFlush& flush,
                             const std::vector<const std::string*>& spared) {
    MakeFolder(player, paths::kControlFolder);
    MakeFolder(player, paths::kITunesFolder);

    bool removed = false;
    for (const std::string* state :
         {&paths::kITunesPState, &paths::kITunesStats, &paths::kITunesShuffle}) {
        const auto isState = [state](const std::string* path) { return *path == *state; };
        if (std::any_of(spared.begin(), spared.end(), isState) || !FileExists(player, *state)) {
            continue;
        }
        if (Result<void> gone = RemoveState(player, *state); !gone) {
            return gone;
        }
        removed = true;
    }

    // A file that cannot be written at all (read-only, its folder gone) is
    // skipped: the player copes without it, and iTunesSD, written next,
    // decides the outcome. A medium that refuses the new file throws.
    CImageWriter writer(player);
    writer.WriteControlImage(paths::kITunesControl);
    writer.WriteDbImage(paths::kITunesDB);
    writer.CreateEmptyFile(paths::kITunesPlaylists);
    writer.CreateEmptyFile(paths::kITunesPodcasts);
    writer.WritePrefsImage(paths::kITunesPrefs);
    writer.WriteWinPrefsImage(paths::kWinPrefs);
    if (writer.ReplacedAny() || removed) {
        flush.Mark();
    }
    if (removed) {
        // The player's play state belongs to the list it was kept for: a
        // player pulled out must never hold a new list with the old state, so
        // the removals reach the medium before the list's rename. The same
        // flush serves the images' renames.
        flush.Now();
    }
    return {};
}
