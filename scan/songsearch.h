// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"
#include "core/songsink.h"

#include <cstddef>
#include <string>

// Hands songs every song below folder, in play order: each subfolder's songs
// first, in listing order, then the folder's own songs sorted by name without
// regard to case (SongOrder). Each folder's songs go out as soon as the
// folder is done, when their place is final. Every folder is opened from the
// one above it and no link is followed; a link to a folder is neither entered
// nor a song. At folder's top level the desktops' trash folders are left out,
// and at every level the AppleDouble companions (see desktopleftovers.h).
// formats: which files are songs. Returns how many songs were found.
std::size_t SearchSongs(const std::string& folder, SongFormats formats, SongSink& songs);
