#pragma once

#include "scan/deviceroot.h"
#include "scan/logsink.h"

#include <cstdint>
#include <string>
#include <vector>

// How the song list on the player differs from the one a restore would write.
struct SdComparison {
    std::vector<std::string> lacking;    // songs on the drive the list does not name
    std::vector<std::string> gone;       // entries naming files that are not there
    std::vector<std::string> twice;      // entries naming a song a second time
    std::vector<std::string> outOfOrder; // entries whose place differs
    bool InStep() const {
        return lacking.empty() && gone.empty() && twice.empty() && outOfOrder.empty();
    }
};

using UnitName = std::vector<std::uint16_t>;

// expected: the names in the order a restore would write them; actual: the
// names the file holds. Out of order are the fewest entries whose moving
// would restore the order.
SdComparison CompareSongLists(const std::vector<UnitName>& expected,
                              const std::vector<UnitName>& actual);

// NamesLeftOut: the list is what a restore writes, but some songs' names are
// too long for the player, so it cannot hold them.
enum class CheckOutcome { InStep, NamesLeftOut, RestoreNeeded, CannotCheck };

// Reads the player's iTunesSD, compares it with the drive and reports the
// differences through log, without writing anything.
CheckOutcome CheckPlayer(ILogSink& log, const DeviceRoot& found);
