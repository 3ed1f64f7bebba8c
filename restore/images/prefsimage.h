// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// iTunesPrefs, the "frpd" file the player keeps beside its database.
constexpr std::size_t kPrefsImageSize = 236;

// The image's bytes in file order.
std::span<const std::uint8_t> PrefsImage();
