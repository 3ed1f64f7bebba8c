#include "platform/dialog/brush.h"

namespace {

int& Live() {
    static int live = 0;
    return live;
}

} // namespace

CBrush::~CBrush() {
    DeleteObject();
}

bool CBrush::CreateSolidBrush(COLORREF colour) {
    DeleteObject();
    m_brush = std::make_unique<BrushObject>(
        BrushObject{QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour))});
    ++Live();
    return true;
}

void CBrush::DeleteObject() {
    if (m_brush) {
        m_brush.reset();
        --Live();
    }
}

int CBrush::LiveCount() {
    return Live();
}
