#pragma once

#include "platform/dialog/wintypes.h"

#include <QColor>

#include <memory>

// What a brush handle points at.
struct BrushObject {
    QColor colour;
};

// Owns at most one solid brush; releases it when replaced and when destroyed.
class CBrush final {
public:
    CBrush() = default;
    ~CBrush();
    CBrush(const CBrush&) = delete;
    CBrush& operator=(const CBrush&) = delete;

    // Releases the brush held, if any, and makes a new one.
    bool CreateSolidBrush(COLORREF colour);
    // Releases the brush held; nothing when there is none.
    void DeleteObject();

    HBRUSH GetSafeHandle() const { return m_brush.get(); }

    // Brushes alive in the process, made by any CBrush.
    static int LiveCount();

private:
    std::unique_ptr<BrushObject> m_brush;
};
