// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/restoredlg.h"
#include "app/win32/dialogevents.h"
#include "scan/playerwatch.h"

// What the window reports goes to the dialog's behaviour, one for one.
class RestoreDlgEvents final : public DialogEvents {
public:
    // players: where the players mounted are asked for when drives come and
    // go; none: the news is not passed on.
    explicit RestoreDlgEvents(CRestoreDlg& dlg, PlayerWatch* players = nullptr)
        : m_dlg(dlg), m_players(players) {}
    void OnInitDialog() override { m_dlg.OnInitDialog(); }
    void OnPaint() override { m_dlg.OnPaint(); }
    void OnRestore() override { m_dlg.OnRestore(); }
    void OnClose() override { m_dlg.OnClose(); }
    void OnSetfocusLog() override { m_dlg.OnSetfocusLog(); }
    void OnOK() override { m_dlg.OnOK(); }
    void OnCancel() override { m_dlg.OnCancel(); }
    bool FirstPaintPending() const override { return m_dlg.FirstPaintPending(); }
    void OnDrivesChanged() override {
        if (m_players != nullptr) {
            m_dlg.OnPlayersChanged(m_players->Players());
        }
    }

private:
    CRestoreDlg& m_dlg;
    PlayerWatch* m_players;
};
