// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoredlg.h"

#include "platform/fileexception.h"
#include "restore/resultlines.h"
#include "scan/trackscanner.h"

#include <string_view>
#include <utility>

namespace {

// More display lines than the box has room for: it needs its scroll bar.
constexpr int kVisibleLines = 14;

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kInProgress = "...in progress. Please, wait...\r\n";

} // namespace

CRestoreDlg::CRestoreDlg(RestoreView& view, DeviceRoot player)
    : m_view(view), m_player(std::move(player)) {}

void CRestoreDlg::OnInitDialog() {
    Push();
    m_view.ShowControl(DialogControl::Close, false);
}

void CRestoreDlg::OnPaint() {
    if (m_bFirstPaint) {
        FirstPaintScan();
    }
}

void CRestoreDlg::FirstPaintScan() {
    m_bFirstPaint = false;
    CTrackScanner scanner(this, m_player);
    if (!scanner.ScanAndList()) {
        m_view.ShowControl(DialogControl::Close, true);
        m_view.ShowControl(DialogControl::Cancel, false);
        m_view.ShowControl(DialogControl::Restore, false);
    }
}

void CRestoreDlg::Pull() {
    if (m_view.LogRevision() != m_exchangedRevision) {
        m_strLog = m_view.LogText();
        m_exchangedRevision = m_view.LogRevision();
    }
}

void CRestoreDlg::Push() {
    m_view.SetLogText(m_strLog);
    m_exchangedRevision = m_view.LogRevision();
}

void CRestoreDlg::AppendLine(std::string text) {
    // Pull, append, push. Right after the pull the box holds m_strLog, so
    // pushing the grown text only adds its new end: long listings stay linear.
    Pull();
    const std::size_t held = m_strLog.size();
    m_strLog += text;
    m_strLog += kLineBreak;
    m_view.AppendLogText(std::string_view(m_strLog).substr(held));
    m_exchangedRevision = m_view.LogRevision();

    if (m_view.LogDisplayLineCount() > kVisibleLines) {
        m_view.ShowLogScrollBar();
    }
    m_view.ScrollLogToEnd();
}

void CRestoreDlg::OnSetfocusLog() {
    m_view.FocusControl(DialogControl::Info);
}

void CRestoreDlg::OnOK() {
    Pull();
    m_view.EndDialog(DialogResult::Ok);
}

void CRestoreDlg::OnCancel() {
    m_view.EndDialog(DialogResult::Cancel);
}

void CRestoreDlg::OnClose() {
    OnCancel();
}

void CRestoreDlg::OnRestore() {
    m_strLog = kInProgress;
    Push();

    CTrackScanner scanner(this, m_player);
    bool restored = false;
    try {
        restored = scanner.Restore();
    } catch (const CFileException& error) {
        // A file could not be written: say which and why, and leave
        // everything else as it is, so the user can free the player and
        // press the button again.
        AppendLine("Cannot write " + error.Path() + ": " + error.Reason());
        return;
    }

    // Success leaves only its result line. A failure keeps the lines that
    // say why (everything the restore appended after the progress line),
    // with the result line after them.
    Pull();
    const std::string_view progress = kInProgress;
    if (restored || !m_strLog.starts_with(progress)) {
        m_strLog.clear();
    } else {
        m_strLog.erase(0, progress.size());
    }
    Push();
    if (restored) {
        AppendLine(resultlines::kDone);
        m_view.ShowControl(DialogControl::Close, true);
        m_view.ShowControl(DialogControl::Cancel, false);
        m_view.ShowControl(DialogControl::Restore, false);
    } else {
        AppendLine(resultlines::kFailed);
    }
    m_view.ShowControl(DialogControl::Info, false);
}
