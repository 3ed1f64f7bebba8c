// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dialogunits.h"

#include <QFont>
#include <QRect>

// The font a dialog template names, as the toolkit gives it: the size in
// pixels that the points make on a 96-dpi screen, the face as fontconfig
// substitutes it.
QFont DialogFont(const char* face, int points);

// The base units of a dialog font: the standard ones where it has them,
// otherwise measured as the platform measures (the average width of the 52
// Latin letters, rounded, and the line height).
DialogBaseUnits BaseUnitsOf(const char* face, int points);

inline QRect ToQRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
