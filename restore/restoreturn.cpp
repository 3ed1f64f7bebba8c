// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/restoreturn.h"

#include "platform/staletemp.h"

RestoreTurn::RestoreTurn(const RootPin& player, const std::string& dbFolder, ILogSink& log,
                         std::chrono::milliseconds limit)
    : m_lock(player, dbFolder) {
    if (m_lock.GetState() == FolderLock::State::Busy) {
        log.AppendLine(kWaitingForRestoreLine);
        m_lock.Wait(limit);
        if (m_lock.GetState() == FolderLock::State::Busy) {
            log.AppendLine("Another restore of this player did not finish within " +
                           std::to_string(limit.count() / 1000) + " seconds: nothing was changed.");
            return;
        }
    }
    m_taken = true;
    // Without the lock another writer of ours may be at work in the folder,
    // and its temporary files are not leftovers.
    if (m_lock.GetState() == FolderLock::State::Held) {
        RemoveStaleTempFiles(player, dbFolder);
    }
}
