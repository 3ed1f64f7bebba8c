// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/playerlist.h"

#include "restore/sdformat.h"
#include "restore/utf16.h"

#include <utility>

namespace {

// The line for a song left out because its name is too long for the player.
std::string NameTooLongLine(std::string_view devicePath, std::size_t units) {
    return "Name too long for the player (" + std::to_string(units) + " characters, at most " +
           std::to_string(sd::kNameUnits) + "), left out: " + std::string(devicePath);
}

// Makes a found song's path the device path; false, with the line that leaves
// the song out through log, when that does not fit an entry's name field.
bool ToPlayerPath(std::string& path, const std::string& root, LogSink& log) {
    ToDevicePath(path, root);
    // A byte gives at most one unit, so a path of few enough bytes fits
    // without counting.
    if (path.size() <= sd::kNameUnits) {
        return true;
    }
    const std::size_t units = Utf16Length(path);
    if (units <= sd::kNameUnits) {
        return true;
    }
    log.AppendLine(NameTooLongLine(path, units));
    return false;
}

} // namespace

void ToPlayerList(std::vector<std::string>& files, const std::string& root, LogSink& log) {
    std::size_t kept = 0;
    for (std::string& path : files) {
        if (!ToPlayerPath(path, root, log)) {
            continue;
        }
        if (&files[kept] != &path) {
            files[kept] = std::move(path);
        }
        ++kept;
    }
    files.resize(kept);
}

NameFieldWatch::NameFieldWatch(std::string root, SongSink& songs, LogSink& log)
    : m_root(std::move(root)), m_songs(songs), m_log(log) {}

void NameFieldWatch::AppendSongs(std::span<const FoundSong> songs) {
    m_songs.AppendSongs(songs);
    for (const FoundSong& song : songs) {
        // A device path is never longer than the full path, so a full path
        // of no more bytes than the field has units fits, as most do.
        if (song.folder.size() + song.name.size() <= sd::kNameUnits) {
            continue;
        }
        std::string path = song.Path();
        ToPlayerPath(path, m_root, m_log);
    }
}

PlayerPathList::PlayerPathList(std::string root, LogSink& log)
    : m_root(std::move(root)), m_log(log) {}

void PlayerPathList::AppendSongs(std::span<const FoundSong> songs) {
    for (const FoundSong& song : songs) {
        std::string path = song.Path();
        if (ToPlayerPath(path, m_root, m_log)) {
            m_paths.push_back(std::move(path));
        } else {
            ++m_leftOut;
        }
    }
}
