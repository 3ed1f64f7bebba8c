// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "platform/folderlock.h"

#include <chrono>
#include <string>

class RootPin;

// One restore's hold on the player's database folder: restores of one player
// run one at a time, a later one waiting with a line that says so. Once the
// turn is ours, the temporary files that earlier restores left behind when
// they were killed are removed: only then can none of them be in use.
class RestoreTurn final {
public:
    // How long a restore waits for another before it gives up. A restore takes
    // well under a second on a player of thousands of songs; one that holds
    // the folder this long is stuck on a failing drive.
    static constexpr std::chrono::milliseconds kLimit{std::chrono::minutes(2)};

    // dbFolder must exist. Waits at most limit.
    RestoreTurn(const RootPin& player, const std::string& dbFolder, LogSink& log,
                std::chrono::milliseconds limit = kLimit);

    // False when the other restore did not finish in time (a line says so):
    // nothing may be changed then. True also on a file system without locks,
    // where restores cannot take turns.
    bool Taken() const { return m_taken; }

private:
    FolderLock m_lock;
    bool m_taken = false;
};

// The line shown while a restore waits for another one to finish.
inline constexpr const char* kWaitingForRestoreLine =
    "Another restore of this player is running: waiting for it to finish.";
