// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/restoreapp.h"

#include "app/restoredlg.h"
#include "app/win32/restoredlgevents.h"
#include "app/win32/restorewindow.h"

bool CRestoreApp::InitInstance() {
    RestoreWindow window;
    CRestoreDlg dlg(window, m_player, m_formats);
    RestoreDlgEvents events(dlg);
    m_pMainWnd = &window;
    if (window.Create(events)) {
        window.RunModal();
    }
    m_pMainWnd = nullptr;
    return false;
}
