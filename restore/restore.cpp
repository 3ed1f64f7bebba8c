// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/restore.h"

#include "core/pathtable.h"
#include "core/resultlines.h"
#include "core/songkinds.h"
#include "platform/fsops.h"
#include "platform/rootpin.h"
#include "restore/bookkind.h"
#include "restore/dbfile.h"
#include "restore/dbfolder.h"
#include "restore/folderflush.h"
#include "restore/keptstate.h"
#include "restore/playerlist.h"
#include "restore/restoreturn.h"
#include "restore/sdformat.h"

bool RestoreDatabase(const RootPin& player, const std::vector<std::string>& files, LogSink& log,
                     const RestoreOptions& options, LogSink* stateLines) {
    if (files.empty()) {
        log.AppendLine("no mp3 files found");
        return false;
    }
    if (files.size() > sd::kMaxCount) {
        // The count field has three bytes; a list it cannot describe would
        // make the player read past its end. Checked before anything changes.
        log.AppendLine("Too many songs for the player's list: " + std::to_string(files.size()) +
                       " found, at most " + std::to_string(sd::kMaxCount) + " fit.");
        return false;
    }

    // The database folder first: restores take turns on it. Where it cannot
    // be made, no file in it can be written either, so say why now.
    const std::string& root = player.Root();
    for (const std::string* folder : {&paths::kControlFolder, &paths::kITunesFolder}) {
        const std::string path = JoinRoot(root, *folder);
        std::string reason;
        if (!EnsureFolder(player, *folder, reason)) {
            log.AppendLine("Cannot create " + path + ": " + reason);
            return false;
        }
    }
    const RestoreTurn turn(player, paths::kITunesFolder, log);
    if (!turn.Taken()) {
        return false;
    }
    // The wait for another restore may have been long: the player may have
    // left meanwhile, its name now leading elsewhere (a drive letter given
    // to another player). Its list is then for a player no longer there.
    if (!player.StillInPlace()) {
        log.AppendLine(resultlines::kPlayerRemoved);
        return false;
    }
    // Read before the folder is prepared, which removes the state files.
    LogSink& lost = stateLines != nullptr ? *stateLines : log;
    KeptState kept = options.keepState ? KeptState::Read(player, lost) : KeptState();
    const std::string sdPath = JoinRoot(root, paths::kITunesSD);
    DbFile file;
    const std::uint64_t size = sd::kHeaderSize + std::uint64_t{sd::kEntrySize} * files.size();
    // Read-only, or a folder or link in its place: the list stays as it
    // was, and the user learns which file and why.
    const auto openList = [&] {
        const Result<void> opened = file.Open(player, paths::kITunesSD, size);
        if (!opened) {
            log.AppendLine(player.StillInPlace() ? "Cannot write " + sdPath + ": " + opened.Reason()
                                                 : std::string(resultlines::kPlayerRemoved));
        }
        return static_cast<bool>(opened);
    };
    // State that fits the old list goes only once the new list can be
    // written: a list that cannot be written at all leaves the old list, and
    // so the state kept for it, as they were.
    if (kept.Any() && !openList()) {
        return false;
    }
    SdHeader header;
    SdEntry entry;
    // The state files go before a new list because they belong to the old
    // one. A new list that names the same songs in the same order (a player
    // in step) is the list they belong to: they stay, and a repeat restore
    // writes nothing.
    bool sameSongs = kept.Any() && kept.OldCount() == files.size();
    for (std::uint32_t k = 0; sameSongs && k < files.size(); ++k) {
        BuildSdEntry(files[k], entry, EntryKindFor(files[k], options.books));
        sameSongs = kept.OldNameIs(k, std::span(entry).subspan(sd::kEntryName, 2 * sd::kNameUnits));
    }
    // One flush of the database folder once its files are in place; on a
    // player whose files already held these bytes, none.
    FolderFlush flush(player, paths::kITunesFolder);
    if (const Result<void> prepared = PrepareDbFolder(
            player, flush, sameSongs ? kept.Carried() : std::vector<const std::string*>());
        !prepared) {
        if (!player.StillInPlace()) {
            log.AppendLine(resultlines::kPlayerRemoved);
            return false;
        }
        // Which file and why first: the fixed line alone leaves the user
        // guessing.
        log.AppendLine(prepared.Reason());
        log.AppendLine("Cannot restore db directory. Might be damaged or access denied.");
        return false;
    }

    if (!kept.Any() && !openList()) {
        return false;
    }
    BuildSdHeader(static_cast<std::uint32_t>(files.size()), header);
    file.Write(header);
    for (const std::string& path : files) {
        BuildSdEntry(path, entry, EntryKindFor(path, options.books));
        kept.TakeNewEntry(std::span(entry).subspan(sd::kEntryName, 2 * sd::kNameUnits));
        file.Write(entry);
    }
    file.Close();
    if (file.Replaced()) {
        flush.Mark();
    }
    flush.Now();
    // Only now that the new list is in place, and its rename on the medium,
    // may state for it appear.
    kept.Write(player, lost, flush);
    return true;
}
