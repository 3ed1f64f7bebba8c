#pragma once

#include "platform/dialog/wintypes.h"

#include <QFont>

class CFont;

// The state a control paints with, which a colour handler may change before
// the control draws: font, text colour, text background and its mode.
class CDC final {
public:
    CDC(QFont font, COLORREF textColour, COLORREF bkColour);

    // Makes the font the one text is drawn in; returns the previous one's
    // description.
    QFont SelectObject(const CFont* font);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    // TRANSPARENT: text draws only its glyphs. OPAQUE: each line of text
    // first fills its cell with the background colour.
    int SetBkMode(int mode);

    const QFont& Font() const { return m_font; }
    COLORREF TextColor() const { return m_textColour; }
    COLORREF BkColor() const { return m_bkColour; }
    int BkMode() const { return m_bkMode; }

private:
    QFont m_font;
    COLORREF m_textColour;
    COLORREF m_bkColour;
    int m_bkMode;
};
