// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/dialogfont.h"

#include <QFontMetrics>

namespace {

// Screen resolution the dialog fonts were sized for.
constexpr int kLogicalDpi = 96;
constexpr int kPointsPerInch = 72;

} // namespace

QFont DialogFont(const char* face, int points) {
    QFont font(QString::fromUtf8(face));
    font.setStyleHint(QFont::SansSerif);
    // 8 points become 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    font.setPixelSize(MulDiv(points, kLogicalDpi, kPointsPerInch));
    return font;
}

DialogBaseUnits BaseUnitsOf(const char* face, int points) {
    if (const std::optional<DialogBaseUnits> standard = StandardBaseUnits(face, points)) {
        return *standard;
    }
    const QFontMetrics metrics(DialogFont(face, points));
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding one rounds the average over 52 letters to the nearest pixel: a width of
    // 340 gives 340 / 26 = 13, then (13 + 1) / 2 = 7.
    return {(letters / 26 + 1) / 2, metrics.height()};
}
