// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoredlg.h"
#include "app/restoreview.h"
#include "scan/deviceroot.h"

#include <QDialog>

#include <memory>
#include <vector>

class CColorLabel;
class PlayerWatch;
class QSocketNotifier;
class LogBox;
class QLabel;
class QPushButton;

// The main dialog as a Qt window, built from the dialog template. The
// behaviour is CRestoreDlg's; the window reports to it what the user does and
// carries out what it asks.
//
// - The scan starts once the first painted frame is out (a zero timer after
//   the first paint), so that its work does not hold that frame back.
// - Enter presses the focused push button, or with none focused is the OK
//   command; Escape and the close box are the cancel command. No button is
//   the default.
// - Tab and Shift+Tab go through the tab stops in template order, skipping
//   hidden ones. The log passes its focus on to the heading and keeps its
//   place in that order: the next Tab goes on from it.
class RestoreWindow final : public QDialog, private RestoreView {
public:
    // clock: the dialog's, which times the paints of a long listing.
    explicit RestoreWindow(DeviceRoot player, const RestoreOptions& options = {},
                           QWidget* parent = nullptr,
                           CRestoreDlg::Clock clock = std::chrono::steady_clock::now);
    ~RestoreWindow() override;

    const CRestoreDlg& Dialog() const { return m_dlg; }

    // Watches the players coming and going from here on, and tells the
    // dialog of them: now, and whenever the system reports a change.
    void WatchPlayers(CRestoreDlg::PlayerHandling handling);

    // The controls, for those who look at the window from outside.
    QPushButton& CancelButton() const { return *m_btnCancel; }
    QPushButton& RestoreButton() const { return *m_btnRestore; }
    QPushButton& CloseButton() const { return *m_btnClose; }
    LogBox& Log() const { return *m_editLog; }
    CColorLabel& Heading() const { return *m_lblInfo; }
    CColorLabel& Credit() const { return *m_lblCredit; }
    QLabel& Warning() const { return *m_warning; }
    QLabel& Picture() const { return *m_picture; }

    // The close box, and anything else that asks the dialog to cancel.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The notifier on what the player watch waits on, made anew when that
    // changes.
    void NotifyOfPlayers();
    // RestoreView
    void ShowControl(DialogControl control, bool show) override;
    void FocusControl(DialogControl control) override;
    void SetLogText(const std::string& text) override;
    void AppendLogText(std::string_view text) override;
    int LogDisplayLineCount() override;
    void ScrollLogToEnd() override;
    void ShowLogScrollBar() override;
    void RepaintLog() override;
    void RunPendingEvents() override;
    void EndDialog(DialogResult result) override;

    void Build();
    void Describe();
    QWidget& WidgetOf(DialogControl control) const;

    CRestoreDlg m_dlg;
    CColorLabel* m_lblCredit = nullptr;
    CColorLabel* m_lblInfo = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnRestore = nullptr;
    QPushButton* m_btnCancel = nullptr;
    LogBox* m_editLog = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_picture = nullptr;
    std::vector<QWidget*> m_tabStops; // in template order
    int m_tabPlace = -1;              // the tab stop that last received the focus
    bool m_paintQueued = false;
    std::unique_ptr<PlayerWatch> m_players;
    QSocketNotifier* m_playersNotifier = nullptr;
};
