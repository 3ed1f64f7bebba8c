// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/paintwatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

PaintWatch::PaintWatch(QWidget& widget) {
    widget.installEventFilter(this);
}

bool PaintWatch::WaitForPaint(qint64 timeoutMs) {
    const int before = m_paints;
    QElapsedTimer waited;
    waited.start();
    // With a timeout of zero or less no event is processed and the result is false.
    while (m_paints == before && waited.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return m_paints != before;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_paints;
    }
    // The base returns false, which lets the event go on to the widget, so it still paints.
    return QObject::eventFilter(watched, event);
}
