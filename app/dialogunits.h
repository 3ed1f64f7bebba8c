// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// How many pixels a dialog unit spans: a quarter of the dialog font's average
// character width across, an eighth of its character height down.
struct DialogBaseUnits {
    int x = 0; // average character width in pixels
    int y = 0; // character height in pixels
};

// The published base units of the classic dialog fonts (8-point "MS Sans
// Serif": 6 x 13), or none for another font, which the view measures. They
// are used even where another face stands in for the font, so that layouts
// keep the proportions they were drawn with.
std::optional<DialogBaseUnits> StandardBaseUnits(const char* face, int points);

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Converts a rectangle in dialog units to pixels, rounding to the nearest
// pixel as the platform's MulDiv does.
PixelRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c);
