// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/win32/gdihandle.h"
#include "app/win32/handles.h"

#include <cstdint>
#include <string>

// A static text control of the dialog template that shows its text in a font,
// a text colour and a background of its own, picked by a style name. The
// dialog reflects the colour request of the control (WM_CTLCOLORSTATIC) to
// CtlColor, so the colours are the label's business and the dialog has none.
class CColorLabel final {
public:
    // Before the window exists: a white brush, the system's window-text
    // colour and the default GUI font.
    CColorLabel();
    CColorLabel(const CColorLabel&) = delete;
    CColorLabel& operator=(const CColorLabel&) = delete;

    // Binds the label to its control, created from the template.
    void Attach(HWND control) { m_hwnd = control; }
    HWND Handle() const { return m_hwnd; }

    // "LABEL", "INFO" or anything else (see app/labelstyle.cpp). Only
    // once attached.
    void SetStyle(std::string style);
    // The window moved to a screen of dpi dots per inch (WM_DPICHANGED): the
    // style's font at that size from here on.
    void SetDpi(unsigned dpi);

    // The answer to the colour request: the label's font, text colour and
    // transparent text into dc, and the brush that fills the background. No
    // brush of its own ("INFO"): nullptr, and the dialog's default answer
    // (its own background) stands.
    HBRUSH CtlColor(HDC dc, unsigned kind);

    // What the label paints with, for those who look at it.
    HBRUSH Brush() const { return m_hBrush.Get(); }
    HFONT Font() const { return m_font.Get(); }
    std::uint32_t TextColor() const { return m_crText; } // COLORREF, 0x00BBGGRR

private:
    HWND m_hwnd = nullptr;
    GdiHandle<HBRUSH> m_hBrush;
    GdiHandle<HFONT> m_font;
    std::uint32_t m_crText = 0;
    // The font is the default GUI font's description with these changed
    // (empty face, zero height and weight: unchanged).
    void MakeFont();
    std::wstring m_face;
    int m_weight = 0;
    int m_height = 0;
    unsigned m_dpi = 0; // 0: the window's own
};
