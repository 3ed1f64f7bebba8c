// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "restore/songkinds.h"
#include "scan/deviceroot.h"
#include "scan/logsink.h"

#include <string>
#include <vector>

// The worker behind both things the window does: list the player's songs once
// after the first paint, and rebuild the player's database on request. Made on
// the stack of one handler, used for one operation, never reused.
class CTrackScanner {
public:
    // player: the one the front end found, once; the scanner never looks
    // for another. formats: which files are songs (.mp3 files only, unless
    // asked otherwise).
    CTrackScanner(ILogSink* log, DeviceRoot player, SongFormats formats = SongFormats::Mp3Only);
    virtual ~CTrackScanner();
    CTrackScanner(const CTrackScanner&) = delete;
    CTrackScanner& operator=(const CTrackScanner&) = delete;

    // Lists every .mp3 file of the player through the log sink. False, with
    // the lines that say why, when the root is refused (not a player, or an
    // iPod of another kind) or nothing was found.
    bool ScanAndList();

    // Pins the player, rescans, prepares iPod_Control/iTunes and writes a
    // fresh iTunesSD (see RestoreDatabase), every file reached from the pin.
    // Every false result comes with a line that says why: the root refused,
    // the player gone during the search, nothing found, the folder not
    // prepared, iTunesSD not writable. A medium that refuses a file, and a
    // refused write or close, escape as CFileException.
    bool Restore();

    // Appends to m_files the .mp3 files below folder: each subfolder's results
    // first, in listing order, then the folder's own files sorted by name
    // without regard to case. Every folder is opened from the one above it and
    // no link is followed; a link to a folder is neither entered nor a song.
    // At folder's top level the desktops' trash folders are left out, and at
    // every level the AppleDouble companions (see desktopleftovers.h).
    void ScanFolder(const std::string& folder);
    // The same search, each folder's songs handed to songs (AppendFoundPaths)
    // as soon as their place is final, none kept in m_files.
    void ScanFolder(const std::string& folder, ILogSink& songs);

    static void SortList(std::vector<std::string>& list);
    static void QuickSort(int lo, int hi, std::vector<std::string>& list);

    const std::vector<std::string>& Files() const { return m_files; }

private:
    // The search behind ScanFolder. With a listing, each folder's songs go to
    // it as soon as their place is final, instead of into m_files. Returns the
    // number of songs found.
    std::size_t Search(const std::string& folder, ILogSink* listing);

    std::vector<std::string> m_files;
    ILogSink* const m_log; // borrowed; used only to call AppendLine
    const DeviceRoot m_player;
    const SongFormats m_formats;
};
