// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/pathsyntax.h"

#include <string>

// The fixed places of the player's database, relative to the device root.
// Every path the restore touches is the device root, "/" and one of these.
namespace paths {

inline const std::string kControlFolder = "iPod_Control";
inline const std::string kITunesFolder = "iPod_Control/iTunes";
inline const std::string kITunesControl = "iPod_Control/iTunes/iTunesControl";
inline const std::string kITunesDB = "iPod_Control/iTunes/iTunesDB";
inline const std::string kITunesPlaylists = "iPod_Control/iTunes/iTunesPlaylists";
inline const std::string kITunesPodcasts = "iPod_Control/iTunes/iTunesPodcasts";
inline const std::string kITunesPrefs = "iPod_Control/iTunes/iTunesPrefs";
inline const std::string kITunesSD = "iPod_Control/iTunes/iTunesSD";
inline const std::string kWinPrefs = "iPod_Control/iTunes/winPrefs";
// State the player keeps about the old song list; removed so it starts afresh.
inline const std::string kITunesPState = "iPod_Control/iTunes/iTunesPState";
inline const std::string kITunesStats = "iPod_Control/iTunes/iTunesStats";
inline const std::string kITunesShuffle = "iPod_Control/iTunes/iTunesShuffle";
// The owner's options for every program run on this player, at its top level.
inline const std::string kPlayerConf = "plumdeck.conf";

// The files of the database folder a restore writes, each under a temporary
// name beside it until it is complete: with keep-state, the two state files
// it carries over too.
inline const std::string* const kWrittenFiles[] = {
    &kITunesControl, &kITunesDB, &kITunesPlaylists, &kITunesPodcasts, &kITunesPrefs,
    &kITunesSD,      &kWinPrefs, &kITunesPState,    &kITunesStats,
};

} // namespace paths

// Every path the program builds is the device root, one separator and a
// relative path, written with the system's separator ("E:\iPod_Control\iTunes"
// on Windows).
inline std::string JoinRoot(const std::string& root, const std::string& relative) {
    return root + pathsyntax::Separator() + pathsyntax::Native(relative);
}
