// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoreapp.h"

#include "app/restoredlg.h"
#include "app/win32/restoredlgevents.h"
#include "app/win32/restorewindow.h"
#include "scan/playerwatch.h"

// Runs the whole dialog, blocking until it ends; the result is false even after a normal run.
bool CRestoreApp::InitInstance() {
    RestoreWindow window;
    CRestoreDlg dlg(window, m_player, m_formats);
    CRestoreDlg::PlayerHandling handling;
    handling.waitForPlayer = true;
    handling.ejectAfterRestore = m_eject;
    dlg.SetPlayerHandling(std::move(handling));
    PlayerWatch players;
    RestoreDlgEvents events(dlg, &players);
    m_pMainWnd = &window;
    if (window.Create(events)) {
        // WM_DEVICECHANGE tells only of later changes, so the players already mounted are handed
        // over before the loop starts.
        dlg.OnPlayersChanged(players.Players());
        window.RunModal();
    }
    // The window is a local, so the pointer must not outlive this call.
    m_pMainWnd = nullptr;
    return false;
}
