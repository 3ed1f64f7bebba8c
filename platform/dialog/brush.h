#pragma once

#include "platform/dialog/ownedobject.h"
#include "platform/dialog/wintypes.h"

#include <QColor>

// What a brush handle points at.
struct BrushObject {
    QColor colour;
};

// Owns at most one solid brush; releases it when replaced and when destroyed.
class CBrush final : public COwnedObject<BrushObject> {
public:
    CBrush() = default;

    // Releases the brush held, if any, and makes a new one.
    bool CreateSolidBrush(COLORREF colour);
};
