// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/songsink.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Turns the found files into the list a restore writes: each path becomes the
// device path the player knows the song by, and a song whose device path
// needs more UTF-16 units than an entry's name field holds is left out, with
// one line through log. Stored cut, such a name would name no file, or the
// same file as another song. The rest keep their play order.
//
// The restore and check both go through the same rule (FitsTheNameField), so
// check compares the stored list with exactly what a restore would write now.
void ToPlayerList(std::vector<std::string>& files, const std::string& root, LogSink& log);

// Whether a device path fits an entry's name field; when not, the line that
// leaves it out goes through log.
bool FitsTheNameField(std::string_view devicePath, LogSink& log);

// The same list as ToPlayerList makes, gathered from a scan that hands its
// songs out (CTrackScanner::ScanFolder with a sink): the device paths are
// kept one after the other in large blocks that never move, so a list of any
// length costs no allocation per song, and no copy as it grows.
// Passes a listing's songs on unchanged and, for each song whose device path
// does not fit an entry's name field, says through log that a restore leaves
// it out: the same line a restore gives, so a listing never shows a song the
// player will not get without a word.
class NameFieldWatch final : public SongSink {
public:
    // root: the player's, which the device paths are counted without.
    NameFieldWatch(std::string root, SongSink& songs, LogSink& log);

    void AppendSongs(std::span<const FoundSong> songs) override;

private:
    std::string m_root;
    SongSink& m_songs;
    LogSink& m_log;
};

class PlayerPathList final : public SongSink {
public:
    // log: where the lines of songs left out go.
    PlayerPathList(std::string root, LogSink& log);

    void AppendSongs(std::span<const FoundSong> songs) override;

    // The device paths in play order, valid while the list lives.
    const std::vector<std::string_view>& Paths() const { return m_paths; }
    // How many songs were left out.
    std::size_t LeftOut() const { return m_leftOut; }

private:
    void Append(std::string_view folder, std::string_view name);
    // Room for path bytes at the end of the last block, a new block when it
    // has too little left.
    char* Room(std::size_t size);

    static constexpr std::size_t kBlockSize = 64 * 1024;

    std::string m_root;
    LogSink& m_log;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = 0; // of the last block
    std::size_t m_lastSize = 0;
    std::vector<std::string_view> m_paths;
    std::size_t m_leftOut = 0;
};
