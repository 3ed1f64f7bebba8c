// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// What the window's floors share: `PROGRAM TEXTFILE`, offscreen unless a
// platform is named, the listing read before the clock starts, then show
// timed from creating the widgets to the end of their first paint, printed
// as plumdeck-bench-window prints its own time:
//     lines=N first_paint_seconds=S per_line_us=U
// `PROGRAM TEXTFILE --idle MS` then keeps the widgets up for MS ms and adds
// the CPU time to that line (see afterlisting.h). show returns the widgets it
// made, which live until then. Returns the program's exit status.
int RunFloor(const char* program, int argc, char** argv,
             const std::function<std::unique_ptr<QWidget>(const QString& listing)>& show);
