#pragma once

#include "platform/dialog/logfont.h"
#include "platform/dialog/ownedobject.h"
#include "platform/dialog/wintypes.h"

#include <QFont>

// What a font handle points at.
struct FontObject {
    QFont font;
};

// Owns at most one font; releases it when replaced and when destroyed.
class CFont final : public COwnedObject<FontObject> {
public:
    CFont() = default;

    // Releases the font held, if any, and makes one from the description.
    bool CreateFontIndirect(const LOGFONT* logFont);
};
