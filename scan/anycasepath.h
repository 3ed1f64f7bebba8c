// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Finds root/a/b/... where every part may be in any letter case, as a FAT
// drive written by another system shows them (IPOD_CONTROL, Device, SYSINFO).
// Every part but the last must be a folder, and so must the last when
// lastIsFolder. Returns the path as it is on the drive, or an empty string
// when there is none. With several spellings in one folder (a file system
// that tells case), the one spelt as asked is taken, else the first listed.
std::string FindAnyCase(const std::string& root, std::initializer_list<std::string_view> parts,
                        bool lastIsFolder = false);
