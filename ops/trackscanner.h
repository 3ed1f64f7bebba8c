// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logsink.h"
#include "core/songkinds.h"
#include "core/songsink.h"
#include "scan/deviceroot.h"

#include <string>
#include <vector>

// The worker behind both things the window does: list the player's songs once
// after the first paint, and rebuild the player's database on request. Made on
// the stack of one handler, used for one operation, never reused.
class CTrackScanner {
public:
    // How a restore ended.
    enum class RestoreOutcome {
        Refused, // the root is no player this program may change: nothing done
        Failed,  // a line has said why
        Written, // iTunesSD holds the new list
    };

    // player: the one the front end found, once; the scanner never looks
    // for another. formats: which files are songs (.mp3 files only, unless
    // asked otherwise). listing: where ScanAndList hands the songs it lists;
    // without one, each song's path is a line through log. leftOut: where a
    // restore's lines for the songs it leaves out go (their names are too
    // long for the player), so that a front end can keep them after a
    // success; without one, through log like every other line.
    CTrackScanner(LogSink* log, DeviceRoot player, SongFormats formats = SongFormats::Mp3Only,
                  SongSink* listing = nullptr, LogSink* leftOut = nullptr);
    virtual ~CTrackScanner();
    CTrackScanner(const CTrackScanner&) = delete;
    CTrackScanner& operator=(const CTrackScanner&) = delete;

    // Lists every .mp3 file of the player through the log sink. False, with
    // the lines that say why, when the root is refused (not a player, or an
    // iPod of another kind) or nothing was found.
    bool ScanAndList();

    // Pins the player, rescans, prepares iPod_Control/iTunes and writes a
    // fresh iTunesSD (see RestoreDatabase), every file reached from the pin.
    // True when iTunesSD was written. Every false result comes with a line
    // that says why: the root refused, the player gone during the search,
    // nothing found, the folder not prepared, iTunesSD not writable. A medium
    // that refuses a file, and a refused write or close, escape as
    // CFileException.
    bool Restore();
    // The same, telling a refused root from a restore that failed.
    RestoreOutcome RestorePlayer();

    // Appends to m_files the songs below folder, as full paths, in play order
    // (see SearchSongs).
    void ScanFolder(const std::string& folder);
    // The same search, each folder's songs handed to songs as soon as their
    // place is final, none kept in m_files.
    void ScanFolder(const std::string& folder, SongSink& songs);

    static void SortList(std::vector<std::string>& list);
    static void QuickSort(int lo, int hi, std::vector<std::string>& list);

    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::vector<std::string> m_files;
    LogSink* const m_log; // borrowed; used only to call AppendLine
    const DeviceRoot m_player;
    const SongFormats m_formats;
    SongSink* const m_listing; // borrowed; may be null
    LogSink* const m_leftOut;  // borrowed; may be null
};
