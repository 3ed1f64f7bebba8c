/*
 * Holds the font, colours and background mode a control will paint with; nothing is drawn here.
 * Each setter returns the value it replaced, so a handler can tell what was set before.
 */
#include "platform/dialog/dc.h"

#include "platform/dialog/font.h"
#include "platform/dialog/messages.h"

#include <utility>

CDC::CDC(QFont font, COLORREF textColour, COLORREF bkColour)
    : m_font(std::move(font)), m_textColour(textColour), m_bkColour(bkColour), m_bkMode(OPAQUE) {}

QFont CDC::SelectObject(const CFont* font) {
    QFont previous = m_font;
    // A null font, or one without a handle, changes nothing, and the current font is returned all
    // the same. Otherwise the font is copied, so m_font does not depend on the CFont afterwards.
    if (font != nullptr && font->GetSafeHandle() != nullptr) {
        m_font = font->GetSafeHandle()->font;
    }
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    return std::exchange(m_textColour, colour);
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    return std::exchange(m_bkColour, colour);
}

int CDC::SetBkMode(int mode) {
    return std::exchange(m_bkMode, mode);
}
