// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// What the tools that act on a program at a moment of its run share: the
// program started with its output in files, the wait for the moment's event,
// and how the program ended.

// Starts argv[0] with argv, its stdout and stderr going to the files out and
// err (created or emptied).
pid_t StartWithOutput(const char* out, const char* err, char** argv);

// Blocks until an event of the inotify watch whose name matches (an event
// without a name is called noName) and returns that name, or returns "" once
// child has ended without one (ended set, status its wait status).
std::string WaitForEvent(int inotify, const std::function<bool(const std::string&)>& matches,
                         const char* noName, pid_t child, int& status, bool& ended);

// "exit N", "signal N" or "unknown", from a wait status.
std::string Ending(int status);
