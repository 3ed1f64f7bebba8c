// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The order of one folder's songs by their names' sort keys (LowerCopy), as
// positions into names: entry k of the result is the position of the song
// that goes k-th. Keys compare as unsigned bytes. The order is the one the
// in-place quicksort with a middle pivot gives, equal keys (A.mp3 beside
// a.mp3) included, since players already hold lists in that order.
std::vector<std::uint32_t> SongOrder(const std::vector<std::string_view>& names);

// The same into order, whose room is kept from one folder to the next.
void SongOrder(const std::vector<std::string_view>& names, std::vector<std::uint32_t>& order);
