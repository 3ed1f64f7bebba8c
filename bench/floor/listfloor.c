// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-list PLAYER: the floor `plumdeck-cli list` is measured
// against. Prints the full path of every .mp3 file below PLAYER, one a line,
// in the order the walk meets them, through one large output buffer.
#include "walk.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { kOutSize = 256 * 1024 };

struct Out {
    char buffer[kOutSize];
    size_t used;
};

static void Flush(struct Out* out) {
    size_t done = 0;
    while (done < out->used) {
        const ssize_t n = write(1, out->buffer + done, out->used - done);
        if (n <= 0) {
            break;
        }
        done += (size_t)n;
    }
    out->used = 0;
}

static void Print(const char* path, size_t length, void* context) {
    struct Out* out = context;
    if (out->used + length + 1 > kOutSize) {
        Flush(out);
    }
    memcpy(out->buffer + out->used, path, length);
    out->buffer[out->used + length] = '\n';
    out->used += length + 1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: plumdeck-floor-list PLAYER\n", stderr);
        return 2;
    }
    static struct Out out;
    WalkForSongs(argv[1], Print, &out);
    Flush(&out);
    return 0;
}
