// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/tools/songnames.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 24> kWords = {
    "love",  "night", "blue",   "river", "Road",  "heart", "fire",    "Rain",
    "dance", "home",  "summer", "light", "Dream", "city",  "golden",  "echo",
    "storm", "wild",  "silver", "moon",  "Ocean", "stone", "morning", "ghost",
};

// Words outside ASCII, in UTF-8: the lowering takes its slower path for them.
constexpr std::array<std::string_view, 6> kForeignWords = {
    "Caf\xC3\xA9", // Café
    "\xC3\x9C"
    "ber",          // Über
    "\xCE\xA9mega", // Ωmega
    "Stra\xC3\x9F"
    "e",                        // Straße
    "\xD0\x9C\xD0\xB8\xD1\x80", // Мир
    "Ni\xC3\xB1o",              // Niño
};

constexpr std::array<std::string_view, 3> kSongEndings = {".mp3", ".MP3", ".Mp3"};
constexpr std::array<std::string_view, 6> kOtherEndings = {".jpg", ".m4a",     ".txt",
                                                           ".wav", ".mp3.bak", ".ini"};

void Capitalise(std::string& word) {
    if (!word.empty()) {
        // The cast keeps toupper defined for UTF-8 bytes, which are negative where char is signed.
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    }
}

// Goes byte by byte: in the C locale only ASCII letters change, so the two bytes of the ñ in Niño
// stay as they are.
void Upper(std::string& word) {
    for (char& c : word) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

} // namespace

CSongNames::CSongNames(std::uint64_t seed) : m_state(seed) {}

// Steps the state by a constant and mixes a copy of it, so a result depends only on the seed and
// the number of earlier calls. The unsigned arithmetic wraps by design.
std::uint64_t CSongNames::NextRandom() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::string CSongNames::Words(std::size_t count) {
    std::string out;
    for (std::size_t k = 0; k < count; ++k) {
        // About one word in twenty is foreign. Every Pick advances the generator, so adding,
        // dropping or reordering one changes the names that follow for the same seed.
        std::string word(Pick(20) == 0 ? kForeignWords[Pick(kForeignWords.size())]
                                       : kWords[Pick(kWords.size())]);
        // A quarter of the words are capitalised, a quarter upper-cased, and the rest keep the
        // table's spelling.
        switch (Pick(4)) {
        case 0:
            Capitalise(word);
            break;
        case 1:
            Upper(word);
            break;
        default:
            break;
        }
        if (!out.empty()) {
            out.push_back(' ');
        }
        out += word;
    }
    return out;
}

std::string CSongNames::NextFile(bool mp3) {
    // A serial number keeps every name unique within its folder.
    std::string name = Words(1 + Pick(3)) + " " + std::to_string(++m_serial);
    name +=
        mp3 ? kSongEndings[Pick(kSongEndings.size())] : kOtherEndings[Pick(kOtherEndings.size())];
    return name;
}

// Draws on the same serial as NextFile, so the numbers of files and folders from one object do not
// repeat.
std::string CSongNames::NextFolder() {
    return Words(1 + Pick(2)) + " " + std::to_string(++m_serial);
}

std::vector<std::string> MakeSongPaths(std::size_t n, std::uint64_t seed) {
    CSongNames names(seed);
    std::vector<std::string> paths;
    paths.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // k / 2 is always an earlier index: path 9 is path 4 in upper case, folders included. Path
        // 19 copies path 9, already upper case, so those two are identical.
        if (k % 10 == 9) {
            std::string twin = paths[k / 2];
            Upper(twin);
            paths.push_back(std::move(twin));
        } else {
            paths.push_back("/media/bench/IPOD/Music/" + names.NextFile(true));
        }
    }
    return paths;
}
