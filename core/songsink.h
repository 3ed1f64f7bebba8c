// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/foundsong.h"

#include <span>

// Where a search hands its songs: one folder's songs at once, in their play
// order, as soon as their place in the whole list is final. The songs are
// valid only during the call, so a listing costs no string per song.
class SongSink {
public:
    virtual ~SongSink() = default;
    virtual void AppendSongs(std::span<const FoundSong> songs) = 0;
};
