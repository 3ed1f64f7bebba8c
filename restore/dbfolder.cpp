// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/dbfolder.h"

#include "core/pathtable.h"
#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/fsops.h"
#include "platform/rootpin.h"
#include "restore/images/imagewriter.h"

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

bool PrepareDbFolder(const RootPin& player) {
    MakeFolder(player, paths::kControlFolder);
    MakeFolder(player, paths::kITunesFolder);

    for (const std::string* state :
         {&paths::kITunesPState, &paths::kITunesStats, &paths::kITunesShuffle}) {
        const std::string& path = *state;
        // A file that is gone by the time it is removed (someone else removed
        // it meanwhile) is as good as removed.
        if (FileExists(player, path) && !RemoveFile(player, path) && FileExists(player, path)) {
            return false;
        }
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
    return true;
}
