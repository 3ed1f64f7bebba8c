// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/playerlist.h"

#include "restore/sdformat.h"
#include "restore/utf16.h"

void ToPlayerList(std::vector<std::string>& files, const std::string& root, ILogSink& log) {
    std::size_t kept = 0;
    for (std::string& path : files) {
        ToDevicePath(path, root);
        // A byte gives at most one unit, so a path of few enough bytes fits
        // without counting.
        const std::size_t units = path.size() <= sd::kNameUnits ? path.size() : Utf16Length(path);
        if (units > sd::kNameUnits) {
            log.AppendLine(NameTooLongLine(path, units));
            continue;
        }
        if (&files[kept] != &path) {
            files[kept] = std::move(path);
        }
        ++kept;
    }
    files.resize(kept);
}

std::string NameTooLongLine(const std::string& devicePath, std::size_t units) {
    return "Name too long for the player (" + std::to_string(units) + " characters, at most " +
           std::to_string(sd::kNameUnits) + "), left out: " + devicePath;
}
