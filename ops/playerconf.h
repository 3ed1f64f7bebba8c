// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/restoreoptions.h"

#include <string>
#include <string_view>

// plumdeck.conf at the player's top level: the owner's options for every
// program started on this player, the window started by a double-click
// among them, which has no command line. One long option a line
// (keep-state, books, all-formats), '#' starts a comment, blank lines are
// passed over.

// The options named in text, added to given: the command line adds to the
// file, and the file to it, so an option named in either is taken. Each line
// that names no option is named in one line through log and passed over.
RestoreOptions AddConfOptions(std::string_view text, RestoreOptions given, LogSink& log);

// The same for the player's file at root. Without the file, given as it is
// and nothing said; a file that is there but cannot be read gets one line.
RestoreOptions WithPlayerConf(const std::string& root, const RestoreOptions& given, LogSink& log);
