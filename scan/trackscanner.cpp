// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/trackscanner.h"

#include "platform/activity.h"
#include "platform/filefind.h"
#include "platform/rootpin.h"
#include "restore/pathtable.h"
#include "restore/playerlist.h"
#include "restore/restore.h"
#include "restore/resultlines.h"
#include "scan/desktopleftovers.h"
#include "scan/deviceroot.h"
#include "scan/playeracceptance.h"
#include "scan/songorder.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// One folder of the search in progress: its listing, and its own songs.
// Within one folder every path starts with the same folder, so the names order
// the paths exactly as the whole paths would, and a song is handed out as the
// folder and its name. The names stay where the listing holds them, and levels
// are reused with their buffers, so songs cost no allocation of their own.
struct Level {
    CFileFind find;
    bool more = false;
    std::string folder;                  // the folder's path, ending in the separator
    std::vector<std::string_view> names; // into the listing
    std::vector<std::uint32_t> order;
    std::vector<std::string_view> ordered; // names, in their order

    std::size_t SongCount() const { return names.size(); }

    void AddSong(const CFileFind& song, std::string_view name) {
        if (names.empty()) {
            // Every song's path is the folder's and its name.
            folder.clear();
            song.AppendFilePath(folder);
            folder.resize(folder.size() - name.size());
        }
        names.push_back(name);
    }

    // The songs handed to take as the folder and their names in order, valid
    // during the call; then forgotten. Before the listing is closed.
    template <typename Take> void HandOutSongs(Take take) {
        SongOrder(names, order);
        ordered.clear();
        for (std::uint32_t k : order) {
            ordered.push_back(names[k]);
        }
        take(std::string_view(folder), std::span<const std::string_view>(ordered));
        names.clear();
    }
};

// The folders open on the way down, closed from the deepest up however the
// search ends, since each listing was opened from the one above it.
class LevelStack final {
public:
    LevelStack() = default;
    LevelStack(const LevelStack&) = delete;
    LevelStack& operator=(const LevelStack&) = delete;
    ~LevelStack() {
        for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level) {
            (*level)->find.Close();
        }
    }

    Level& At(std::size_t depth) {
        while (m_levels.size() <= depth) {
            m_levels.push_back(std::make_unique<Level>());
        }
        return *m_levels[depth];
    }

private:
    std::vector<std::unique_ptr<Level>> m_levels;
};

} // namespace

CTrackScanner::CTrackScanner(ILogSink* log, DeviceRoot player, SongFormats formats)
    : m_log(log), m_player(std::move(player)), m_formats(formats) {}

CTrackScanner::~CTrackScanner() = default;

bool CTrackScanner::ScanAndList() {
    if (!AcceptPlayer(*m_log, m_player)) {
        return false;
    }
    // Each folder's songs are in their final place once the folder is done,
    // so they are listed then: the same lines in the same order as listing the
    // whole list at the end, without holding it.
    if (Search(m_player.root, m_log) == 0) {
        m_log->AppendLine("no mp3 files found :(");
        return false;
    }
    return true;
}

bool CTrackScanner::Restore() {
    const RootPin pin(m_player.root);
    if (!StillOnItsDrive(m_player)) {
        // Gone before we came: its name leads to whatever lies under it
        // now, which is no player. Never look for another one instead.
        m_log->AppendLine(resultlines::kPlayerRemoved);
        return false;
    }
    // The front ends offer a restore only for a root they accepted; asking
    // again costs a few folder reads and keeps any other caller off a drive
    // that is no player, or another iPod.
    if (!AcceptPlayer(*m_log, m_player)) {
        return false;
    }
    ScanFolder(m_player.root);
    if (!pin.StillInPlace()) {
        // The search went on by name after the player left: its list is not
        // the player's. Say so and change nothing.
        m_log->AppendLine(resultlines::kPlayerRemoved);
        return false;
    }
    // Device paths, without the songs whose names the player cannot hold.
    ToPlayerList(m_files, m_player.root, *m_log);
    return RestoreDatabase(pin, m_files, *m_log);
}

void CTrackScanner::ScanFolder(const std::string& folder) {
    Search(folder, nullptr);
}

void CTrackScanner::ScanFolder(const std::string& folder, ILogSink& songs) {
    Search(folder, &songs);
}

std::size_t CTrackScanner::Search(const std::string& folder, ILogSink* listing) {
    std::size_t found = 0;
    // Depth first without recursion, so a tree of any depth fits: levels[d]
    // is the folder open at depth d.
    LevelStack levels;
    std::size_t depth = 0;
    {
        Level& top = levels.At(0);
        top.more = top.find.FindFile(JoinRoot(folder, "*.*"));
    }
    for (;;) {
        Level& level = levels.At(depth);
        bool entered = false;
        while (level.more && !entered) {
            level.more = level.find.FindNextFile();
            const CFileFind& find = level.find;
            if (find.IsDirectory()) {
                // A link to a folder is a folder, but not one of the player's:
                // it is neither entered nor a song.
                if (find.IsDots() || find.IsLink() ||
                    (depth == 0 && IsTrashFolderName(find.GetFileName()))) {
                    continue;
                }
                // At once: everything below comes before this folder's own
                // files.
                Level& below = levels.At(depth + 1);
                below.more = below.find.FindFile(level.find);
                ++depth;
                entered = true;
                continue;
            }
            const std::string_view name = find.GetFileName();
            if (SongKindOf(name, m_formats) && !IsAppleDoubleCompanion(find, name)) {
                level.AddSong(find, name);
            }
        }
        if (entered) {
            continue;
        }
        activity::CountFolder();
        activity::CountSongs(level.SongCount());
        found += level.SongCount();
        if (listing != nullptr) {
            level.HandOutSongs(
                [listing](std::string_view folder, std::span<const std::string_view> names) {
                    listing->AppendFoundPaths(folder, names);
                });
        } else {
            level.HandOutSongs(
                [this](std::string_view folder, std::span<const std::string_view> names) {
                    for (const std::string_view name : names) {
                        std::string& path = m_files.emplace_back();
                        path.reserve(folder.size() + name.size());
                        path.append(folder).append(name);
                    }
                });
        }
        level.find.Close();
        if (depth == 0) {
            break;
        }
        --depth;
    }
    return found;
}

void CTrackScanner::SortList(std::vector<std::string>& list) {
    // Two entries are sorted too: leaving a pair in the file system's order
    // would break the rule that a folder's songs play in name order.
    if (list.size() >= 2) {
        QuickSort(0, static_cast<int>(list.size()) - 1, list);
    }
}

void CTrackScanner::QuickSort(int lo, int hi, std::vector<std::string>& list) {
    if (lo >= hi) {
        return;
    }
    const auto first = static_cast<std::size_t>(lo);
    const std::size_t count = static_cast<std::size_t>(hi - lo) + 1;
    const std::vector<std::string_view> names(list.begin() + lo, list.begin() + lo + count);
    std::vector<std::string> sorted;
    sorted.reserve(count);
    for (std::uint32_t k : SongOrder(names)) {
        sorted.push_back(std::move(list[first + k]));
    }
    std::move(sorted.begin(), sorted.end(), list.begin() + lo);
}
