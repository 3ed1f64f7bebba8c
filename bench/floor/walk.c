// SPDX-License-Identifier: GPL-3.0-or-later
#define _GNU_SOURCE
#include "walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Walks a folder tree depth first and hands the path of each song to a callback, with helpers that
// collect those paths and sort them. WalkForSongs sets up one Walk and the per-depth buffers, and
// WalkFolder recurses through them, building every path in the same growing string. That string is
// overwritten by the next entry, so a callback that wants to keep a path must copy it, as
// KeepSongPath does.
enum { kBufferSize = 1 << 20 };

struct Walk {
    char* path; // the folder's path, then "/" and the entry's name
    size_t capacity;
    FoundSong found;
    void* context;
    size_t songs;
};

static int IsSong(const char* name, size_t length) {
    if (length < 4) {
        return 0;
    }
    const char* tail = name + length - 4;
    // Setting bit 0x20 folds an ASCII capital to its small letter, so ".MP3" and ".mP3" match too.
    return tail[0] == '.' && (tail[1] | 0x20) == 'm' && (tail[2] | 0x20) == 'p' && tail[3] == '3';
}

// Doubles the need, not the old capacity: a need of 300 gives 600 bytes. The string may move, so
// reach it through walk->path after each call.
static void Grow(struct Walk* walk, size_t need) {
    if (need > walk->capacity) {
        walk->capacity = need * 2;
        walk->path = realloc(walk->path, walk->capacity);
    }
}

// The folder's entries are read whole before any subfolder is entered, so
// one buffer per depth (allocated once, kept for the run) serves the walk.
// A folder larger than one buffer (a player with its songs at the top) grows
// its depth's buffer, kept for the rest of the run like the others.
static void WalkFolder(struct Walk* walk, int fd, size_t pathLength, char** buffers, size_t* sizes,
                       size_t depth, size_t* depths) {
    if (depth >= *depths) {
        *depths = depth + 1;
    }
    if (buffers[depth] == NULL) {
        buffers[depth] = malloc(kBufferSize);
        sizes[depth] = kBufferSize;
    }
    size_t used = 0;
    for (;;) {
        // Keeps at least 4096 bytes free for each read, as getdents64 fails when the next record
        // does not fit, and that would end the loop early.
        if (sizes[depth] - used < 4096) {
            sizes[depth] *= 2;
            buffers[depth] = realloc(buffers[depth], sizes[depth]);
        }
        const ssize_t got = getdents64(fd, buffers[depth] + used, sizes[depth] - used);
        if (got <= 0) {
            break;
        }
        used += (size_t)got;
    }
    // Taken only now, since realloc may have moved the buffer; deeper folders use other slots, so
    // it stays valid across the recursion.
    const char* buffer = buffers[depth];
    for (size_t at = 0; at < used;) {
        const struct dirent64* entry = (const struct dirent64*)(buffer + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        const size_t length = strlen(name);
        // Room for the slash, the name and its NUL. A subfolder's walk leaves the first pathLength
        // bytes as they were, so only the tail is rewritten.
        Grow(walk, pathLength + 1 + length + 1);
        walk->path[pathLength] = '/';
        memcpy(walk->path + pathLength + 1, name, length + 1);
        if (entry->d_type == DT_DIR) {
            const int child = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The depth must stay below the 4096 slots of the arrays in WalkForSongs.
            if (child >= 0 && depth + 1 < 4096) {
                WalkFolder(walk, child, pathLength + 1 + length, buffers, sizes, depth + 1, depths);
            }
            if (child >= 0) {
                close(child);
            }
        } else if (IsSong(name, length)) {
            ++walk->songs;
            walk->found(walk->path, pathLength + 1 + length, walk->context);
        }
    }
}

size_t WalkForSongs(const char* root, FoundSong found, void* context) {
    struct Walk walk = {NULL, 0, found, context, 0};
    const size_t rootLength = strlen(root);
    Grow(&walk, rootLength + 256);
    memcpy(walk.path, root, rootLength + 1);
    const int fd = open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        free(walk.path);
        return 0;
    }
    char* buffers[4096] = {NULL};
    size_t sizes[4096] = {0};
    size_t depths = 0;
    WalkFolder(&walk, fd, rootLength, buffers, sizes, 0, &depths);
    close(fd);
    for (size_t k = 0; k < depths; ++k) {
        free(buffers[k]);
    }
    free(walk.path);
    return walk.songs;
}

void KeepSongPath(const char* path, size_t length, void* context) {
    struct SongPaths* paths = context;
    if (paths->count == paths->capacity) {
        paths->capacity = paths->capacity ? paths->capacity * 2 : 1024;
        paths->items = realloc(paths->items, paths->capacity * sizeof *paths->items);
    }
    // The copy belongs to the list's owner, who frees each item and then the array.
    paths->items[paths->count++] = strndup(path, length);
}

static int ComparePaths(const void* a, const void* b) {
    // qsort passes pointers to the elements, themselves char pointers. Capitals sort before small
    // letters: "B" before "a".
    return strcmp(*(char* const*)a, *(char* const*)b);
}

void SortSongPaths(struct SongPaths* paths) {
    qsort(paths->items, paths->count, sizeof *paths->items, ComparePaths);
}
