#include "platform/dialog/font.h"

namespace {

int& Live() {
    static int live = 0;
    return live;
}

} // namespace

CFont::~CFont() {
    DeleteObject();
}

bool CFont::CreateFontIndirect(const LOGFONT* logFont) {
    DeleteObject();
    m_font = std::make_unique<FontObject>(FontObject{FontFromLogFont(*logFont)});
    ++Live();
    return true;
}

void CFont::DeleteObject() {
    if (m_font) {
        m_font.reset();
        --Live();
    }
}

int CFont::LiveCount() {
    return Live();
}
