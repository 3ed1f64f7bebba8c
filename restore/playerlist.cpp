// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/playerlist.h"

#include "restore/sdformat.h"
#include "restore/utf16.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The line for a song left out because its name is too long for the player.
std::string NameTooLongLine(std::string_view devicePath, std::size_t units) {
    return "Name too long for the player (" + std::to_string(units) + " characters, at most " +
           std::to_string(sd::kNameUnits) + "), left out: " + std::string(devicePath);
}

} // namespace

void ToPlayerList(std::vector<std::string>& files, const std::string& root, LogSink& log) {
    std::size_t kept = 0;
    for (std::string& path : files) {
        ToDevicePath(path, root);
        if (!FitsTheNameField(path, log)) {
            continue;
        }
        if (&files[kept] != &path) {
            files[kept] = std::move(path);
        }
        ++kept;
    }
    files.resize(kept);
}

bool FitsTheNameField(std::string_view devicePath, LogSink& log) {
    // A byte gives at most one unit, so a path of few enough bytes fits
    // without counting.
    if (devicePath.size() <= sd::kNameUnits) {
        return true;
    }
    const std::size_t units = Utf16Length(devicePath);
    if (units <= sd::kNameUnits) {
        return true;
    }
    log.AppendLine(NameTooLongLine(devicePath, units));
    return false;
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
        ToDevicePath(path, m_root);
        FitsTheNameField(path, m_log);
    }
}

PlayerPathList::PlayerPathList(std::string root, LogSink& log)
    : m_root(std::move(root)), m_log(log) {}

void PlayerPathList::AppendSongs(std::span<const FoundSong> songs) {
    for (const FoundSong& song : songs) {
        Append(song.folder, song.name);
    }
}

void PlayerPathList::Append(std::string_view folder, std::string_view name) {
    // As ToDevicePath does to the whole path: the folder holds the root.
    const std::size_t cut = DeviceRootLength(folder, m_root);
    const std::string_view deviceFolder = folder.substr(cut);
    const std::size_t size = deviceFolder.size() + name.size();
    char* const path = Room(size);
    std::memcpy(path, deviceFolder.data(), deviceFolder.size());
    std::memcpy(path + deviceFolder.size(), name.data(), name.size());
    if (cut > 0) {
        UseDeviceSeparators(path, path + size);
    }
    if (!FitsTheNameField(std::string_view(path, size), m_log)) {
        ++m_leftOut;
        return;
    }
    m_used += size;
    m_paths.emplace_back(path, size);
}

char* PlayerPathList::Room(std::size_t size) {
    if (m_blocks.empty() || m_lastSize - m_used < size) {
        m_lastSize = std::max(kBlockSize, size);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_lastSize));
        m_used = 0;
    }
    return m_blocks.back().get() + m_used;
}
