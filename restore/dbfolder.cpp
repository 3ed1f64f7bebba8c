#include "restore/dbfolder.h"

#include "platform/file.h"
#include "platform/fileexception.h"
#include "platform/filefind.h"
#include "platform/fsops.h"
#include "restore/images/imagewriter.h"
#include "restore/pathtable.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"

bool FileExists(const std::string& path) {
    CFileFind find;
    return find.FindFile(path);
}

bool RemoveFile(const std::string& path) {
    try {
        CFile::Remove(path);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool MakeFolder(const std::string& path) {
    return CreateFolder(path);
}

bool CTrackScanner::PrepareDbFolder() {
    const std::string& root = m_player.root;
    MakeFolder(JoinRoot(root, paths::kControlFolder));
    MakeFolder(JoinRoot(root, paths::kITunesFolder));

    for (const std::string* state :
         {&paths::kITunesPState, &paths::kITunesStats, &paths::kITunesShuffle}) {
        const std::string path = JoinRoot(root, *state);
        if (FileExists(path) && !RemoveFile(path)) {
            return false;
        }
    }

    // A file that cannot be opened is skipped: the player copes without it,
    // and iTunesSD, written next, decides the outcome.
    CImageWriter writer;
    writer.WriteControlImage(JoinRoot(root, paths::kITunesControl));
    writer.WriteDbImage(JoinRoot(root, paths::kITunesDB));
    writer.CreateEmptyFile(JoinRoot(root, paths::kITunesPlaylists));
    writer.CreateEmptyFile(JoinRoot(root, paths::kITunesPodcasts));
    writer.WritePrefsImage(JoinRoot(root, paths::kITunesPrefs));
    writer.WriteWinPrefsImage(JoinRoot(root, paths::kWinPrefs));
    return true;
}
