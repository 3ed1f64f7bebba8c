// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/songformats.h"

#include <array>

namespace {

struct Ending {
    std::string_view text; // lower case, with the dot
    SongKind kind;
};

constexpr std::array<Ending, 5> kOtherEndings = {{
    {".m4a", songkinds::kAac},
    {".m4p", songkinds::kAac},
    {".m4b", songkinds::kAudiobook},
    {".aa", songkinds::kAudible},
    {".wav", songkinds::kWav},
}};

// The endings are ASCII, so only ASCII letters can match them: a byte of a
// longer UTF-8 character never lowers to one of these bytes in place.
bool EndsWithFolded(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t k = 0; k < ending.size(); ++k) {
        char c = tail[k];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
        if (c != ending[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<SongKind> SongKindOf(std::string_view name, SongFormats formats) {
    if (EndsWithFolded(name, ".mp3")) {
        return songkinds::kMp3;
    }
    if (formats == SongFormats::All) {
        for (const Ending& ending : kOtherEndings) {
            if (EndsWithFolded(name, ending.text)) {
                return ending.kind;
            }
        }
    }
    return std::nullopt;
}

bool IsKnownSongKind(const SongKind& kind) {
    if (kind == songkinds::kMp3) {
        return true;
    }
    for (const Ending& ending : kOtherEndings) {
        if (kind == ending.kind) {
            return true;
        }
    }
    return false;
}
