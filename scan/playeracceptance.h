// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/result.h"
#include "scan/deviceroot.h"

#include <string>

// Whether the program may work on this root at all: the same test before a
// listing, a restore and a check. A root is refused when it is the system's
// own root; when it is no player (it holds no iPod_Control and is not the top
// of a drive a freshly formatted player could be); or when what it holds
// proves it is an iPod whose database this program would destroy. A refused
// root gets the line that says why, then the usual refusal lines; nothing is
// searched and nothing changed.
bool AcceptPlayer(LogSink& log, const DeviceRoot& player);

// Whether a root other than the system's may be worked on; when not, the
// reason is the line that says why.
Result<void> PlayerRefusal(const DeviceRoot& player);
