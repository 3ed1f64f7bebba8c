// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// What the window's floors share: `PROGRAM TEXTFILE`, offscreen unless a
// platform is named, the listing read before the clock starts, then show
// timed from creating the widgets to the end of their first paint, printed
// as plumdeck-bench-window prints its own time:
//     lines=N first_paint_seconds=S per_line_us=U
// Returns the program's exit status.
int RunFloor(const char* program, int argc, char** argv,
             const std::function<void(const QString& listing)>& show);
