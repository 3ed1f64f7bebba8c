// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/paintwatch.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

PaintWatch::PaintWatch(QWidget& widget, const QElapsedTimer& clock,
                       std::function<long long()> probe)
    : m_clock(clock), m_probe(std::move(probe)) {
    widget.installEventFilter(this);
}

double PaintWatch::WaitUntilShown(long long shown, qint64 deadlineMs) {
    // A beat, so that the wait for events looks at the deadline now and then.
    QTimer beat;
    beat.start(5);
    std::size_t looked = 0;
    for (;;) {
        for (; looked < m_paints.size(); ++looked) {
            if (m_paints[looked].shown == shown) {
                return static_cast<double>(m_paints[looked].ns) / 1e9;
            }
        }
        if (m_clock.elapsed() > deadlineMs) {
            return -1;
        }
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        m_paints.push_back({m_clock.nsecsElapsed(), m_probe()});
    }
    return QObject::eventFilter(watched, event);
}
