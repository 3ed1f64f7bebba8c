// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoreview.h"
#include "core/logsink.h"
#include "core/restoreoptions.h"
#include "platform/eject.h"
#include "scan/deviceroot.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The behaviour of the one window of the program. It lists the player's .mp3
// files once the window has first been painted, and rebuilds the player's
// database on "Restore and update database". It is also the log the scanner
// writes to. It works on the player it was given, for the listing and for
// every restore, and reaches its window only through the view.
//
// While the scanner works, the lines it reports reach the box in batches: a
// box that takes a long listing line by line spends most of its time on each
// line's change. A batch goes out at the latest every few thousand lines, and
// the box is painted every few tens of milliseconds, so the listing shows
// how far it has come although the window takes no events meanwhile. When
// the scanner returns, the box holds every line, just as if each had been
// appended on its own.
class CRestoreDlg final : public LogSink {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // What the window does as players come and go. The window of the program
    // turns both on; a dialog left with the defaults does neither.
    struct PlayerHandling {
        // Started on no player: after the refusal, wait for one to be plugged
        // in and list it then.
        bool waitForPlayer = false;
        // After a successful restore, eject a player that is a mounted drive.
        bool ejectAfterRestore = false;
        std::function<EjectOutcome(const std::string& top)> eject = EjectDrive;
    };

    // options: which files are songs, for the listing and every restore,
    // and how each restore writes the list.
    // clock: when the box was last painted and when it is due again.
    CRestoreDlg(RestoreView& view, DeviceRoot player, const RestoreOptions& options = {},
                Clock clock = std::chrono::steady_clock::now);

    // The log sink: appends the text and a line break to the log box and
    // scrolls to its end. Control characters in the text (a crafted file
    // name) are shown as visible escapes, and so are the characters a text
    // box takes for a break (U+2028, U+2029), so a name is always one line.
    void AppendLine(std::string text) override;
    // While a restore waits for another: the lines so far are shown, and the
    // window answers its user. False once the dialog has ended.
    bool WhileWaiting() override;

    // What the window reports.
    void OnInitDialog();
    void OnPaint();
    void OnRestore();
    void OnClose();
    void OnSetfocusLog();
    void OnOK();
    void OnCancel();

    void SetPlayerHandling(PlayerHandling handling) { m_handling = std::move(handling); }
    // The window reports the players mounted now: once at the start and then
    // whenever they may have changed.
    void OnPlayersChanged(const std::vector<std::string>& players);
    // Waiting for a player to be plugged in.
    bool WaitingForPlayer() const { return m_waiting; }

    // For those who look at the dialog from outside.
    const std::string& LogText() const { return m_strLog; }
    bool FirstPaintPending() const { return m_bFirstPaint; }

private:
    class Gathering;

    void FirstPaintScan();
    // The buttons of a dialog that can do nothing more: only "Close".
    void OnlyClose();
    // The box's text becomes m_strLog, all of it at once.
    void ShowWhole();
    // Hands the box the lines gathered since it was last given any, then
    // shows the scroll bar when they need it and scrolls to the end.
    void ShowGathered();

    RestoreView& m_view;
    DeviceRoot m_player; // the one found at the start, or the one that was plugged in
    const RestoreOptions m_options;
    // The log box's text, lines ending in CR LF. The box is read-only, so
    // this is the one copy: the box only ever shows what the dialog gave it.
    std::string m_strLog;
    bool m_bFirstPaint = true;

    PlayerHandling m_handling;
    // The players as the window last reported them.
    std::vector<std::string> m_players;
    bool m_waiting = false;   // for a player to be plugged in
    bool m_mounted = false;   // the player was seen among the mounted ones
    bool m_listed = false;    // its songs are listed and the restore is offered
    bool m_over = false;      // restored, or removed: players' news no longer count
    bool m_removed = false;   // unplugged before its restore
    bool m_restoring = false; // a restore is at work (and may be waiting)
    bool m_ended = false;     // the dialog was ended; a waiting restore gives up

    const Clock m_clock;
    bool m_gathering = false;        // the scanner is at work: lines go out in batches
    std::size_t m_shownSize = 0;     // how much of m_strLog the box holds
    std::size_t m_gatheredLines = 0; // lines in m_strLog that the box lacks
    std::size_t m_lineBreaks = 0;    // CR LF pairs in m_strLog
    std::chrono::steady_clock::time_point m_lastRepaint;
};
