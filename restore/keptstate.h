// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "restore/pstatefile.h"
#include "restore/statsfile.h"
#include "restore/storednames.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FolderFlush;
class RootPin;

// What a restore with keep-state carries across: the old iTunesStats and
// iTunesPState, read before the database folder is prepared (which removes
// them as always), and written anew for the new list after its iTunesSD.
//
// The order keeps the player readable whenever it is pulled out: the state
// files are gone before iTunesSD changes and come back only once the new
// iTunesSD is in place, each renamed into place whole. So the player never
// finds state that belongs to another list than the one beside it; missing
// state it makes afresh, as after any restore. A new list that names the
// same songs in the same order is the list the state belongs to: the state
// files then stay where they are (see OldNameIs).
class KeptState final {
public:
    // Reads the old list and state files. A state file that is there but
    // cannot be carried (not a plain file, not what the player writes for
    // the old list, the old list unreadable) gets one line through log and
    // is not carried: the restore removes it as always.
    static KeptState Read(const RootPin& player, LogSink& log);

    // Whether anything is carried.
    bool Any() const { return m_stats.has_value() || m_pstate.has_value(); }
    // The state files carried, as paths relative to the player's root.
    std::vector<const std::string*> Carried() const;

    // Whether the old list's entry k holds this 522-byte name field, and how
    // many entries it has: a new list naming the same songs in the same
    // order is the list the state files belong to already.
    std::uint32_t OldCount() const { return m_old.Count(); }
    bool OldNameIs(std::uint32_t k, std::span<const std::uint8_t> nameField) const;

    // The new list, one entry at a time in play order: the entry's whole
    // 522-byte name field. The old entry stored under the same name goes
    // with it; a name stored twice matches its old entries in order.
    void TakeNewEntry(std::span<const std::uint8_t> nameField);

    // After the new iTunesSD is in place and the folder flushed: writes
    // iTunesStats and iTunesPState for the new list, and flushes the folder
    // again once they are there. A file that cannot be written gets a line
    // and stays removed; the restore has succeeded by then all the same.
    void Write(const RootPin& player, LogSink& log, FolderFlush& flush) const;

private:
    StoredNames m_old;
    std::optional<std::vector<StatsEntry>> m_stats;
    std::optional<PStateBytes> m_pstate;
    // The old indexes still free under each name, first first.
    std::unordered_map<std::string_view, std::deque<std::uint32_t>> m_byName;
    // For each new entry: the old entry of the same song, if any.
    std::vector<std::optional<std::uint32_t>> m_oldIndex;
};
