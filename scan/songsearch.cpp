// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan/songsearch.h"

#include "core/activity.h"
#include "platform/filefind.h"
#include "scan/desktopleftovers.h"
#include "scan/songorder.h"

#include <memory>
#include <string_view>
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
    std::vector<SongKind> kinds;         // of names
    std::vector<std::uint32_t> order;
    std::vector<FoundSong> ordered;

    std::size_t SongCount() const { return names.size(); }

    void AddSong(const CFileFind& song, std::string_view name, SongKind kind) {
        if (names.empty()) {
            // Every song's path is the folder's and its name.
            folder.clear();
            song.AppendFilePath(folder);
            folder.resize(folder.size() - name.size());
        }
        names.push_back(name);
        kinds.push_back(kind);
    }

    // The songs handed to songs in order, valid during the call; then
    // forgotten. Before the listing is closed.
    void HandOutSongs(SongSink& songs) {
        SongOrder(names, order);
        ordered.clear();
        for (std::uint32_t k : order) {
            ordered.push_back(FoundSong{folder, names[k], kinds[k]});
        }
        songs.AppendSongs(ordered);
        names.clear();
        kinds.clear();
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

std::size_t SearchSongs(const std::string& folder, SongFormats formats, SongSink& songs) {
    std::size_t found = 0;
    // Depth first without recursion, so a tree of any depth fits: levels[d]
    // is the folder open at depth d.
    LevelStack levels;
    std::size_t depth = 0;
    {
        Level& top = levels.At(0);
        top.more = top.find.FindFile(folder);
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
            if (const auto kind = SongKindOf(name, formats);
                kind && !IsAppleDoubleCompanion(find, name)) {
                level.AddSong(find, name, *kind);
            }
        }
        if (entered) {
            continue;
        }
        activity::CountFolder();
        activity::CountSongs(level.SongCount());
        found += level.SongCount();
        if (level.SongCount() > 0) {
            level.HandOutSongs(songs);
        }
        level.find.Close();
        if (depth == 0) {
            break;
        }
        --depth;
    }
    return found;
}
