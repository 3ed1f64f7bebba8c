#include "app/colorlabel.h"

#include "platform/dialog/dc.h"
#include "platform/dialog/messages.h"
#include "platform/dialog/syscolor.h"

#include <cstring>
#include <utility>

namespace {

struct LabelStyle {
    const char* name;    // nullptr: any other name
    bool hasBrush;       // false: no brush of its own, the dialog's background shows
    COLORREF background; // with a brush
    const char* face;
    int weight;
    int height; // character cell height in pixels
    COLORREF text;
};

constexpr LabelStyle kStyles[] = {
    // name, brush, background, face, weight, height, text colour
    {"LABEL", true, RGB(181, 158, 140), "Arial", FW_NORMAL, 14, RGB(255, 255, 255)},
    {"INFO", false, RGB(0, 0, 0), "Arial", FW_BOLD, 16, RGB(0, 0, 0)},
    {nullptr, true, RGB(255, 255, 255), "Arial", FW_NORMAL, 14, RGB(0, 0, 0)},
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

const MessageEntry CColorLabel::kMessageEntries[] = {
    OnWmCtlColorReflect<&CColorLabel::CtlColor>(),
};

const MessageMap CColorLabel::kMessageMap{&CStatic::kMessageMap, kMessageEntries};

const MessageMap* CColorLabel::GetMessageMap() const {
    return &kMessageMap;
}

CColorLabel::CColorLabel()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_logFont(DefaultGuiLogFont()) {
    m_hBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_font.CreateFontIndirect(&m_logFont);
}

CColorLabel::~CColorLabel() {
    m_hBrush.DeleteObject();
    m_font.DeleteObject();
}

HBRUSH CColorLabel::CtlColor(CDC* pDC, unsigned) {
    pDC->SelectObject(&m_font);
    pDC->SetTextColor(m_crText);
    // Only the brush fills the label; the text adds no background of its own.
    pDC->SetBkMode(TRANSPARENT);
    return m_hBrush.GetSafeHandle();
}

void CColorLabel::SetStyle(std::string style) {
    m_hBrush.DeleteObject();
    m_font.DeleteObject();

    const LabelStyle& chosen = StyleNamed(style);
    if (chosen.hasBrush) {
        m_hBrush.CreateSolidBrush(chosen.background);
    }
    SetFaceName(m_logFont, chosen.face);
    m_logFont.lfWeight = chosen.weight;
    m_logFont.lfHeight = chosen.height;
    m_crText = chosen.text;

    m_font.CreateFontIndirect(&m_logFont);
    SetFont(&m_font, true);
    RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
