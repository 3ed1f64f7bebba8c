// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// True for the names Windows gives the file systems a player is formatted
// with: "FAT" (FAT12 and FAT16), "FAT32" and "exFAT", in any letter case.
bool IsFatFamilyName(std::wstring_view fileSystem);

// True when two NT device names ("\Device\HarddiskVolume1") are the same
// device; the letter case does not count. An empty name is no device.
bool IsSameDevice(std::wstring_view a, std::wstring_view b);
