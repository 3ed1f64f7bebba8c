// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-bench-window LINES [PLAYER] [--idle MS]
//
// The window's first-paint listing at scale, offscreen: opens the main dialog
// on a player of LINES songs and waits until its first paint has listed them
// all in the log box. Without PLAYER a temporary player of LINES songs in
// nested folders is generated first (and removed at the end); PLAYER must
// hold exactly LINES songs.
//
// Prints one line:
//     lines=N first_paint_seconds=S per_line_us=U
// where S runs from creating the window to the first paint of its log box
// after the listing: the scan, every line appended and the listing shown.
// Exits 1 when the log does not hold LINES lines. With --idle the window
// then stays up MS ms and the CPU time is added to that line (see
// afterlisting.h).

#include "app/qt/logbox.h"
#include "app/qt/restorewindow.h"
#include "bench/tools/playertree.h"
#include "bench/window/afterlisting.h"
#include "bench/window/paintwatch.h"
#include "scan/deviceroot.h"
#include "tests/support/scratchdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr qint64 kTimeoutMs = 600000;

std::size_t LinesIn(const std::string& log) {
    std::size_t lines = 0;
    for (std::size_t at = log.find("\r\n"); at != std::string::npos;
         at = log.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    const int idleMs = TakeIdleOption(argc, argv);
    if ((argc != 2 && argc != 3) || idleMs < 0) {
        std::fputs("usage: plumdeck-bench-window LINES [PLAYER] [--idle MS]\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const unsigned long long lines = std::strtoull(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || lines == 0) {
        std::fprintf(stderr, "plumdeck-bench-window: not a number of lines: %s\n", argv[1]);
        return 2;
    }

    std::unique_ptr<ScratchDir> generated;
    std::string player;
    if (argc == 3) {
        player = argv[2];
    } else {
        generated = std::make_unique<ScratchDir>();
        player = generated->Path();
        TreeShape shape;
        shape.files = static_cast<std::size_t>(lines);
        shape.songEvery = 1;
        MakePlayerTree(player, shape);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    RestoreWindow window(FindDeviceRoot(player));
    // What the log box shows: its blocks, one per line and the empty one
    // after the last.
    QTextDocument& shown = *window.Log().document();
    PaintWatch painted(*window.Log().viewport(), timer, [&shown] { return shown.blockCount(); });
    window.show();
    QTimer beat; // so that the wait for events looks at the deadline now and then
    beat.start(5);
    while (window.Dialog().FirstPaintPending() && timer.elapsed() < kTimeoutMs) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The listing is shown by the first paint with all of it, which may
    // have come while the listing ran.
    const double seconds = painted.WaitUntilShown(shown.blockCount(), kTimeoutMs);
    beat.stop();
    const std::string cpu = StayIdle(idleMs);

    const std::size_t listed = LinesIn(window.Dialog().LogText());
    std::printf("lines=%zu first_paint_seconds=%.6f per_line_us=%.3f%s%s\n", listed, seconds,
                seconds * 1e6 / static_cast<double>(std::max<std::size_t>(listed, 1)),
                cpu.empty() ? "" : " ", cpu.c_str());
    if (seconds < 0) {
        std::fputs("plumdeck-bench-window: the listing was never shown\n", stderr);
        return 1;
    }
    if (listed != lines) {
        std::fprintf(stderr, "plumdeck-bench-window: listed %zu lines, expected %llu\n", listed,
                     lines);
        return 1;
    }
    return 0;
}
