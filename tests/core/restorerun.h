// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ops/trackscanner.h"
#include "scan/deviceroot.h"
#include "tests/core/collectlog.h"
#include "tests/support/scratchdir.h"

#include <string>
#include <vector>

// One restore of a player folder through the core, as a front end runs it:
// its result and the lines it reported.
struct RestoreRun {
    bool result = false;
    std::vector<std::string> lines;
};

inline RestoreRun RunRestore(const ScratchDir& player) {
    CollectLog log;
    CTrackScanner scanner(&log, FindDeviceRoot(player.Path()));
    RestoreRun run;
    run.result = scanner.Restore();
    run.lines = log.lines;
    return run;
}
