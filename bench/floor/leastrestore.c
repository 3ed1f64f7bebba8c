// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-least PLAYER REFERENCE: the least work a restore needs on a
// medium where every byte and every flush costs. The search (the list
// floor's walk), the songs' paths sorted, then each database file compared
// with the bytes a restore writes (in REFERENCE, read first): size first,
// then bytes. Only a file that differs is written, into a temporary file
// beside it (one write, one flush, one rename); once any file changed, the
// folder is flushed once. A player already in step costs no write and no
// flush at all.
#define _GNU_SOURCE
#include "walk.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* const kFiles[] = {"iTunesControl",  "iTunesDB",    "iTunesPlaylists",
                                     "iTunesPodcasts", "iTunesPrefs", "winPrefs",
                                     "iTunesSD"};
enum { kFileCount = sizeof kFiles / sizeof kFiles[0] };

// The whole file at fd, or NULL when it cannot be read; size is its length.
static char* ReadAll(int fd, size_t size) {
    char* bytes = malloc(size + 1);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, bytes + done, size - done);
        if (n <= 0) {
            free(bytes);
            return NULL;
        }
        done += (size_t)n;
    }
    return bytes;
}

static char* ReadReference(const char* folder, const char* name, size_t* size) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st;
    char* bytes = NULL;
    if (fd >= 0 && fstat(fd, &st) == 0) {
        *size = (size_t)st.st_size;
        bytes = ReadAll(fd, *size);
    }
    if (bytes == NULL) {
        perror(path);
        exit(1);
    }
    close(fd);
    return bytes;
}

// Whether the file at name already holds exactly size bytes of image.
static int HoldsAlready(int folder, const char* name, const char* image, size_t size) {
    const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    int same = 0;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (size_t)st.st_size == size) {
        char* old = ReadAll(fd, size);
        same = old != NULL && memcmp(old, image, size) == 0;
        free(old);
    }
    if (fd >= 0) {
        close(fd);
    }
    return same;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: plumdeck-floor-least PLAYER REFERENCE\n", stderr);
        return 2;
    }
    char* images[kFileCount];
    size_t sizes[kFileCount];
    for (int k = 0; k < kFileCount; ++k) {
        images[k] = ReadReference(argv[2], kFiles[k], &sizes[k]);
    }
    struct SongPaths songs = {NULL, 0, 0};
    WalkForSongs(argv[1], KeepSongPath, &songs);
    SortSongPaths(&songs);

    char folderPath[4096];
    snprintf(folderPath, sizeof folderPath, "%s/iPod_Control/iTunes", argv[1]);
    if (mkdir(folderPath, 0777) != 0 && errno != EEXIST) {
        perror(folderPath);
        return 1;
    }
    const int folder = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        perror(folderPath);
        return 1;
    }
    int changed = 0;
    for (int k = 0; k < kFileCount; ++k) {
        if (HoldsAlready(folder, kFiles[k], images[k], sizes[k])) {
            continue;
        }
        char temporary[256];
        snprintf(temporary, sizeof temporary, ".%s.floor", kFiles[k]);
        const int fd = openat(folder, temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || (sizes[k] > 0 && write(fd, images[k], sizes[k]) != (ssize_t)sizes[k]) ||
            fsync(fd) != 0 || close(fd) != 0 ||
            renameat(folder, temporary, folder, kFiles[k]) != 0) {
            perror(kFiles[k]);
            return 1;
        }
        changed = 1;
    }
    if (changed && fsync(folder) != 0) {
        perror(folderPath);
        return 1;
    }
    close(folder);
    for (int k = 0; k < kFileCount; ++k) {
        free(images[k]);
    }
    for (size_t k = 0; k < songs.count; ++k) {
        free(songs.items[k]);
    }
    free(songs.items);
    return songs.count > 0 ? 0 : 1;
}
