#pragma once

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
    // for another.
    CTrackScanner(ILogSink* log, DeviceRoot player);
    virtual ~CTrackScanner();
    CTrackScanner(const CTrackScanner&) = delete;
    CTrackScanner& operator=(const CTrackScanner&) = delete;

    // Lists every .mp3 file of the player through the log sink. False when the
    // program is not on a player, or nothing was found.
    bool ScanAndList();

    // Pins the player, rescans, prepares iPod_Control/iTunes and writes a
    // fresh iTunesSD (see RestoreDatabase), every file reached from the pin.
    // False with a line when the player went away during the search, nothing
    // was found or the folder could not be prepared; false without one when
    // iTunesSD cannot be opened. A refused write or close escapes as
    // CFileException.
    bool Restore();

    // Appends to m_files the .mp3 files below folder: each subfolder's results
    // first, in listing order, then the folder's own files sorted by name
    // without regard to case.
    void ScanFolder(const std::string& folder);

    static void SortList(std::vector<std::string>& list);
    static void QuickSort(int lo, int hi, std::vector<std::string>& list);

    const std::vector<std::string>& Files() const { return m_files; }

    // After Restore: it changed nothing because the player had gone.
    bool PlayerRemoved() const { return m_playerRemoved; }

private:
    std::vector<std::string> m_files;
    ILogSink* const m_log; // borrowed; used only to call AppendLine
    const DeviceRoot m_player;
    bool m_playerRemoved = false;
};
