// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/trackscanner.h"

#include "core/resultlines.h"
#include "platform/rootpin.h"
#include "restore/playerlist.h"
#include "restore/restore.h"
#include "scan/playeracceptance.h"
#include "scan/songorder.h"
#include "scan/songsearch.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A listing that is nothing but lines: each song's path, one line each.
class SongLines final : public SongSink {
public:
    explicit SongLines(LogSink& log) : m_log(log) {}
    void AppendSongs(std::span<const FoundSong> songs) override {
        for (const FoundSong& song : songs) {
            m_log.AppendLine(song.Path());
        }
    }

private:
    LogSink& m_log;
};

// The found songs as full paths, for a restore.
class SongPaths final : public SongSink {
public:
    explicit SongPaths(std::vector<std::string>& paths) : m_paths(paths) {}
    void AppendSongs(std::span<const FoundSong> songs) override {
        for (const FoundSong& song : songs) {
            m_paths.push_back(song.Path());
        }
    }

private:
    std::vector<std::string>& m_paths;
};

} // namespace

CTrackScanner::CTrackScanner(LogSink* log, DeviceRoot player, SongFormats formats,
                             SongSink* listing, LogSink* leftOut)
    : m_log(log), m_player(std::move(player)), m_formats(formats), m_listing(listing),
      m_leftOut(leftOut) {}

CTrackScanner::~CTrackScanner() = default;

bool CTrackScanner::ScanAndList() {
    if (!AcceptPlayer(*m_log, m_player)) {
        return false;
    }
    // Each folder's songs are in their final place once the folder is done,
    // so they are listed then: the same lines in the same order as listing the
    // whole list at the end, without holding it.
    SongLines lines(*m_log);
    if (SearchSongs(m_player.root, m_formats, m_listing != nullptr ? *m_listing : lines) == 0) {
        m_log->AppendLine("no mp3 files found :(");
        return false;
    }
    return true;
}

bool CTrackScanner::Restore() {
    return RestorePlayer() == RestoreOutcome::Written;
}

CTrackScanner::RestoreOutcome CTrackScanner::RestorePlayer() {
    const RootPin pin(m_player.root);
    if (!StillOnItsDrive(m_player)) {
        // Gone before we came: its name leads to whatever lies under it
        // now, which is no player. Never look for another one instead.
        m_log->AppendLine(resultlines::kPlayerRemoved);
        return RestoreOutcome::Failed;
    }
    // The front ends offer a restore only for a root they accepted; asking
    // again costs a few folder reads and keeps any other caller off a drive
    // that is no player, or another iPod.
    if (!AcceptPlayer(*m_log, m_player)) {
        return RestoreOutcome::Refused;
    }
    ScanFolder(m_player.root);
    if (!pin.StillInPlace()) {
        // The search went on by name after the player left: its list is not
        // the player's. Say so and change nothing.
        m_log->AppendLine(resultlines::kPlayerRemoved);
        return RestoreOutcome::Failed;
    }
    // Device paths, without the songs whose names the player cannot hold.
    ToPlayerList(m_files, m_player.root, m_leftOut != nullptr ? *m_leftOut : *m_log);
    return RestoreDatabase(pin, m_files, *m_log) ? RestoreOutcome::Written : RestoreOutcome::Failed;
}

void CTrackScanner::ScanFolder(const std::string& folder) {
    SongPaths paths(m_files);
    SearchSongs(folder, m_formats, paths);
}

void CTrackScanner::ScanFolder(const std::string& folder, SongSink& songs) {
    SearchSongs(folder, m_formats, songs);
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
