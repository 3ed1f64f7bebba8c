#pragma once

#include <QFont>
#include <QRect>

// How many pixels a dialog unit spans: a quarter of the dialog font's average
// character width across, an eighth of its character height down.
struct DialogBaseUnits {
    int x = 0; // average character width in pixels
    int y = 0; // character height in pixels
};

// The base units of a dialog font. The dialog fonts designed for have standard
// base units known by name and size (8-point "MS Sans Serif": 6 x 13); they
// are used even though another face stands in for them here, so that layouts
// keep the proportions they were drawn with. Any other font is measured.
DialogBaseUnits BaseUnitsOf(const char* face, int points);

// The font a dialog template names, as the toolkit gives it: the size in
// pixels that the points make on a 96-dpi screen, the face as fontconfig
// substitutes it.
QFont DialogFont(const char* face, int points);

// Converts a rectangle in dialog units to pixels, rounding to the nearest
// pixel as the platform's MulDiv does.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);
