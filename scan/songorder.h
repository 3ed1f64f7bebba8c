// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The order of one folder's songs, as positions into keys: entry k of the
// result is the position of the song that goes k-th. Keys compare as unsigned
// bytes. The order is the one the in-place quicksort with a middle pivot
// gives, equal keys (A.mp3 beside a.mp3) included, since players already hold
// lists in that order.
std::vector<std::uint32_t> SongOrder(const std::vector<std::string_view>& keys);
