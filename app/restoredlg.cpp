#include "app/restoredlg.h"

#include "app/maindialogtemplate.h"
#include "app/resource.h"
#include "app/startoptions.h"
#include "platform/dialog/dataexchange.h"
#include "platform/dialog/resources.h"
#include "platform/fileexception.h"
#include "restore/resultlines.h"
#include "scan/deviceroot.h"
#include "scan/trackscanner.h"

namespace {

// More display lines than the box has room for: it needs its scroll bar.
constexpr int kVisibleLines = 14;

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kInProgress = "...in progress. Please, wait...\r\n";

} // namespace

const MessageEntry CRestoreDlg::kMessageEntries[] = {
    OnWmPaint<&CRestoreDlg::OnPaint>(),
    OnWmQueryDragIcon<&CRestoreDlg::OnQueryDragIcon>(),
    OnBnClicked<&CRestoreDlg::OnRestore>(IDC_RESTORE),
    OnBnClicked<&CRestoreDlg::OnClose>(IDC_CLOSE),
    OnEnSetfocus<&CRestoreDlg::OnSetfocusLog>(IDC_LOG),
};

const MessageMap CRestoreDlg::kMessageMap{&CDialog::kMessageMap, kMessageEntries};

const MessageMap* CRestoreDlg::GetMessageMap() const {
    return &kMessageMap;
}

CRestoreDlg::CRestoreDlg(CWnd* pParent)
    : CDialog(MainDialogTemplate(), pParent), m_hIcon(LoadIcon(IDR_MAINFRAME)), m_bFirstPaint(1) {}

CRestoreDlg::~CRestoreDlg() = default;

void CRestoreDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CREDIT, m_lblCredit);
    DDX_Control(pDX, IDC_INFO, m_lblInfo);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_RESTORE, m_btnRestore);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_LOG, m_editLog);
    DDX_Text(pDX, IDC_LOG, m_strLog);
}

bool CRestoreDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    m_btnClose.ShowWindow(SW_HIDE);
    m_lblInfo.SetStyle("INFO");
    m_lblCredit.SetStyle("LABEL");
    return true;
}

void CRestoreDlg::OnPaint() {
    // A minimised window is drawn by the window manager from the icon set in
    // OnInitDialog; here only the open window is ever painted.
    CDialog::OnPaint();
    if (m_bFirstPaint == 1) {
        FirstPaintScan();
    }
}

QIcon CRestoreDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CRestoreDlg::FirstPaintScan() {
    m_bFirstPaint = 0;
    CTrackScanner scanner(this, FindDeviceRoot(WindowPlayer()));
    if (!scanner.ScanAndList()) {
        m_btnClose.ShowWindow(SW_SHOW);
        m_btnCancel.ShowWindow(SW_HIDE);
        m_btnRestore.ShowWindow(SW_HIDE);
    }
}

void CRestoreDlg::AppendLine(std::string text) {
    // Pull, append, push: the box shows the whole log again. The exchange
    // moves only the new line (see DDX_Text), so long listings stay fast.
    UpdateData(true);
    m_strLog += text;
    m_strLog += kLineBreak;
    UpdateData(false);
    if (m_editLog.GetLineCount() > kVisibleLines) {
        m_editLog.ShowScrollBar(SB_VERT, true);
    }
    m_editLog.SetSel(m_strLog.size(), m_strLog.size());
    m_editLog.ScrollCaret();
}

void CRestoreDlg::OnSetfocusLog() {
    m_lblInfo.SetFocus();
}

void CRestoreDlg::OnClose() {
    CDialog::OnCancel();
}

void CRestoreDlg::OnRestore() {
    m_strLog = kInProgress;
    UpdateData(false);

    CTrackScanner scanner(this, FindDeviceRoot(WindowPlayer()));
    bool restored = false;
    try {
        restored = scanner.Restore();
    } catch (const CFileException& error) {
        // A file could not be written: say which and why, and leave
        // everything else as it is, so the user can free the player and
        // press the button again.
        AppendLine("Cannot write " + error.Path() + ": " + error.Reason());
        return;
    }

    m_strLog.clear();
    UpdateData(false);
    if (restored) {
        AppendLine(resultlines::kDone);
        m_btnClose.ShowWindow(SW_SHOW);
        m_btnCancel.ShowWindow(SW_HIDE);
        m_btnRestore.ShowWindow(SW_HIDE);
    } else {
        AppendLine(resultlines::kFailed);
    }
    m_lblInfo.ShowWindow(SW_HIDE);
}
