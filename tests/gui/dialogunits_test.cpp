// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/dialogfont.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, StandardBaseUnitsAndRounding) {
    const DialogBaseUnits standard = BaseUnitsOf("MS Sans Serif", 8);
    EXPECT_EQ(standard.x, 6);
    EXPECT_EQ(standard.y, 13);
    const struct {
        int x, y, cx, cy;
        PixelRect pixels;
    } cases[] = {
        {0, 0, 300, 205, {0, 0, 450, 333}}, // 333.1 rounds down
        {72, 4, 224, 8, {108, 7, 336, 13}}, // 6.5 rounds up
        {4, 188, 41, 10, {6, 306, 62, 16}}, // 305.5 and 61.5 round up
        {1, 1, 1, 1, {2, 2, 2, 2}},         // 1.5 and 1.625
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapDialogRect(standard, c.x, c.y, c.cx, c.cy), c.pixels);
    }
    // Another font is measured: its character height is its line height.
    const DialogBaseUnits measured = BaseUnitsOf("DejaVu Sans", 10);
    EXPECT_EQ(measured.y, QFontMetrics(DialogFont("DejaVu Sans", 10)).height());
    EXPECT_GT(measured.x, 0);
}

} // namespace
