// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/lowertable.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>

namespace {

// Compares SimpleLowercase with ICU's u_tolower for every value up to U+10FFFF, surrogates
// included, and checks that larger values come back unchanged.
TEST(LowerTable, MatchesIcuForEveryCodePoint) {
    int mismatches = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto expected = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
        // The counter advances only on a mismatch, so the first ten are printed while the final
        // total still covers them all.
        if (SimpleLowercase(c) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << " gives U+"
                          << static_cast<uint32_t>(SimpleLowercase(c)) << ", ICU U+"
                          << static_cast<uint32_t>(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(LowerTable, LeavesValuesBeyondUnicodeAlone) {
    for (char32_t c : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, char32_t{0xFFFFFFFF}}) {
        EXPECT_EQ(SimpleLowercase(c), c);
    }
}

} // namespace
