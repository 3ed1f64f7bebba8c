// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/pstatefile.h"

#include "restore/bytes.h"

#include <algorithm>
#include <string>

// Decides whether an old player state can go with a list of songCount songs, and rewrites it for a
// new list. The length is checked first, so the field reads stay inside the file and the copy
// fills the whole array.
Result<PStateBytes> ParsePState(std::span<const std::uint8_t> file, std::uint32_t songCount) {
    if (file.size() > pstate::kOtherKindSize) {
        return Failure{"more than 32 bytes"};
    }
    if (file.size() == pstate::kOtherKindSize) {
        return Failure{"of the 32-byte kind, which is not carried"};
    }
    if (file.size() != pstate::kSize) {
        return Failure{"size " + std::to_string(file.size()) + ", not 21"};
    }
    const std::uint32_t volume = bytes::GetLe24(file, pstate::kVolume);
    if (volume > pstate::kMaxVolume) {
        return Failure{"volume " + std::to_string(volume) + " is above 38"};
    }
    const std::uint32_t song = bytes::GetLe24(file, pstate::kSong);
    // With songCount 0 no state passes, as no index is below 0.
    if (song >= songCount) {
        return Failure{"current song " + std::to_string(song) + " is not one of " +
                       std::to_string(songCount)};
    }
    PStateBytes state;
    std::copy(file.begin(), file.end(), state.begin());
    return state;
}

PStateBytes FollowSong(const PStateBytes& old, std::optional<std::uint32_t> newIndex) {
    PStateBytes state = old;
    bytes::PutLe24(state, pstate::kShufflePosition, 0);
    bytes::PutLe24(state, pstate::kSong, newIndex.value_or(0));
    // The old place belonged to the song now gone; kept, it would start song 0 partway in.
    if (!newIndex) {
        bytes::PutLe24(state, pstate::kSongPosition, 0);
    }
    return state;
}
