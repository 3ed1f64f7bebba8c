// SPDX-License-Identifier: GPL-3.0-or-later
#include "restore/keptstate.h"

#include "core/asciicase.h"
#include "core/pathtable.h"
#include "platform/fileexception.h"
#include "platform/filefind.h"
#include "platform/rootpin.h"
#include "restore/bytes.h"
#include "restore/dbfile.h"
#include "restore/folderflush.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kStatsLost = "Bookmarks and play counts could not be kept: ";
constexpr const char* kPStateLost = "The volume and the current song could not be kept: ";
// Read through the folder, an empty file and one that cannot be opened look
// alike; neither holds anything to keep.
constexpr const char* kEmptyOrUnreadable = " is empty or cannot be read.";

// The part of a path after its last separator: the file's own name.
std::string NameOf(const std::string& relative) {
    return relative.substr(relative.rfind('/') + 1);
}

// A state file as the folder listing shows it.
struct StateFile {
    bool present = false;
    bool plain = false; // a plain file, not a folder, link or device
    std::vector<std::uint8_t> bytes;
};

// The current entry of find as a state file, and when it is a plain file
// its first bytes, at most limit.
StateFile Take(const CFileFind& find, std::size_t limit) {
    StateFile file;
    file.present = true;
    file.plain = !find.IsLink() && !find.IsDirectory();
    if (file.plain && limit > 0) {
        file.bytes.resize(limit);
        file.bytes.resize(find.ReadFileStart(file.bytes.data(), limit));
    }
    return file;
}

// The state file name in folder as its listing shows it, and when it is a
// plain file its first bytes, at most limit: read through the open folder,
// never through a link, so that a file longer than any the player writes is
// told without reading it all. The player's FAT drive finds the name in any
// letter case, and so does the restore that removes it: stored in another
// case, it is the state file all the same. A file spelt as asked goes first
// where the file system tells case.
StateFile LookAt(const std::string& folder, const std::string& name, std::size_t limit) {
    std::string lower = name;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    StateFile file;
    CFileFind find;
    if (!find.FindFile(folder)) {
        return file;
    }
    bool more = true;
    while (more) {
        more = find.FindNextFile();
        if (find.GetFileName() == name) {
            return Take(find, limit);
        }
        if (!file.present && EqualsAsciiFolded(find.GetFileName(), lower)) {
            file = Take(find, limit);
        }
    }
    return file;
}

} // namespace

KeptState KeptState::Read(const RootPin& player, LogSink& log) {
    KeptState kept;
    const std::string& root = player.Root();
    const std::string folder = JoinRoot(root, paths::kITunesFolder);
    const std::string statsName = NameOf(paths::kITunesStats);
    const std::string pstateName = NameOf(paths::kITunesPState);

    // Whether there is anything to keep decides whether the list is read;
    // its count gives the one size iTunesStats may have, and one byte more is
    // read, so that a longer file shows as such.
    const StateFile statsSeen = LookAt(folder, statsName, 0);
    const StateFile pstateFile = LookAt(folder, pstateName, pstate::kMostRead);
    if (!statsSeen.present && !pstateFile.present) {
        return kept;
    }
    Result<StoredNames> old = StoredNames::Read(JoinRoot(root, paths::kITunesSD));
    const std::string oldListLost =
        old ? std::string() : "the old song list cannot be read (" + old.Reason() + ").";
    if (statsSeen.present) {
        const StateFile statsFile =
            old ? LookAt(folder, statsName,
                         stats::kHeaderSize + std::size_t{old.Value().Count()} * stats::kEntrySize +
                             1)
                : statsSeen;
        if (!old) {
            log.AppendLine(kStatsLost + oldListLost);
        } else if (!statsFile.plain) {
            log.AppendLine(std::string(kStatsLost) + statsName + " is not a plain file.");
        } else if (statsFile.bytes.empty()) {
            log.AppendLine(std::string(kStatsLost) + statsName + kEmptyOrUnreadable);
        } else if (auto parsed = ParseStats(statsFile.bytes, old.Value().Count()); !parsed) {
            log.AppendLine(std::string(kStatsLost) + statsName +
                           " does not match the old song list (" + parsed.Reason() + ").");
        } else {
            kept.m_stats = std::move(parsed.Value());
        }
    }
    if (pstateFile.present) {
        if (!old) {
            log.AppendLine(kPStateLost + oldListLost);
        } else if (!pstateFile.plain) {
            log.AppendLine(std::string(kPStateLost) + pstateName + " is not a plain file.");
        } else if (pstateFile.bytes.empty()) {
            log.AppendLine(std::string(kPStateLost) + pstateName + kEmptyOrUnreadable);
        } else if (const auto parsed = ParsePState(pstateFile.bytes, old.Value().Count());
                   !parsed) {
            log.AppendLine(std::string(kPStateLost) + pstateName +
                           " does not match the old song list (" + parsed.Reason() + ").");
        } else {
            kept.m_pstate = parsed.Value();
        }
    }
    if (kept.Any()) {
        kept.m_old = std::move(old.Value());
        for (std::uint32_t k = 0; k < kept.m_old.Count(); ++k) {
            kept.m_byName[kept.m_old.Name(k)].push_back(k);
        }
    }
    return kept;
}

