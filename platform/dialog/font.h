#pragma once

#include "platform/dialog/logfont.h"
#include "platform/dialog/wintypes.h"

#include <QFont>

#include <memory>

// What a font handle points at.
struct FontObject {
    QFont font;
};

// Owns at most one font; releases it when replaced and when destroyed.
class CFont final {
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Releases the font held, if any, and makes one from the description.
    bool CreateFontIndirect(const LOGFONT* logFont);
    // Releases the font held; nothing when there is none.
    void DeleteObject();

    HFONT GetSafeHandle() const { return m_font.get(); }

    // Fonts alive in the process, made by any CFont.
    static int LiveCount();

private:
    std::unique_ptr<FontObject> m_font;
};
