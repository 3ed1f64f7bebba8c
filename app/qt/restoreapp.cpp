// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoreapp.h"

#include "app/qt/restorewindow.h"

bool CRestoreApp::InitInstance() {
    RestoreWindow dlg(m_player, m_formats);
    m_pMainWnd = &dlg;
    dlg.exec();
    m_pMainWnd = nullptr;
    return false;
}
