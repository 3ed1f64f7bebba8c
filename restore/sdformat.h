// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/songkinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// iTunesSD, the shuffle's song list: an 18-byte header, then one 558-byte
// entry per song in play order. Its numbers are 3-byte big-endian values.
namespace sd {

constexpr std::size_t kHeaderSize = 18;
constexpr std::size_t kEntrySize = 558;
constexpr std::size_t kNameUnits = 261;       // UTF-16 units in an entry's name field
constexpr std::uint32_t kMaxCount = 0xFFFFFF; // what the 3-byte count can hold

// Header fields.
constexpr std::size_t kHeaderCount = 0;     // 3: number of entries
constexpr std::size_t kHeaderConst = 3;     // 3: 01 06 00
constexpr std::size_t kHeaderSizeField = 6; // 3: header size, 18

// Entry fields.
constexpr std::size_t kEntrySizeField = 0;      // 3: entry size, 558
constexpr std::size_t kEntryMagic = 3;          // 3: 5A A5 01
constexpr std::size_t kEntryVolume = 24;        // 3: 00 00 64
constexpr std::size_t kEntryFileType = 27;      // 3: 1 mp3 or audible, 2 AAC, 4 wav
constexpr std::size_t kEntryConst = 30;         // 3: 00 02 00
constexpr std::size_t kEntryName = 33;          // 522: the device path, UTF-16LE, zero padded
constexpr std::size_t kEntryShuffleFlag = 555;  // 1: 01 takes part in shuffle, else 00
constexpr std::size_t kEntryBookmarkFlag = 556; // 1: 01 keeps its place when stopped, else 00
constexpr std::size_t kEntryUnknownFlag = 557;  // 1: 00

constexpr std::uint32_t kHeaderConstValue = 0x010600;
constexpr std::uint32_t kEntryMagicValue = 0x5AA501;
constexpr std::uint32_t kEntryVolumeValue = 0x64;
constexpr std::uint32_t kEntryConstValue = 0x0200;

} // namespace sd

using SdHeader = std::array<std::uint8_t, sd::kHeaderSize>;
using SdEntry = std::array<std::uint8_t, sd::kEntrySize>;

// Fills the header for n entries (n at most sd::kMaxCount).
void BuildSdHeader(std::uint32_t n, SdHeader& header);

// Fills an entry for a device path such as "/Music/Song.mp3". The UTF-8 path
// is stored as UTF-16LE, cut at 261 units and never inside a pair. The kind
// fills the type field and the shuffle and bookmark flags; every other byte
// is the same for every song.
void BuildSdEntry(std::string_view devicePath, SdEntry& entry,
                  const SongKind& kind = songkinds::kMp3);

// The path the player knows a song by: the full path with the device root
// removed ("/media/me/IPOD/Music/Song.mp3" becomes "/Music/Song.mp3") and, on
// a system that writes backslashes, every separator made a slash (below "E:",
// "E:\Music\Song.mp3" becomes "/Music/Song.mp3"). A path not below root is
// kept as it is.
void ToDevicePath(std::string& path, const std::string& root);
