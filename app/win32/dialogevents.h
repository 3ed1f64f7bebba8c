// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main dialog's window reports to the dialog's behaviour: the
// handlers of CRestoreDlg, which the program passes on to it one for one.
class DialogEvents {
public:
    virtual void OnInitDialog() = 0;
    virtual void OnPaint() = 0;
    virtual void OnRestore() = 0;
    virtual void OnClose() = 0;
    virtual void OnSetfocusLog() = 0;
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    // True until the first paint has listed the player.
    virtual bool FirstPaintPending() const = 0;
    // A volume arrived or left (WM_DEVICECHANGE). A window that does not
    // watch the players lets it pass.
    virtual void OnDrivesChanged() {}

protected:
    ~DialogEvents() = default;
};
