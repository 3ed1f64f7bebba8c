// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck-floor-window TEXTFILE
//
// The floor the window's listing is measured against: a bare QPlainTextEdit
// of the log box's size, given the whole text of TEXTFILE (read before the
// clock starts) in one setPlainText, scrolled to its end and painted once,
// offscreen. Prints one line, as plumdeck-bench-window does:
//     lines=N first_paint_seconds=S per_line_us=U
// where S runs from creating the box to the end of that paint.

#include "bench/window/floorrun.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <memory>

int main(int argc, char** argv) {
    return RunFloor("plumdeck-floor-window", argc, argv, [](const QString& text) {
        auto box = std::make_unique<QPlainTextEdit>();
        box->setReadOnly(true);
        box->resize(330, 180);
        box->show();
        box->setPlainText(text);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        QApplication::processEvents();
        box->viewport()->repaint();
        return box;
    });
}
