// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/floorrun.h"

#include "bench/window/afterlisting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int RunFloor(const char* program, int argc, char** argv,
             const std::function<std::unique_ptr<QWidget>(const QString& listing)>& show) {
    // Taken out first, so that the count below sees only TEXTFILE; a bad MS comes back as -1 and
    // ends in the usage text.
    const int idleMs = TakeIdleOption(argc, argv);
    if (argc != 2 || idleMs < 0) {
        std::fprintf(stderr, "usage: %s TEXTFILE [--idle MS]\n", program);
        return 2;
    }
    // Has to precede QApplication, which picks its platform when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", program, argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Counts line ends, so "a\nb" is one line.
    const qsizetype lines = text.count(QLatin1Char('\n'));

    QElapsedTimer timer;
    timer.start();
    // Held until return so the widgets stay up through StayIdle; declared after app, they are
    // destroyed before it.
    const std::unique_ptr<QWidget> shown = show(text);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const std::string cpu = StayIdle(idleMs);
    // 0.05 s over 1000 lines prints 50.000 per line.
    std::printf("lines=%lld first_paint_seconds=%.6f per_line_us=%.3f%s%s\n",
                static_cast<long long>(lines), seconds,
                lines > 0 ? seconds * 1e6 / static_cast<double>(lines) : 0.0,
                cpu.empty() ? "" : " ", cpu.c_str());
    return 0;
}
