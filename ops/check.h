// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/songkinds.h"
#include "scan/deviceroot.h"

#include <optional>

// InStep: the list is exactly what a restore would write now, songs left out
// for their names included.
enum class CheckOutcome { InStep, RestoreNeeded, CannotCheck };

// Reads the player's iTunesSD, compares it with what a restore in the asked
// mode would write now, and reports the differences and the verdict through
// report, without writing anything. Everything else goes through notes: why
// the list cannot be checked, the songs a restore leaves out, and, with no
// mode asked, the mode the stored list was written in, which it is then
// compared in.
CheckOutcome CheckPlayer(LogSink& report, LogSink& notes, const DeviceRoot& found,
                         std::optional<SongFormats> asked = std::nullopt);
