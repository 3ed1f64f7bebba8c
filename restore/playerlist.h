// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/songsink.h"

#include <cstddef>
#include <string>
#include <vector>

// Turns the found files into the list a restore writes: each path becomes the
// device path the player knows the song by, and a song whose device path
// needs more UTF-16 units than an entry's name field holds is left out, with
// one line through log. Stored cut, such a name would name no file, or the
// same file as another song. The rest keep their play order.
//
// The restore and check both go through this one rule, so check compares the
// stored list with exactly what a restore would write now.
void ToPlayerList(std::vector<std::string>& files, const std::string& root, LogSink& log);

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

// The same list as ToPlayerList makes, gathered from a search that hands its
// songs out (SearchSongs).
class PlayerPathList final : public SongSink {
public:
    // log: where the lines of songs left out go.
    PlayerPathList(std::string root, LogSink& log);

    void AppendSongs(std::span<const FoundSong> songs) override;

    // The device paths in play order.
    const std::vector<std::string>& Paths() const { return m_paths; }
    // How many songs were left out.
    std::size_t LeftOut() const { return m_leftOut; }

private:
    std::string m_root;
    LogSink& m_log;
    std::vector<std::string> m_paths;
    std::size_t m_leftOut = 0;
};
