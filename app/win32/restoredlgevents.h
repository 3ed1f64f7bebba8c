// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoredlg.h"
#include "app/win32/dialogevents.h"

// What the window reports goes to the dialog's behaviour, one for one.
class RestoreDlgEvents final : public DialogEvents {
public:
    // Only the reference is kept, so dlg must outlive this object; InitInstance declares it first.
    explicit RestoreDlgEvents(CRestoreDlg& dlg) : m_dlg(dlg) {}
    void OnInitDialog() override { m_dlg.OnInitDialog(); }
    // RestoreWindow calls this from the message its first WM_PAINT posts, after redrawing the
    // controls, not from WM_PAINT itself.
    void OnPaint() override { m_dlg.OnPaint(); }
    void OnRestore() override { m_dlg.OnRestore(); }
    void OnClose() override { m_dlg.OnClose(); }
    void OnSetfocusLog() override { m_dlg.OnSetfocusLog(); }
    void OnOK() override { m_dlg.OnOK(); }
    void OnCancel() override { m_dlg.OnCancel(); }
    bool FirstPaintPending() const override { return m_dlg.FirstPaintPending(); }

private:
    CRestoreDlg& m_dlg;
};
