/*
 * Paints a text whose colours and font are settled anew on each paint: a device context is filled
 * with defaults, handed to colourRequest, and read back for the drawing, so what the handler
 * changes there takes effect.
 */
#include "platform/dialog/staticcontrol.h"

#include "platform/dialog/brush.h"
#include "platform/dialog/dc.h"
#include "platform/dialog/messages.h"
#include "platform/dialog/syscolor.h"

#include <QPainter>

#include <utility>

StaticControl::StaticControl(QWidget* parent, QString text, bool wordWrap)
    : QWidget(parent), m_text(std::move(text)), m_wordWrap(wordWrap) {
    setFocusPolicy(Qt::NoFocus);
}

void StaticControl::SetText(QString text) {
    m_text = std::move(text);
    update();
}

void StaticControl::paintEvent(QPaintEvent*) {
    const QColor parentBackground = palette().color(QPalette::Window);
    CDC dc(font(), GetSysColor(COLOR_WINDOWTEXT), ToColorRef(parentBackground));
    const HBRUSH brush = colourRequest ? colourRequest(*this, dc) : nullptr;

    QPainter painter(this);
    painter.fillRect(rect(), brush != nullptr ? brush->colour : parentBackground);
    painter.setFont(dc.Font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0);
    // Measured with the font set above. The rectangle surrounds the whole text, so short wrapped
    // lines are backed to the widest one's width.
    if (dc.BkMode() == OPAQUE) {
        painter.fillRect(painter.boundingRect(rect(), flags, m_text), ToQColor(dc.BkColor()));
    }
    painter.setPen(ToQColor(dc.TextColor()));
    painter.drawText(rect(), flags, m_text);
}
