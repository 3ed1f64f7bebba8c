// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoreview.h"
#include "app/win32/dialogevents.h"
#include "app/win32/restorewindow.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Every wait for the window ends after this long.
inline constexpr DWORD kPumpTimeoutMs = 20000;

// Runs the window's messages, keys through IsDialogMessageW as the dialog's
// own loop does, until done() holds or the deadline passes. False on timeout.
bool PumpUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs = kPumpTimeoutMs);
// Runs every message that is waiting, paints included.
void PumpPending(HWND dialog);

// A key pressed and released on the control that has the focus, with or
// without Shift, and the messages it causes run.
void PressKey(HWND dialog, WORD key, bool shift = false);
// A left click in the middle of a control.
void ClickOn(HWND dialog, HWND control);

// What a control shows: its text, from the control itself.
std::wstring WindowText(HWND window);

// The events the window reports, recorded, with the least of CRestoreDlg's
// behaviour the window's own tests need: the empty log pushed and "Close"
// hidden at start, a listing at the first paint, the log's focus passed to the
// heading, OK and Cancel ending the dialog.
class RecordingEvents final : public DialogEvents {
public:
    explicit RecordingEvents(RestoreView& view) : m_view(view) {}

    void OnInitDialog() override;
    void OnPaint() override;
    void OnRestore() override { calls.push_back("restore"); }
    void OnClose() override;
    void OnSetfocusLog() override;
    void OnOK() override;
    void OnCancel() override;
    bool FirstPaintPending() const override { return m_firstPaint; }
    void OnDrivesChanged() override { calls.push_back("drives changed"); }

    std::vector<std::string> calls;
    std::vector<std::string> listing; // appended, one line each, at the first paint
    int paints = 0;

private:
    RestoreView& m_view;
    bool m_firstPaint = true;
};

// A window made and painted once, on recorded events.
class ShownWindow {
public:
    ShownWindow();
    explicit ShownWindow(std::vector<std::string> listing);
    HWND Dialog() const { return window.Handle(); }
    HWND Control(int id) const { return window.Control(id); }

    RestoreWindow window;
    RecordingEvents events{window};
    bool created = false;
};
