// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoredlg.h"

#include "core/resultlines.h"
#include "ops/trackscanner.h"
#include "platform/fileexception.h"
#include "platform/volumes.h"
#include "scan/escapecontrols.h"
#include "scan/playerwatch.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

// More display lines than the box has room for: it needs its scroll bar.
constexpr std::size_t kVisibleLines = 14;

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kInProgress = "...in progress. Please, wait...\r\n";

// While the scanner works: the box gets what was gathered once this many
// lines wait, which keeps each batch's change of the box short, and is
// painted when this long has passed since it last was, so that new lines
// show well within a tenth of a second.
constexpr std::size_t kBatchLines = 2048;
constexpr auto kRepaintEvery = std::chrono::milliseconds(40);

// Characters that are no control, so EscapeControls lets them through, but
// that a text box takes for a break: the line and paragraph separators, and
// the two noncharacters Qt's text document keeps for the edges of its frames.
// Left as they are, one name would show as two lines, the second looking
// like a line of the program's own. Each shows as its code point instead, as
// a C1 control does.
std::string EscapeBoxBreaks(std::string text) {
    constexpr struct {
        std::string_view character;
        std::string_view escape;
    } kBreaks[] = {
        {"\xE2\x80\xA8", "\\u2028"},
        {"\xE2\x80\xA9", "\\u2029"},
        {"\xEF\xB7\x90", "\\ufdd0"},
        {"\xEF\xB7\x91", "\\ufdd1"},
    };
    // One search for each (a search for a text goes by its first byte, at
    // the speed of memchr): most names hold none of them.
    for (const auto& b : kBreaks) {
        for (std::size_t at = text.find(b.character); at != std::string::npos;
             at = text.find(b.character, at + b.escape.size())) {
            text.replace(at, b.character.size(), b.escape);
        }
    }
    return text;
}

// CR LF pairs in text from `from` on, including one that begins right
// before it.
std::size_t LineBreaksFrom(std::string_view text, std::size_t from) {
    std::size_t breaks = 0;
    for (std::size_t at = text.find(kLineBreak, from == 0 ? 0 : from - 1);
         at != std::string_view::npos; at = text.find(kLineBreak, at + 2)) {
        ++breaks;
    }
    return breaks;
}

// The lines of the songs a restore leaves out, shown as they come like every
// other line and kept, so that a success can still name them.
class LeftOutLines final : public LogSink {
public:
    explicit LeftOutLines(LogSink& log) : m_log(log) {}
    void AppendLine(std::string text) override {
        m_lines.push_back(text);
        m_log.AppendLine(std::move(text));
    }
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    LogSink& m_log;
    std::vector<std::string> m_lines;
};

} // namespace

// The scanner at work: lines are gathered and go out in batches, and what
// is left goes out when the scanner is done, also when it throws.
class CRestoreDlg::Gathering final {
public:
    explicit Gathering(CRestoreDlg& dlg) : m_dlg(dlg) {
        m_dlg.m_gathering = true;
        m_dlg.m_lastRepaint = m_dlg.m_clock();
    }
    ~Gathering() {
        m_dlg.m_gathering = false;
        m_dlg.ShowGathered();
    }
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

private:
    CRestoreDlg& m_dlg;
};

CRestoreDlg::CRestoreDlg(RestoreView& view, DeviceRoot player, const RestoreOptions& options,
                         Clock clock)
    : m_view(view), m_player(std::move(player)), m_options(options), m_clock(std::move(clock)) {}

void CRestoreDlg::OnInitDialog() {
    ShowWhole();
    m_view.ShowControl(DialogControl::Close, false);
}

void CRestoreDlg::OnPaint() {
    if (m_bFirstPaint) {
        FirstPaintScan();
    }
}

void CRestoreDlg::FirstPaintScan() {
    m_bFirstPaint = false;
    CTrackScanner scanner(this, m_player, m_options);
    bool listed = false;
    {
        const Gathering gathering(*this);
        listed = scanner.ScanAndList();
    }
    m_listed = listed;
    if (!listed) {
        OnlyClose();
        // Started on no player at all (not on a folder, not among several):
        // the user's next move is to plug one in.
        if (m_handling.waitForPlayer && !m_player.named && m_player.candidates.empty() &&
            !m_waiting) {
            AppendLine(resultlines::kPlugIn);
            m_waiting = true;
            // One plugged in since the start, before this first listing, was
            // told of while nothing waited for it: list it now, or the window
            // would wait for a player that is already there.
            if (!m_players.empty()) {
                const std::vector<std::string> players = m_players;
                OnPlayersChanged(players);
            }
        }
    }
}

void CRestoreDlg::OnlyClose() {
    m_view.ShowControl(DialogControl::Close, true);
    m_view.ShowControl(DialogControl::Cancel, false);
    m_view.ShowControl(DialogControl::Restore, false);
}

