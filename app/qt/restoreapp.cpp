// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/restoreapp.h"

#include "app/qt/restorewindow.h"

#include <utility>

CRestoreApp::CRestoreApp(DeviceRoot player, const RestoreOptions& options)
    : m_player(std::move(player)), m_options(options) {}

bool CRestoreApp::InitInstance() {
    RestoreWindow dlg(m_player, m_options);
    m_pMainWnd = &dlg;
    dlg.exec();
    m_pMainWnd = nullptr;
    return false;
}
