// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/colorlabel.h"

#include <windows.h>

#include <iterator>

namespace {

struct LabelStyle {
    const char* name; // nullptr: any other name
    bool hasBrush;    // false: no brush of its own, the dialog's background shows
    COLORREF background;
    const wchar_t* face;
    int weight;
    int height; // character cell height in pixels at 96 dpi
    COLORREF text;
};

constexpr LabelStyle kStyles[] = {
    // name, brush, background, face, weight, height, text colour
    {"LABEL", true, RGB(181, 158, 140), L"Arial", FW_NORMAL, 14, RGB(255, 255, 255)},
    {"INFO", false, RGB(0, 0, 0), L"Arial", FW_BOLD, 16, RGB(0, 0, 0)},
    {nullptr, true, RGB(255, 255, 255), L"Arial", FW_NORMAL, 14, RGB(0, 0, 0)},
};

const LabelStyle& StyleNamed(const std::string& name) {
    for (const LabelStyle& style : kStyles) {
        if (style.name == nullptr || name == style.name) {
            return style;
        }
    }
    return kStyles[std::size(kStyles) - 1];
}

} // namespace

CColorLabel::CColorLabel()
    : m_hBrush(CreateSolidBrush(RGB(255, 255, 255))), m_crText(GetSysColor(COLOR_WINDOWTEXT)) {
    MakeFont();
}

void CColorLabel::MakeFont() {
    LOGFONTW logFont{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    if (!m_face.empty()) {
        lstrcpynW(logFont.lfFaceName, m_face.c_str(), LF_FACESIZE);
        logFont.lfWeight = m_weight;
        // A positive height is the character cell. The heights are pixels at
        // 96 dpi; on a screen of more dots per inch the label grows with the
        // dialog.
        const UINT dpi = m_hwnd != nullptr ? GetDpiForWindow(m_hwnd) : 0;
        logFont.lfHeight = MulDiv(m_height, dpi != 0 ? static_cast<int>(dpi) : 96, 96);
    }
    m_font.Reset(CreateFontIndirectW(&logFont));
}

void CColorLabel::SetStyle(std::string style) {
    m_hBrush.Reset();
    m_font.Reset();
    const LabelStyle& chosen = StyleNamed(style);
    if (chosen.hasBrush) {
        m_hBrush.Reset(CreateSolidBrush(chosen.background));
    }
    m_face = chosen.face;
    m_weight = chosen.weight;
    m_height = chosen.height;
    m_crText = chosen.text;
    MakeFont();
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.Get()), TRUE);
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

HBRUSH CColorLabel::CtlColor(HDC dc, unsigned) {
    SelectObject(dc, m_font.Get());
    SetTextColor(dc, m_crText);
    SetBkMode(dc, TRANSPARENT);
    return m_hBrush.Get();
}
