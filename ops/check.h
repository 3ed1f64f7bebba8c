// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/songkinds.h"
#include "scan/deviceroot.h"

// NamesLeftOut: the list is what a restore writes, but some songs' names are
// too long for the player, so it cannot hold them.
enum class CheckOutcome { InStep, NamesLeftOut, RestoreNeeded, CannotCheck };

// Reads the player's iTunesSD, compares it with what a restore in this mode
// would write now and reports the differences through log, without writing
// anything.
CheckOutcome CheckPlayer(LogSink& log, const DeviceRoot& found,
                         SongFormats formats = SongFormats::Mp3Only);
