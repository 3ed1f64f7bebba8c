// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/restoreoptions.h"
#include "core/songkinds.h"
#include "scan/deviceroot.h"

// NamesLeftOut: the list is what a restore writes, but some songs' names are
// too long for the player, so it cannot hold them.
enum class CheckOutcome { InStep, NamesLeftOut, RestoreNeeded, CannotCheck };

// Reads the player's iTunesSD, compares it with what a restore in this mode
// would write now and reports the differences through log, without writing
// anything.
//
// The restore is one with these options and those of the player's
// plumdeck.conf. With keep-state it also says whether iTunesStats holds an
// entry for each song of the list; that line does not change the outcome.
CheckOutcome CheckPlayer(LogSink& log, const DeviceRoot& found, const RestoreOptions& options = {});
