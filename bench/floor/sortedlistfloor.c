// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-sortedlist PLAYER: the list floor with the sort a listing
// needs: every .mp3 below PLAYER found by the list floor's walk, the paths
// kept, sorted (byte order, qsort), then printed one a line through one
// large output buffer. The yardstick for a player whose songs all lie in
// few folders, where sorting is a good part of the work.
#define _GNU_SOURCE
#include "walk.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: plumdeck-floor-sortedlist PLAYER\n", stderr);
        return 2;
    }
    struct SongPaths paths = {NULL, 0, 0};
    WalkForSongs(argv[1], KeepSongPath, &paths);
    SortSongPaths(&paths);
    static char out[256 * 1024];
    size_t used = 0;
    for (size_t k = 0; k < paths.count; ++k) {
        const size_t length = strlen(paths.items[k]);
        if (used + length + 1 > sizeof out) {
            if (write(1, out, used) != (ssize_t)used) {
                return 1;
            }
            used = 0;
        }
        memcpy(out + used, paths.items[k], length);
        out[used + length] = '\n';
        used += length + 1;
        free(paths.items[k]);
    }
    free(paths.items);
    return used > 0 && write(1, out, used) != (ssize_t)used ? 1 : 0;
}
