#pragma once

#include "scan/deviceroot.h"
#include "scan/logsink.h"

enum class CheckOutcome { InStep, RestoreNeeded, CannotCheck };

// Reads the player's iTunesSD, compares it with the drive and reports the
// differences through log, without writing anything.
CheckOutcome CheckPlayer(ILogSink& log, const DeviceRoot& found);
