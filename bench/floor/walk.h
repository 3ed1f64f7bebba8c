// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stddef.h>

// The floor of a search for songs: every folder below root opened from its
// parent with openat, read with getdents64 into one large buffer, each entry's
// type taken from d_type alone (no stat), nothing sorted. found is called for
// each name ending in .mp3 in any letter case, with its full path (not
// NUL-terminated past length). Returns the number of songs.
typedef void (*FoundSong)(const char* path, size_t length, void* context);
size_t WalkForSongs(const char* root, FoundSong found, void* context);

// The paths a walk found, kept for a floor that sorts them: KeepSongPath is
// the FoundSong to pass with the list as context; SortSongPaths puts them in
// byte order.
struct SongPaths {
    char** items;
    size_t count;
    size_t capacity;
};
void KeepSongPath(const char* path, size_t length, void* context);
void SortSongPaths(struct SongPaths* paths);
