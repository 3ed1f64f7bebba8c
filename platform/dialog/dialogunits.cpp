#include "platform/dialog/dialogunits.h"

#include <QFontMetrics>

#include <cstring>

namespace {

// Screen resolution the dialog fonts were sized for.
constexpr int kLogicalDpi = 96;
constexpr int kPointsPerInch = 72;

struct StandardFont {
    const char* face;
    int points;
    DialogBaseUnits units;
};

// Published base units of the classic dialog fonts.
constexpr StandardFont kStandardFonts[] = {
    {"MS Sans Serif", 8, {6, 13}}, // the classic dialog font
    {"MS Shell Dlg", 8, {6, 13}},  // its logical alias
};

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

QFont DialogFont(const char* face, int points) {
    QFont font(QString::fromUtf8(face));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(MulDiv(points, kLogicalDpi, kPointsPerInch));
    return font;
}

DialogBaseUnits BaseUnitsOf(const char* face, int points) {
    for (const StandardFont& standard : kStandardFonts) {
        if (standard.points == points && std::strcmp(standard.face, face) == 0) {
            return standard.units;
        }
    }
    // Average width of the 52 Latin letters, rounded, as the platform measures.
    const QFontMetrics metrics(DialogFont(face, points));
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.x, 4), MulDiv(y, units.y, 8), MulDiv(cx, units.x, 4),
            MulDiv(cy, units.y, 8)};
}