std::vector<const std::string*> KeptState::Carried() const {
    std::vector<const std::string*> carried;
    if (m_stats) {
        carried.push_back(&paths::kITunesStats);
    }
    if (m_pstate) {
        carried.push_back(&paths::kITunesPState);
    }
    return carried;
}

bool KeptState::OldNameIs(std::uint32_t k, std::span<const std::uint8_t> nameField) const {
    return m_old.Name(k) ==
           std::string_view(reinterpret_cast<const char*>(nameField.data()), nameField.size());
}

void KeptState::TakeNewEntry(std::span<const std::uint8_t> nameField) {
    if (!Any()) {
        return;
    }
    const std::string_view name(reinterpret_cast<const char*>(nameField.data()), nameField.size());
    const auto found = m_byName.find(name);
    if (found == m_byName.end() || found->second.empty()) {
        m_oldIndex.emplace_back();
        return;
    }
    m_oldIndex.emplace_back(found->second.front());
    found->second.pop_front();
}

void KeptState::Write(const RootPin& player, LogSink& log, FolderFlush& flush) const {
    // Each file on its own: a failure of one leaves the other to be tried.
    const auto attempt = [&](const char* lost, const std::string& relative, std::uint64_t size,
                             auto write) {
        const std::string path = JoinRoot(player.Root(), relative);
        try {
            DbFile file;
            if (const Result<void> opened = file.Open(player, relative, size); !opened) {
                log.AppendLine(lost + ("cannot write " + path + ": " + opened.Reason()));
                return;
            }
            write(file);
            file.Close();
            if (file.Replaced()) {
                flush.Mark();
            }
        } catch (const CFileException& error) {
            log.AppendLine(lost + ("cannot write " + error.Path() + ": " + error.Reason()));
        }
    };
    if (m_stats) {
        const std::uint64_t size =
            stats::kHeaderSize + std::uint64_t{stats::kEntrySize} * m_oldIndex.size();
        attempt(kStatsLost, paths::kITunesStats, size, [&](DbFile& file) {
            StatsHeader header;
            BuildStatsHeader(static_cast<std::uint32_t>(m_oldIndex.size()), header);
            file.Write(header);
            const StatsEntry fresh = FreshStatsEntry();
            for (const std::optional<std::uint32_t>& old : m_oldIndex) {
                file.Write(old ? (*m_stats)[*old] : fresh);
            }
        });
    }
    if (m_pstate) {
        attempt(kPStateLost, paths::kITunesPState, pstate::kSize, [&](DbFile& file) {
            // The current song's new place: the new entry its old entry went to.
            const std::uint32_t oldSong = bytes::GetLe24(*m_pstate, pstate::kSong);
            std::optional<std::uint32_t> newSong;
            for (std::size_t k = 0; k < m_oldIndex.size(); ++k) {
                if (m_oldIndex[k] == oldSong) {
                    newSong = static_cast<std::uint32_t>(k);
                    break;
                }
            }
            file.Write(FollowSong(*m_pstate, newSong));
        });
    }
    flush.Now();
}
