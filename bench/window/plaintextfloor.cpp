// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-window TEXTFILE
//
// The floor the window's listing is measured against: a bare QPlainTextEdit
// of the log box's size, given the whole text of TEXTFILE (read before the
// clock starts) in one setPlainText, scrolled to its end and painted once,
// offscreen. Prints one line, as plumdeck-bench-window does:
//     lines=N first_paint_seconds=S per_line_us=U
// where S runs from creating the box to the end of that paint.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: plumdeck-floor-window TEXTFILE\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "plumdeck-floor-window: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype lines = text.count(QLatin1Char('\n'));

    QElapsedTimer timer;
    timer.start();
    QPlainTextEdit box;
    box.setReadOnly(true);
    box.resize(330, 180);
    box.show();
    box.setPlainText(text);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    QApplication::processEvents();
    box.viewport()->repaint();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::printf("lines=%lld first_paint_seconds=%.6f per_line_us=%.3f\n",
                static_cast<long long>(lines), seconds,
                lines > 0 ? seconds * 1e6 / static_cast<double>(lines) : 0.0);
    return 0;
}