void CRestoreDlg::OnPlayersChanged(const std::vector<std::string>& players) {
    m_players = players;
    if (m_over) {
        return;
    }
    if (m_waiting) {
        if (players.empty()) {
            return;
        }
        // The first one named is the one listed; any other waits until this
        // one is done. It is listed just as a window started on it lists it.
        m_waiting = false;
        m_player =
            DeviceRoot{players.front(), {players.front()}, false, TopFolderOf(players.front())};
        m_mounted = true;
        m_strLog.clear();
        ShowWhole();
        m_view.ShowControl(DialogControl::Close, false);
        m_view.ShowControl(DialogControl::Cancel, true);
        m_view.ShowControl(DialogControl::Restore, true);
        FirstPaintScan();
        return;
    }
    if (HoldsPlayer(players, m_player.root)) {
        m_mounted = true;
    } else if (m_mounted && m_listed) {
        // Unplugged before the restore: the folder is gone, or leads
        // elsewhere, and no restore may start on it.
        m_over = true;
        m_removed = true;
        AppendLine(resultlines::kUnplugged);
        OnlyClose();
    }
}

void CRestoreDlg::ShowWhole() {
    m_view.SetLogText(m_strLog);
    m_shownSize = m_strLog.size();
    m_gatheredLines = 0;
    m_lineBreaks = LineBreaksFrom(m_strLog, 0);
}

void CRestoreDlg::AppendLine(std::string text) {
    text = EscapeBoxBreaks(EscapeControls(std::move(text)));
    // The box holds m_strLog up to m_shownSize: showing the grown text only
    // adds its new end, so long listings stay linear.
    const std::size_t held = m_strLog.size();
    m_strLog += text;
    m_strLog += kLineBreak;
    m_lineBreaks += LineBreaksFrom(m_strLog, held);
    if (!m_gathering) {
        ShowGathered();
        return;
    }
    ++m_gatheredLines;
    const auto now = m_clock();
    if (now - m_lastRepaint >= kRepaintEvery) {
        ShowGathered();
        m_view.RepaintLog();
        m_lastRepaint = now;
    } else if (m_gatheredLines >= kBatchLines) {
        ShowGathered();
    }
}

void CRestoreDlg::ShowGathered() {
    if (m_shownSize == m_strLog.size()) {
        return;
    }
    m_view.AppendLogText(std::string_view(m_strLog).substr(m_shownSize));
    m_shownSize = m_strLog.size();
    m_gatheredLines = 0;

    // Every CR LF starts a display line, and the empty line after the last
    // counts too: past the limit, the box need not lay its lines out to say
    // how many it shows.
    if (m_lineBreaks + 1 > kVisibleLines ||
        m_view.LogDisplayLineCount() > static_cast<int>(kVisibleLines)) {
        m_view.ShowLogScrollBar();
    }
    m_view.ScrollLogToEnd();
}

void CRestoreDlg::OnSetfocusLog() {
    m_view.FocusControl(DialogControl::Info);
}

void CRestoreDlg::OnOK() {
    m_ended = true;
    m_view.EndDialog(DialogResult::Ok);
}

void CRestoreDlg::OnCancel() {
    m_ended = true;
    m_view.EndDialog(DialogResult::Cancel);
}

bool CRestoreDlg::WhileWaiting() {
    ShowGathered();
    m_view.RepaintLog();
    m_lastRepaint = m_clock();
    m_view.RunPendingEvents();
    return !m_ended;
}

void CRestoreDlg::OnClose() {
    OnCancel();
}

void CRestoreDlg::OnRestore() {
    if (m_removed || m_waiting) {
        return; // no restore on a player that went, or before one came
    }
    // The button pressed again while a restore waits for another one: the
    // one at work is enough.
    if (m_restoring) {
        return;
    }
    m_restoring = true;
    struct Done {
        bool& restoring;
        ~Done() { restoring = false; }
    } done{m_restoring};

    m_strLog = kInProgress;
    ShowWhole();

    LeftOutLines leftOut(*this);
    CTrackScanner scanner(this, m_player, m_options, nullptr, &leftOut);
    bool restored = false;
    try {
        const Gathering gathering(*this);
        restored = scanner.Restore();
    } catch (const CFileException& error) {
        // A file could not be written: say which and why, and leave
        // everything else as it is, so the user can free the player and
        // press the button again.
        AppendLine("Cannot write " + error.Path() + ": " + error.Reason());
        return;
    }
    // Closed while it waited: the restore gave up, and the window is gone.
    if (m_ended) {
        return;
    }

    // Success leaves its result line, after the lines of any songs it left
    // out: a success that dropped a song the listing showed, without a word,
    // would report the result wrongly. A failure keeps the lines that say
    // why (everything the restore appended after the progress line), with
    // the result line after them.
    const std::string_view progress = kInProgress;
    if (restored || !m_strLog.starts_with(progress)) {
        m_strLog.clear();
    } else {
        m_strLog.erase(0, progress.size());
    }
    ShowWhole();
    if (restored) {
        for (const std::string& line : leftOut.Lines()) {
            AppendLine(line);
        }
        AppendLine(resultlines::kDone);
        m_over = true;
        // Only a player that is a mounted drive goes: a folder named as
        // PLAYER on a disk stays where it is.
        if (m_handling.ejectAfterRestore && m_mounted) {
            const EjectOutcome outcome = m_handling.eject(m_player.root);
            AppendLine(outcome.ejected ? resultlines::EjectedLine()
                                       : resultlines::NotEjectedLine(outcome.reason));
        }
        OnlyClose();
    } else {
        AppendLine(resultlines::kFailed);
    }
    m_view.ShowControl(DialogControl::Info, false);
}
