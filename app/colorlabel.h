#pragma once

#include "platform/dialog/brush.h"
#include "platform/dialog/font.h"
#include "platform/dialog/logfont.h"
#include "platform/dialog/static.h"

#include <string>

class CDC;

// A static text that shows its text in a font, a text colour and a background
// of its own, picked by a style name. It answers the colour request its
// dialog passes back to it; the dialog has no colour code.
class CColorLabel final : public CStatic {
public:
    CColorLabel();
    ~CColorLabel() override;

    // "LABEL", "INFO" or anything else (see kStyles). Only once bound.
    void SetStyle(std::string style);

    // What the label paints with, for those who look at it.
    HBRUSH Brush() const { return m_hBrush.GetSafeHandle(); }
    HFONT Font() const { return m_font.GetSafeHandle(); }
    COLORREF TextColor() const { return m_crText; }
    const LOGFONT& LogFont() const { return m_logFont; }

protected:
    const MessageMap* GetMessageMap() const override;

private:
    HBRUSH CtlColor(CDC* pDC, unsigned nCtlColor);

    static const MessageEntry kMessageEntries[];
    static const MessageMap kMessageMap;

    CBrush m_hBrush; // fills the background; none for "INFO"
    CFont m_font;
    COLORREF m_crText;
    LOGFONT m_logFont;
};
