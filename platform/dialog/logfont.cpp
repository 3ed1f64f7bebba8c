/*
 * Converts between the platform's font description and the toolkit's font. A negative height gives
 * the em size in pixels, a positive one the height of the whole cell, and 0 leaves the toolkit's
 * default size.
 */
#include "platform/dialog/logfont.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cstring>

void SetFaceName(LOGFONT& logFont, const char* face) {
    // One byte is kept for the terminator, so a longer name is cut.
    const std::size_t size = std::min(std::strlen(face), sizeof logFont.lfFaceName - 1);
    std::memcpy(logFont.lfFaceName, face, size);
    logFont.lfFaceName[size] = '\0';
}

LOGFONT DefaultGuiLogFont() {
    const QFont font = QApplication::font();
    LOGFONT logFont;
    logFont.lfHeight = -QFontInfo(font).pixelSize();
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    SetFaceName(logFont, font.family().toUtf8().constData());
    return logFont;
}

QFont FontFromLogFont(const LOGFONT& logFont) {
    QFont font(QString::fromUtf8(logFont.lfFaceName));
    font.setStyleHint(QFont::SansSerif);
    // A weight of 0 means normal; others are held to the toolkit's range of 1 to 1000.
    const int weight = logFont.lfWeight == 0 ? QFont::Normal : logFont.lfWeight;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfHeight < 0) {
        font.setPixelSize(-logFont.lfHeight);
    } else if (logFont.lfHeight > 0) {
        // The toolkit sizes fonts by their em; the description gives the
        // whole cell, which is taller by the face's own leading.
        int pixels = logFont.lfHeight;
        font.setPixelSize(pixels);
        // The size drops pixel by pixel until the measured height fits the cell, stopping at 1.
        while (pixels > 1 && QFontMetrics(font).height() > logFont.lfHeight) {
            font.setPixelSize(--pixels);
        }
    }
    return font;
}
