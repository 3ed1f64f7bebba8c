#pragma once

#include "platform/dialog/wintypes.h"

#include <QColor>

// A system colour (COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE) as the
// toolkit's palette gives it.
COLORREF GetSysColor(int index);

COLORREF ToColorRef(const QColor& colour);
QColor ToQColor(COLORREF colour);
