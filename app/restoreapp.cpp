/*
 * Runs one modal dialog, to which m_pMainWnd points only until DoModal returns, and routes the
 * help command through a message map chained to CWinApp's.
 */
#include "app/restoreapp.h"

#include "app/restoredlg.h"

const MessageEntry CRestoreApp::kMessageEntries[] = {
    OnCommand<&CRestoreApp::OnHelp>(ID_HELP), // the framework's default help handler
};

const MessageMap CRestoreApp::kMessageMap{&CWinApp::kMessageMap, kMessageEntries};

const MessageMap* CRestoreApp::GetMessageMap() const {
    return &kMessageMap;
}

bool CRestoreApp::InitInstance() {
    CRestoreDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
