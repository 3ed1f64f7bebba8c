#pragma once

#include <QFont>

#include <cstdint>

// A font description in the platform's terms, from which a CFont is made.
struct LOGFONT {
    // Positive: the character cell height in pixels (ascent plus descent).
    // Negative: the character height (the em) in pixels. Zero: a default size.
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;       // 0: the face's own proportions
    std::int32_t lfEscapement = 0;  // tenths of a degree
    std::int32_t lfOrientation = 0; // tenths of a degree
    std::int32_t lfWeight = 0;      // 100..900; 0 is normal
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {}; // UTF-8, at most 31 bytes and a terminator
};

// Sets the face name, cut to what the field holds.
void SetFaceName(LOGFONT& logFont, const char* face);

// The description of the system's default GUI font: the toolkit's
// application font, its size given as a character height.
LOGFONT DefaultGuiLogFont();

// The toolkit font a description asks for. A positive height picks the
// largest pixel size whose character cell is no taller than asked.
QFont FontFromLogFont(const LOGFONT& logFont);
