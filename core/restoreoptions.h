// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <optional>

// What a user may ask of a listing, a restore and a check, gathered from the
// command line and the player's plumdeck.conf. Handed from the front ends
// through the operations into the restore; nothing else holds them. The
// defaults are the player's list as it has always been written.
struct RestoreOptions {
    RestoreOptions() = default;
    // Only the formats chosen, as every caller did before there were other
    // options: taken wherever options are, without a word.
    RestoreOptions(SongFormats songFormats) : formats(songFormats) {} // NOLINT: implicit

    // all-formats: every kind the player plays. None asked: a listing and a
    // restore take .mp3 files only, check the mode of the stored list.
    std::optional<SongFormats> formats;
    // keep-state: the old bookmarks, play and skip counts, volume and current
    // song are carried into the new state files instead of being removed.
    bool keepState = false;
    // books: audiobooks and podcasts are entered bookmarkable and out of
    // shuffle, whatever their format.
    bool books = false;

    // The songs a listing or a restore takes.
    SongFormats Formats() const { return formats.value_or(SongFormats::Mp3Only); }

    friend bool operator==(const RestoreOptions&, const RestoreOptions&) = default;
};
