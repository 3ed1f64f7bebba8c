/*
 * Drives a template dialog through the toolkit window it owns. BuildWindow makes the window and
 * gives it hooks that lead back here, InitDialog runs the start-up handler, and after that the
 * window is run by DoModal or shown by Create. Events enter through the Send functions, which ask
 * the message table first and, for commands and colours, a second object if the table has no
 * answer. The window pointer is null outside the window's life.
 */
#include "platform/dialog/dialog.h"

#include "platform/dialog/dataexchange.h"
#include "platform/dialog/dialogwindow.h"
#include "platform/dialog/winapp.h"

const MessageEntry CDialog::kMessageEntries[] = {
    OnBnClicked<&CDialog::OnOK>(IDOK),         // Enter with no push button focused
    OnBnClicked<&CDialog::OnCancel>(IDCANCEL), // "Cancel", Escape, the close box
};

const MessageMap CDialog::kMessageMap{&CWnd::kMessageMap, kMessageEntries};

const MessageMap* CDialog::GetMessageMap() const {
    return &kMessageMap;
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* pParent)
    : m_template(dialogTemplate), m_pParentWnd(pParent) {}

CDialog::~CDialog() {
    DestroyWindow();
}

int CDialog::DoModal() {
    BuildWindow();
    InitDialog();
    m_window->exec();
    const int result = m_nResult;
    DestroyWindow();
    return result;
}

bool CDialog::Create() {
    BuildWindow();
    InitDialog();
    if ((m_template.style & ws::kVisible) != 0) {
        m_window->show();
    }
    return true;
}

void CDialog::DestroyWindow() {
    // The handle is given up before the window is deleted, so the base class is not left attached
    // to a dead widget.
    Detach();
    m_window.reset();
}

void CDialog::EndDialog(int nResult) {
    m_nResult = nResult;
    if (m_window) {
        m_window->done(nResult);
    }
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return true;
}

QWidget* CDialog::GetDlgItem(int id) const {
    return m_window ? m_window->Item(id) : nullptr;
}

void CDialog::SendCommand(int id, unsigned code) {
    MessageParams params;
    if (Dispatch(WM_COMMAND, code, id, params)) {
        return;
    }
    // A command the dialog leaves unanswered, such as F1's ID_HELP with code 0, goes on to the
    // application object.
    if (CWinApp* app = AfxGetApp()) {
        app->Dispatch(WM_COMMAND, code, id, params);
    }
}

HBRUSH CDialog::SendCtlColor(QWidget& control, CDC& dc, unsigned kind) {
    MessageParams params;
    params.pDC = &dc;
    params.nCtlColor = kind;
    if (Dispatch(WM_CTLCOLOR, 0, 0, params)) {
        return params.hBrush;
    }
    // The dialog does not answer: the control's own object may.
    if (CWnd* owner = CWnd::FromHandlePermanent(&control)) {
        if (owner->Dispatch(WM_CTLCOLOR_REFLECT, 0, 0, params)) {
            return params.hBrush;
        }
    }
    return nullptr;
}

void CDialog::SendPaint() {
    MessageParams params;
    Dispatch(WM_PAINT, 0, 0, params);
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // The pull comes before the end, so a caller of DoModal finds the members already filled.
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::BuildWindow() {
    if (m_window) {
        return;
    }
    m_nResult = 0;
    DialogWindow::Hooks hooks;
    hooks.command = [this](int id, unsigned code) { SendCommand(id, code); };
    hooks.colourRequest = [this](QWidget& control, CDC& dc, unsigned kind) {
        return SendCtlColor(control, dc, kind);
    };
    hooks.painted = [this] { SendPaint(); };
    m_window = std::make_unique<DialogWindow>(m_template, std::move(hooks));
    // The flags are passed along because reparenting would otherwise clear them and turn the
    // dialog into a plain child widget.
    if (m_pParentWnd != nullptr && m_pParentWnd->GetSafeHwnd() != nullptr) {
        m_window->setParent(m_pParentWnd->GetSafeHwnd(), m_window->windowFlags());
    }
    Attach(m_window.get());
}

void CDialog::InitDialog() {
    // False means the handler has placed the focus itself, and it is left there.
    if (OnInitDialog()) {
        m_window->FocusFirstTabStop();
    }
}
