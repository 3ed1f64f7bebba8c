// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoreview.h"
#include "app/win32/colorlabel.h"
#include "app/win32/dialogevents.h"
#include "app/win32/dpilayout.h"
#include "app/win32/gdihandle.h"
#include "app/win32/handles.h"
#include "app/win32/logbox.h"

#include <cstdint>
#include <optional>

// The main dialog as a Win32 dialog, made from the dialog template in memory.
// The behaviour is the dialog's (DialogEvents, passed on to CRestoreDlg); the
// dialog procedure reports to it what the user does, and the window carries
// out what it asks (RestoreView).
//
// - The scan starts once the dialog and its controls have first painted: the
//   first WM_PAINT posts a private message, which paints what is still
//   pending and then reports the paint.
// - The dialog manager's keys: Enter presses the focused push button, or
//   with none focused is the OK command; Escape and the close box are the
//   cancel command. Tab and Shift+Tab go through the visible tab stops in
//   template order.
// - The log passes its focus on to the heading, which then stands in the
//   log's place in the tab order.
// - A control that is hidden while it has the focus hands the focus on to
//   the next tab stop, so the focus never stays on a hidden button.
class RestoreWindow final : public RestoreView {
public:
    RestoreWindow();
    ~RestoreWindow();
    RestoreWindow(const RestoreWindow&) = delete;
    RestoreWindow& operator=(const RestoreWindow&) = delete;

    // Creates the dialog, shown, and reports its start (OnInitDialog).
    // False when the system refused to create it.
    bool Create(DialogEvents& events);
    // Runs the dialog's message loop until the dialog ends, then destroys it.
    std::optional<DialogResult> RunModal();

    // For those who look at the window from outside.
    HWND Handle() const { return m_hwnd; }
    HWND Control(int id) const;
    LogBox& Log() { return m_editLog; }
    const LogBox& Log() const { return m_editLog; }
    CColorLabel& Heading() { return m_lblInfo; }
    CColorLabel& Credit() { return m_lblCredit; }
    const std::optional<DialogResult>& Result() const { return m_result; }

    // The dialog procedure's work for this window.
    std::intptr_t HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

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

    // Bound to the dialog by the dialog procedure at WM_INITDIALOG.
    void Bind(HWND dialog) { m_hwnd = dialog; }

private:
    bool OnInitDialog();
    void OnDpiChanged(unsigned dpi, const RECT* suggested);
    bool OnPaint();
    void OnFirstPaintDone();
    bool OnCommand(int id, int code);
    std::optional<std::intptr_t> OnCtlColorStatic(HDC dc, HWND control);
    bool OnNextTabStop(bool previous);
    HWND WindowOf(DialogControl control) const;
    void MoveFocusOnFrom(HWND control);

    DialogEvents* m_events = nullptr;
    HWND m_hwnd = nullptr;
    CColorLabel m_lblCredit;
    CColorLabel m_lblInfo;
    LogBox m_editLog;
    DpiLayout m_dpiLayout;
    IconHandle<HICON> m_hIcon; // the large icon, for the caption and the task bar
    GdiHandle<HFONT> m_logFont;
    bool m_firstPaintPosted = false;
    std::optional<DialogResult> m_result;
};
