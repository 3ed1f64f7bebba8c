// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-restore PLAYER REFERENCE: the floor `plumdeck-cli restore`
// is measured against. The same search as the list floor (nothing printed),
// then each database file written from the bytes a restore wrote before (in
// REFERENCE, read first): with one write per file, into a temporary file
// beside it that is flushed, renamed into place, and followed by a flush of
// the folder, as a restore does. That is 14 fsyncs for the seven files.
#define _GNU_SOURCE
#include "walk.h"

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

static void Count(const char* path, size_t length, void* context) {
    (void)path;
    (void)length;
    ++*(size_t*)context;
}

static char* ReadWhole(const char* folder, const char* name, size_t* size) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        perror(path);
        exit(1);
    }
    char* bytes = malloc((size_t)st.st_size + 1);
    size_t done = 0;
    while (done < (size_t)st.st_size) {
        const ssize_t n = read(fd, bytes + done, (size_t)st.st_size - done);
        if (n <= 0) {
            break;
        }
        done += (size_t)n;
    }
    close(fd);
    *size = done;
    return bytes;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: plumdeck-floor-restore PLAYER REFERENCE\n", stderr);
        return 2;
    }
    char* images[kFileCount];
    size_t sizes[kFileCount];
    for (int k = 0; k < kFileCount; ++k) {
        images[k] = ReadWhole(argv[2], kFiles[k], &sizes[k]);
    }
    size_t songs = 0;
    WalkForSongs(argv[1], Count, &songs);
    char folderPath[4096];
    snprintf(folderPath, sizeof folderPath, "%s/iPod_Control/iTunes", argv[1]);
    const int folder = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        perror(folderPath);
        return 1;
    }
    for (int k = 0; k < kFileCount; ++k) {
        char temporary[256];
        snprintf(temporary, sizeof temporary, ".%s.floor", kFiles[k]);
        const int fd = openat(folder, temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || (sizes[k] > 0 && write(fd, images[k], sizes[k]) != (ssize_t)sizes[k]) ||
            fsync(fd) != 0 || close(fd) != 0 ||
            renameat(folder, temporary, folder, kFiles[k]) != 0 || fsync(folder) != 0) {
            perror(kFiles[k]);
            return 1;
        }
        free(images[k]);
    }
    close(folder);
    return songs > 0 ? 0 : 1;
}
