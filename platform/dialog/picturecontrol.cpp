/*
 * Draws the stored bitmap at the widget's top left corner and takes no focus by click or Tab.
 */
#include "platform/dialog/picturecontrol.h"

#include <QPainter>

#include <utility>

PictureControl::PictureControl(QWidget* parent, QPixmap picture)
    : QWidget(parent), m_picture(std::move(picture)) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
