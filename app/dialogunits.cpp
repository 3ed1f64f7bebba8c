// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogunits.h"

#include <cstring>

namespace {

// Turns dialog-unit rectangles into pixels. Base units come from a table matched on exact face and
// point size, and each coordinate is scaled by them with one rounding division.
struct StandardFont {
    const char* face;
    int points;
    DialogBaseUnits units;
};

constexpr StandardFont kStandardFonts[] = {
    {"MS Sans Serif", 8, {6, 13}}, // the classic dialog font
    {"MS Shell Dlg", 8, {6, 13}},  // its logical alias
};

} // namespace

std::optional<DialogBaseUnits> StandardBaseUnits(const char* face, int points) {
    for (const StandardFont& standard : kStandardFonts) {
        if (standard.points == points && std::strcmp(standard.face, face) == 0) {
            return standard.units;
        }
    }
    return std::nullopt;
}

// The 64-bit product keeps a * b from overflowing, and the rounding relies on a positive c. With
// 6-pixel units, x = 3 gives (18 + 2) / 4 = 5.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

PixelRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4),
            MulDiv(cy, units.y, 8)};
}
