// SPDX-License-Identifier: GPL-3.0-or-later
// The lowercase table built for Windows gives the mappings that decide the
// song order where Windows' own lowering differs from ICU or knows nothing.
#include "scan/lowertable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

TEST(LowerTable, GivesIcusMappingsOnWindows) {
    const std::pair<char32_t, char32_t> cases[] = {
        {U'A', U'a'},         {U'z', U'z'},       {0x00C0, 0x00E0}, // À
        {0x0130, 0x0069},     {0x01C5, 0x01C6},   {0x01C4, 0x01C6}, // İ, ǅ, Ǆ
        {0x03F4, 0x03B8},     {0x1E9E, 0x00DF},   {0x2126, 0x03C9}, // ϴ, ẞ, Ω
        {0x212A, 0x006B},     {0x212B, 0x00E5},   {0x00DF, 0x00DF}, // K, Å, ß
        {0x10400, 0x10428},   {0x1E900, 0x1E922}, {0x1E921, 0x1E943},
        {0x10FFFF, 0x10FFFF}, {0xD800, 0xD800},   {0x110000, 0x110000},
    };
    for (const auto& [upper, lower] : cases) {
        EXPECT_EQ(static_cast<uint32_t>(SimpleLowercase(upper)), static_cast<uint32_t>(lower))
            << std::hex << static_cast<uint32_t>(upper);
    }
}

} // namespace
