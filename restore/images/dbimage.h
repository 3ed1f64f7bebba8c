// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// iTunesDB as a rebuilt folder holds it: an empty track list and the one
// playlist of the player itself, titled "iPod1", kept twice. Nothing in it
// depends on the songs (iTunesSD alone names them), the drive or the date.
constexpr std::size_t kDbImageSize = 3000;

// The image's bytes in file order; built once, the same on every call.
std::span<const std::uint8_t> DbImage();
