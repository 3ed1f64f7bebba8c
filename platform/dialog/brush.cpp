/*
 * Makes a solid brush by splitting a COLORREF into the red, green and blue parts of a QColor.
 */
#include "platform/dialog/brush.h"

bool CBrush::CreateSolidBrush(COLORREF colour) {
    Replace(BrushObject{QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour))});
    return true;
}
