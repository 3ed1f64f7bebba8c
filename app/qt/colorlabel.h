// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLabel>

#include <optional>
#include <string>

// A static text that shows its text in a font, a text colour and a background
// of its own, picked by a style name. It never changes its text and paints
// the text transparently: only its brush fills its area, and with no brush
// of its own the dialog's background shows.
class CColorLabel final : public QLabel {
public:
    CColorLabel(const QString& text, bool wordWrap, QWidget* parent);

    // "LABEL", "INFO" or anything else (see app/labelstyle.cpp).
    void SetStyle(std::string style);

    // What the label paints with, for those who look at it.
    const std::optional<QBrush>& OwnedBrush() const { return m_ownedBrush; }
    const QFont& Font() const { return m_font; }
    const QColor& TextColor() const { return m_crText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QBrush> m_ownedBrush; // fills the background; none for "INFO"
    QFont m_font;
    QColor m_crText;
};

// A font of the face and weight whose character cell (ascent plus descent) is
// cellHeight pixels tall; the toolkit sizes fonts by their em, which is
// smaller by the face's own leading. The other attributes are those of the
// default GUI font.
QFont CellFont(const char* face, int weight, int cellHeight);

// The default GUI font, which a label shows until it is styled.
QFont GuiFont();
