// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/colorlabel.h"

#include "app/labelstyle.h"
#include "app/win32/widetext.h"

#include <windows.h>

namespace {

// Keeps a label's brush, font and text colour in step with its style and its screen's DPI.
// SetStyle stores the style's values and MakeFont builds the font from them; SetDpi rebuilds it
// for a new DPI, and CtlColor hands the results over at each colour request.
COLORREF ColorOf(LabelStyle::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

} // namespace

CColorLabel::CColorLabel()
    : m_hBrush(CreateSolidBrush(RGB(255, 255, 255))), m_crText(GetSysColor(COLOR_WINDOWTEXT)) {
    MakeFont();
}

void CColorLabel::MakeFont() {
    LOGFONTW logFont{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    // Without a face, as before the first SetStyle, the default GUI font keeps its own height and
    // weight.
    if (!m_face.empty()) {
        lstrcpynW(logFont.lfFaceName, m_face.c_str(), LF_FACESIZE);
        logFont.lfWeight = m_weight;
        // A positive height is the character cell. The heights are pixels at
        // 96 dpi; on a screen of more dots per inch the label grows with the
        // dialog.
        const UINT dpi = m_dpi != 0 ? m_dpi : m_hwnd != nullptr ? GetDpiForWindow(m_hwnd) : 0;
        // A height of 20 at 120 dpi gives 25; with no DPI known it stays 20.
        logFont.lfHeight = MulDiv(m_height, dpi != 0 ? static_cast<int>(dpi) : 96, 96);
    }
    m_font.Reset(CreateFontIndirectW(&logFont));
}

void CColorLabel::SetStyle(std::string style) {
    // Emptied first, so a style without a brush does not keep the previous one.
    m_hBrush.Reset();
    m_font.Reset();
    const LabelStyle& chosen = LabelStyleNamed(style);
    if (chosen.hasBrush) {
        m_hBrush.Reset(CreateSolidBrush(ColorOf(chosen.background)));
    }
    m_face = WideFromUtf8(chosen.face);
    m_weight = chosen.weight;
    m_height = chosen.height;
    m_crText = ColorOf(chosen.text);
    MakeFont();
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorLabel::SetDpi(unsigned dpi) {
    // Kept even when no style is set yet, so a later SetStyle sizes its font for this DPI.
    m_dpi = dpi;
    if (m_face.empty()) {
        return;
    }
    MakeFont();
    // MakeFont has released the font the control was using, so it must be given the new one.
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
}

HBRUSH CColorLabel::CtlColor(HDC dc, unsigned) {
    SelectObject(dc, m_font.Get());
    SetTextColor(dc, m_crText);
    SetBkMode(dc, TRANSPARENT);
    // The label still owns this brush; the caller must not delete it.
    return m_hBrush.Get();
}
