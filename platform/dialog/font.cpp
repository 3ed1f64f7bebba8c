/*
 * Builds a font from a non-null description, replacing the one held.
 */
#include "platform/dialog/font.h"

bool CFont::CreateFontIndirect(const LOGFONT* logFont) {
    Replace(FontObject{FontFromLogFont(*logFont)});
    return true;
}
