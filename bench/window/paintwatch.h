// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

// Notes each paint a widget receives: when it came, on the benchmark's
// clock, and what a probe said the widget showed at that moment. A benchmark
// then tells when the user first saw a given state.
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget& widget, const QElapsedTimer& clock, std::function<long long()> probe);

    // Runs the event loop until a paint whose probe said `shown`, or until
    // the clock passes deadlineMs; the time of that paint in seconds, or a
    // negative number when none came.
    double WaitUntilShown(long long shown, qint64 deadlineMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Paint {
        qint64 ns;
        long long shown;
    };

    const QElapsedTimer& m_clock;
    std::function<long long()> m_probe;
    std::vector<Paint> m_paints;
};
