// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// iTunesControl is one 256-byte block repeated until the file is 256 KiB.
constexpr std::size_t kControlBlockSize = 256;
constexpr std::size_t kControlBlockCount = 1024;
constexpr std::size_t kControlImageSize = kControlBlockSize * kControlBlockCount;

// The block's bytes in file order.
std::span<const std::uint8_t> ControlBlock();

// The whole file, the block kControlBlockCount times over, so that it is
// written with one call.
std::span<const std::uint8_t> ControlImage();
