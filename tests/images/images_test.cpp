// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/images/controlimage.h"
#include "restore/images/dbimage.h"
#include "restore/images/prefsimage.h"
#include "restore/images/winprefsimage.h"
#include "tests/images/golden.h"
#include "tests/support/bytesmatch.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Compares each fixed image, byte for byte, with its hand-typed table. One parameterized test runs
// over kImages, and each row pairs the function that returns the image with the one that builds
// the table.
struct ImageCase {
    const char* name;
    std::span<const std::uint8_t> (*image)();
    std::vector<std::uint8_t> (*golden)();
    std::size_t size; // as the format gives it, to catch a slip in the typed table
};

const ImageCase kImages[] = {
    {"iTunesDB", DbImage, GoldenDbImage, 3000},
    {"iTunesControlBlock", ControlBlock, GoldenControlBlock, 256},
    {"iTunesPrefs", PrefsImage, GoldenPrefsImage, 236},
    {"winPrefs", WinPrefsImage, GoldenWinPrefsImage, 16},
};

// Gives GoogleTest a readable parameter in its output instead of a dump of the struct's bytes.
void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageBytes : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageBytes, MatchTheFormatsTable) {
    const ImageCase& c = GetParam();
    const std::vector<std::uint8_t> golden = c.golden();
    // A wrong table size stops the test here, so a typing slip is not reported as a wrong image.
    ASSERT_EQ(golden.size(), c.size) << "the typed table itself is off";
    EXPECT_TRUE(BytesMatch(c.image(), golden));
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Images, ImageBytes, ::testing::ValuesIn(kImages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
