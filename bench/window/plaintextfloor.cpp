// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-bench-window-floor LINES [PLAYER]
//
// What showing the window's listing costs at the least, offscreen: the lines
// the window would list (found beforehand, untimed) go into a bare
// QPlainTextEdit in one setPlainText. The box has the log box's size and
// font, so that both lay out and paint the same lines. Without PLAYER a
// temporary player of LINES songs is generated as plumdeck-bench-window does.
//
// Prints one line:
//     lines=N floor_seconds=S per_line_us=U
// where S runs from creating the box to its first paint with the text in it.

#include "app/maindialog.h"
#include "app/qt/dialogfont.h"
#include "bench/tools/playertree.h"
#include "bench/window/paintwatch.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"
#include "tests/support/scratchdir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr qint64 kTimeoutMs = 600000;
// The log box's place in the dialog, in dialog units.
constexpr int kLogWidth = 224;
constexpr int kLogHeight = 112;

class ListedText final : public ILogSink {
public:
    void AppendLine(std::string line) override {
        text += QString::fromStdString(line);
        text += QLatin1Char('\n');
        ++lines;
    }

    QString text;
    std::size_t lines = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: plumdeck-bench-window-floor LINES [PLAYER]\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const unsigned long long lines = std::strtoull(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || lines == 0) {
        std::fprintf(stderr, "plumdeck-bench-window-floor: not a number of lines: %s\n", argv[1]);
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
    ListedText listed;
    {
        CTrackScanner scanner(&listed, FindDeviceRoot(player));
        scanner.ScanAndList();
    }
    if (listed.lines != lines) {
        std::fprintf(stderr, "plumdeck-bench-window-floor: found %zu lines, expected %llu\n",
                     listed.lines, lines);
        return 1;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const DialogTemplate& dialog = MainDialogTemplate();
    const PixelRect place =
        MapDialogRect(BaseUnitsOf(dialog.fontFace, dialog.fontPoints), 0, 0, kLogWidth, kLogHeight);

    QElapsedTimer timer;
    timer.start();
    QPlainTextEdit box;
    box.setFont(DialogFont(dialog.fontFace, dialog.fontPoints));
    box.resize(place.width, place.height);
    box.setPlainText(listed.text);
    PaintWatch painted(*box.viewport());
    box.show();
    const bool shown = painted.WaitForPaint(kTimeoutMs);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    std::printf("lines=%zu floor_seconds=%.3f per_line_us=%.2f\n", listed.lines, seconds,
                seconds * 1e6 / static_cast<double>(listed.lines));
    return shown ? 0 : 1;
}
