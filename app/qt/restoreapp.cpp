// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/restoreapp.h"

#include "app/qt/restorewindow.h"

#include <utility>

CRestoreApp::CRestoreApp(DeviceRoot player, SongFormats formats, bool eject)
    : m_player(std::move(player)), m_formats(formats), m_eject(eject) {}

bool CRestoreApp::InitInstance() {
    RestoreWindow dlg(m_player, m_formats);
    CRestoreDlg::PlayerHandling handling;
    handling.waitForPlayer = true;
    handling.ejectAfterRestore = m_eject;
    dlg.WatchPlayers(std::move(handling));
    m_pMainWnd = &dlg;
    dlg.exec();
    m_pMainWnd = nullptr;
    return false;
}
