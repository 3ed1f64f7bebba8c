// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/restoreturn.h"

#include "core/pathtable.h"
#include "platform/staletemp.h"

#include <algorithm>
#include <vector>

namespace {

// How often a waiting restore lets its log (the window) answer its user.
constexpr std::chrono::milliseconds kWaitSlice{50};

// "1 second", "90 seconds", "2 minutes": the limit in words, never below a
// second.
std::string Duration(std::chrono::milliseconds limit) {
    const long long seconds = std::max<long long>(1, (limit.count() + 999) / 1000);
    if (seconds % 60 == 0) {
        const long long minutes = seconds / 60;
        return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    }
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// The names in the database folder of the files a restore writes: the only
// ones whose temporary files can be ours.
std::vector<std::string> WrittenNames() {
    std::vector<std::string> names;
    for (const std::string* path : paths::kWrittenFiles) {
        names.push_back(path->substr(path->rfind('/') + 1));
    }
    return names;
}

} // namespace

RestoreTurn::RestoreTurn(const RootPin& player, const std::string& dbFolder, LogSink& log,
                         std::chrono::milliseconds limit)
    : m_lock(player, dbFolder) {
    if (m_lock.GetState() == FolderLock::State::Busy) {
        log.AppendLine(kWaitingForRestoreLine);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (!log.WhileWaiting()) {
                // The user has gone; nothing was changed, and nobody reads on.
                return;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= std::chrono::milliseconds::zero() ||
                m_lock.Wait(std::min(kWaitSlice, left)) ||
                m_lock.GetState() != FolderLock::State::Busy) {
                break;
            }
        }
        if (m_lock.GetState() == FolderLock::State::Busy) {
            log.AppendLine("Another restore of this player did not finish within " +
                           Duration(limit) + ": nothing was changed.");
            return;
        }
    }
    m_taken = true;
    // Without the lock another writer of ours may be at work in the folder,
    // and its temporary files are not leftovers.
    if (m_lock.GetState() == FolderLock::State::Held) {
        RemoveStaleTempFiles(player, dbFolder, WrittenNames());
    }
}
