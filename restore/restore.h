// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"

#include <string>
#include <vector>

class RootPin;

// The restore after its search: prepares the database folder and writes a
// fresh iTunesSD naming files, in their order (a file that already holds
// exactly its new bytes is left as it is, and the folder is flushed only
// when something in it changed). files are device paths, as
// ToPlayerList makes them. Restores of one player take turns (see
// RestoreTurn). True when iTunesSD was written completely. When false, a
// line through log has said why: nothing to write, the folder not made or
// not prepared, iTunesSD read-only (the other files are rewritten by then).
// A medium that refuses a new file, and a refused write or close, escape as
// CFileException.
bool RestoreDatabase(const RootPin& player, const std::vector<std::string>& files, LogSink& log);
