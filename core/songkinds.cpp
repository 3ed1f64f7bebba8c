// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/songkinds.h"

#include "core/asciicase.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

struct Ending {
    std::string_view text; // lower case, with the dot
    SongKind kind;
};

constexpr std::size_t kLongestEnding = 4;

constexpr std::array<Ending, 5> kOtherEndings = {{
    {".m4a", songkinds::kAac},
    {".m4p", songkinds::kAac},
    {".m4b", songkinds::kAudiobook},
    {".aa", songkinds::kAudible},
    {".wav", songkinds::kWav},
}};
static_assert(std::all_of(kOtherEndings.begin(), kOtherEndings.end(),
                          [](const Ending& e) { return e.text.size() <= kLongestEnding; }));

} // namespace

std::optional<SongKind> OtherSongKindOf(std::string_view name) {
    for (const Ending& ending : kOtherEndings) {
        if (EndsWithAsciiFolded(name, ending.text)) {
            return ending.kind;
        }
    }
    return std::nullopt;
}

SongKind EntryKindOf(std::string_view devicePath) {
    return SongKindOf(devicePath, SongFormats::All).value_or(songkinds::kMp3);
}

SongKind EntryKindOf(std::span<const std::uint16_t> storedName) {
    // Only the last few units can make an ending. They are all ASCII, so a
    // unit beyond it stands in as a byte that matches none.
    const std::size_t length = std::min(storedName.size(), kLongestEnding);
    char tail[kLongestEnding];
    for (std::size_t k = 0; k < length; ++k) {
        const std::uint16_t unit = storedName[storedName.size() - length + k];
        tail[k] = unit < 0x80 ? static_cast<char>(unit) : '\x80';
    }
    return EntryKindOf(std::string_view(tail, length));
}
