#include "scan/trackscanner.h"

#include "platform/activity.h"
#include "platform/filefind.h"
#include "platform/rootpin.h"
#include "restore/pathtable.h"
#include "restore/playerlist.h"
#include "restore/restore.h"
#include "scan/deviceroot.h"
#include "scan/lowercopy.h"

#include <utility>

namespace {

constexpr std::string_view kMp3 = ".mp3";

bool HasMp3Ending(std::string_view name) {
    return name.size() > 3 &&
           LowerCopy(std::string(name.substr(name.size() - kMp3.size()))) == kMp3;
}

// The in-place quicksort of the song order, with a middle pivot whose index is
// not followed when entries move. Its result for equal keys (A.mp3 and a.mp3)
// is part of the order players already hold, so the steps are kept exactly;
// only the keys are computed once instead of at every comparison, which yields
// the same comparisons and therefore the same permutation.
void SortRange(int lo, int hi, std::vector<std::string>& keys, std::vector<std::string>& list) {
    if (lo >= hi) {
        return;
    }
    int i = lo;
    int j = hi;
    const int m = lo + (hi - lo) / 2;
    const std::string pivot = keys[static_cast<std::size_t>(m)];
    const auto key = [&keys](int k) -> const std::string& {
        return keys[static_cast<std::size_t>(k)];
    };
    while (i < j) {
        bool leave = false;
        while (key(i) < pivot || (key(i) == pivot && i != m)) {
            if (++i >= j) {
                leave = true;
                break;
            }
        }
        if (leave) {
            break;
        }
        while (key(j) > pivot || (key(j) == pivot && j != m)) {
            if (i >= --j) {
                leave = true;
                break;
            }
        }
        if (leave) {
            break;
        }
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    if (j < i) {
        i = j;
    }
    SortRange(lo, i, keys, list);
    if (i == lo) {
        SortRange(i + 1, hi, keys, list);
    } else {
        SortRange(i, hi, keys, list);
    }
}

} // namespace

CTrackScanner::CTrackScanner(ILogSink* log, DeviceRoot player)
    : m_log(log), m_player(std::move(player)) {}

CTrackScanner::~CTrackScanner() = default;

bool CTrackScanner::ScanAndList() {
    if (IsSystemRoot(m_player.root)) {
        ReportNotOnPlayer(*m_log, m_player);
        return false;
    }
    ScanFolder(m_player.root);
    if (m_files.empty()) {
        m_log->AppendLine("no mp3 files found :(");
        return false;
    }
    for (const std::string& path : m_files) {
        m_log->AppendLine(path);
    }
    return true;
}

bool CTrackScanner::Restore() {
    const RootPin pin(m_player.root);
    ScanFolder(m_player.root);
    if (!pin.StillInPlace()) {
        // The search went on by name after the player left: its list is not
        // the player's. Say so and change nothing.
        m_log->AppendLine("The player was removed during the search.");
        return false;
    }
    // Device paths, without the songs whose names the player cannot hold.
    ToPlayerList(m_files, m_player.root, *m_log);
    std::string failure;
    if (RestoreDatabase(pin, m_files, failure)) {
        return true;
    }
    if (!failure.empty()) {
        m_log->AppendLine(failure);
    }
    return false;
}

void CTrackScanner::ScanFolder(const std::string& folder) {
    std::vector<std::string> local;
    CFileFind find;
    if (find.FindFile(JoinRoot(folder, "*.*"))) {
        bool more = false;
        do {
            more = find.FindNextFile();
            if (find.IsDots()) {
                continue;
            }
            if (find.IsDirectory() && !find.IsLink()) {
                // Depth first, at once: everything below comes before this
                // folder's own files.
                ScanFolder(find.GetFilePath());
                continue;
            }
            // The path ends in "/" and the name, so its last four bytes can
            // only be ".mp3" when the name's are: test the name and build
            // the path only for the songs.
            if (HasMp3Ending(find.GetFileName())) {
                local.push_back(find.GetFilePath());
            }
        } while (more);
    }
    find.Close();
    activity::CountFolder();
    activity::CountSongs(local.size());
    SortList(local);
    m_files.insert(m_files.end(), std::make_move_iterator(local.begin()),
                   std::make_move_iterator(local.end()));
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
    std::vector<std::string> keys(list.size());
    for (int k = lo; k <= hi; ++k) {
        keys[static_cast<std::size_t>(k)] = LowerCopy(list[static_cast<std::size_t>(k)]);
    }
    SortRange(lo, hi, keys, list);
}
