// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/volumenames.h"

#include "platform/win32/widecase.h"

#include <array>

bool IsFatFamilyName(std::wstring_view fileSystem) {
    // Windows names FAT12 and FAT16 alike "FAT"; the others are what some
    // drivers of other makers report.
    static constexpr std::array<std::wstring_view, 5> kNames = {L"FAT", L"FAT12", L"FAT16",
                                                                L"FAT32", L"exFAT"};
    for (const std::wstring_view name : kNames) {
        if (SameIgnoringCase(fileSystem, name)) {
            return true;
        }
    }
    return false;
}

bool IsSameDevice(std::wstring_view a, std::wstring_view b) {
    return !a.empty() && SameIgnoringCase(a, b);
}
