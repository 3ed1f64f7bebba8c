// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/colorlabel.h"

#include "app/labelstyle.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

QColor ColorOf(LabelStyle::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont FontOf(const QString& face, int weight, bool italic) {
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    // QFont takes weights from 1 to 1000 only, hence the clamp.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

QFont GuiFont() {
    const QFont gui = QApplication::font();
    QFont font = FontOf(gui.family(), gui.weight(), gui.italic());
    // Asked through QFontInfo because QFont::pixelSize() is -1 for a font sized in points.
    font.setPixelSize(QFontInfo(gui).pixelSize());
    return font;
}

QFont CellFont(const char* face, int weight, int cellHeight) {
    QFont font = FontOf(QString::fromUtf8(face), weight, QApplication::font().italic());
    int pixels = cellHeight;
    font.setPixelSize(pixels);
    // Starts with the em at the full cell height and shrinks it until ascent plus descent fit. For
    // a cell of 14, a font 16 pixels tall at size 14 is tried again at 13, then 12. It stops at 1,
    // since a pixel size must be positive.
    while (pixels > 1 && QFontMetrics(font).height() > cellHeight) {
        font.setPixelSize(--pixels);
    }
    return font;
}

CColorLabel::CColorLabel(const QString& text, bool wordWrap, QWidget* parent)
    : QLabel(text, parent), m_ownedBrush(QBrush(Qt::white)), m_font(GuiFont()),
      m_crText(QApplication::palette().color(QPalette::WindowText)) {
    setWordWrap(wordWrap);
}

void CColorLabel::SetStyle(std::string style) {
    const LabelStyle& chosen = LabelStyleNamed(style);
    // Cleared first, so a style without a brush leaves it empty and paintEvent falls back to the
    // palette's window colour.
    m_ownedBrush.reset();
    if (chosen.hasBrush) {
        m_ownedBrush.emplace(ColorOf(chosen.background));
    }
    m_font = CellFont(chosen.face, chosen.weight, chosen.height);
    m_crText = ColorOf(chosen.text);
    // Keeps the widget's own font, which QLabel measures for its size hint, equal to the one
    // paintEvent draws with.
    setFont(m_font);
    // Unlike update(), this paints a visible label before returning.
    repaint();
}

void CColorLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(),
                     m_ownedBrush ? *m_ownedBrush : QBrush(palette().color(QPalette::Window)));
    painter.setFont(m_font);
    painter.setPen(m_crText);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.drawText(rect(), flags, text());
}
