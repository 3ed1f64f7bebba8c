// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What a window costs once it has shown its listing. A program given
// `--idle MS` stays up that long after its first paint with the listing,
// taking events as a window the user looks at does, then reports the CPU time
// of the whole process and the part of it spent in that stay.

// Takes `--idle MS` out of argv (anywhere after the program's name) and
// returns MS, 0 when it is not there, or -1 when MS is not a number.
int TakeIdleOption(int& argc, char** argv);

// Runs the event loop for ms milliseconds, then returns the words to add to
// the program's line: "cpu_seconds=C idle_cpu_seconds=I". With ms == 0 it
// returns an empty text.
std::string StayIdle(int ms);
