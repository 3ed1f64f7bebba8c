// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoreapp.h"

#include "app/qt/restorewindow.h"

// Runs the restore window, with player watching set up before exec() because the scan after the
// first paint reads that handling.
bool CRestoreApp::InitInstance() {
    RestoreWindow dlg(m_player, m_formats);
    CRestoreDlg::PlayerHandling handling;
    handling.waitForPlayer = true;
    handling.ejectAfterRestore = m_eject;
    dlg.WatchPlayers(std::move(handling));
    m_pMainWnd = &dlg;
    dlg.exec();
    // dlg is destroyed on return, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    return false;
}
