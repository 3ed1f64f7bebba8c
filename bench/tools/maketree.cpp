// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-bench-maketree FOLDER FILES [SONG_EVERY]: generates a player of
// FILES files in nested folders in FOLDER, created when missing, every
// SONG_EVERY-th of them a song (default 10: 10 % songs; 1: songs only), and
// prints the number of songs. Much faster than doing the same from the shell.

#include "bench/tools/playertree.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <sys/stat.h>

namespace {

bool ParseCount(const char* text, std::size_t& value) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || text[0] == '-') {
        std::fprintf(stderr, "plumdeck-bench-maketree: not a number: %s\n", text);
        return false;
    }
    value = static_cast<std::size_t>(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: plumdeck-bench-maketree FOLDER FILES [SONG_EVERY]\n", stderr);
        return 2;
    }
    const std::string root = argv[1];
    TreeShape shape;
    if (!ParseCount(argv[2], shape.files) || (argc == 4 && !ParseCount(argv[3], shape.songEvery))) {
        return 2;
    }
    if (::mkdir(root.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(root.c_str());
        return 1;
    }
    try {
        std::printf("%zu\n", MakePlayerTree(root, shape));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plumdeck-bench-maketree: %s\n", error.what());
        return 1;
    }
    return 0;
}
