// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Counts the paints a widget receives, so that a benchmark can wait for the
// first paint after a change, which is when the user sees it.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& widget);

    int Paints() const { return m_paints; }

    // Runs the event loop until a paint later than the ones counted so far,
    // or until the deadline; false when none came.
    bool WaitForPaint(qint64 timeoutMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_paints = 0;
};
