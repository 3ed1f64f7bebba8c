// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// winPrefs, the short "frpw" file.
constexpr std::size_t kWinPrefsImageSize = 16;

// The image's bytes in file order.
std::span<const std::uint8_t> WinPrefsImage();
