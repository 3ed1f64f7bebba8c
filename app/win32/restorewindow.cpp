// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/restorewindow.h"

#include "app/maindialog.h"
#include "app/resource.h"
#include "app/win32/templateex.h"

#include <windows.h>

#include <dbt.h>

#include <utility>
#include <vector>

namespace {

// Posted by the first WM_PAINT: the first paint is done.
constexpr UINT kFirstPaintDone = WM_APP + 1;

// One message, through the dialog manager first, as a modal loop runs it.
void DispatchDialogMessage(HWND dialog, MSG& msg) {
    if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The log box shows names from any script. MS Sans Serif has Latin glyphs
// only; Tahoma of the same size has the same line height (so the box still
// holds 14 lines) and many more scripts, and the system links it to fonts
// for the rest.
constexpr wchar_t kLogFace[] = L"Tahoma";
constexpr int kLogPoints = 8;

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<RestoreWindow*>(lParam)->Bind(dialog);
    }
    auto* window = reinterpret_cast<RestoreWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (window == nullptr) {
        return FALSE;
    }
    return window->HandleMessage(message, wParam, lParam);
}

HFONT LogFont(UINT dpi) {
    LOGFONTW logFont{};
    logFont.lfHeight = -MulDiv(kLogPoints, static_cast<int>(dpi), 72);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, kLogFace, LF_FACESIZE);
    return CreateFontIndirectW(&logFont);
}

} // namespace

RestoreWindow::RestoreWindow()
    : m_hIcon(static_cast<HICON>(
          LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                     GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0))) {}

RestoreWindow::~RestoreWindow() {
    if (m_hwnd != nullptr) {
        DestroyWindow(m_hwnd);
    }
}

bool RestoreWindow::Create(DialogEvents& events) {
    m_events = &events;
    const std::vector<std::uint32_t> bytes = TemplateExOf(MainDialogTemplate());
    HWND dialog = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
        MainDialogProc, reinterpret_cast<LPARAM>(this));
    return dialog != nullptr;
}

std::optional<DialogResult> RestoreWindow::RunModal() {
    MSG msg;
    while (m_hwnd != nullptr && !m_result) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT belongs to the loop outside; leave it there.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        DispatchDialogMessage(m_hwnd, msg);
    }
    if (m_hwnd != nullptr) {
        DestroyWindow(m_hwnd);
    }
    return m_result;
}

void RestoreWindow::RunPendingEvents() {
    // As the modal loop would, without waiting for a message; it ends
    // with the dialog, and leaves WM_QUIT to the loop outside.
    MSG msg;
    while (m_hwnd != nullptr && !m_result && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchDialogMessage(m_hwnd, msg);
    }
}

HWND RestoreWindow::Control(int id) const {
    return GetDlgItem(m_hwnd, id);
}

std::intptr_t RestoreWindow::HandleMessage(unsigned message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_PAINT:
        return OnPaint();
    case kFirstPaintDone:
        OnFirstPaintDone();
        return TRUE;
    case WM_DEVICECHANGE:
        // Windows tells every top-level window of a volume that comes or
        // goes; other devices' news is not ours.
        if ((wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) && lParam != 0 &&
            reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam)->dbch_devicetype ==
                DBT_DEVTYP_VOLUME) {
            m_events->OnDrivesChanged();
        }
        return TRUE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<std::intptr_t>(m_hIcon.Get());
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
        if (const auto brush =
                OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
            return *brush;
        }
        return FALSE;
    case WM_NEXTDLGCTL:
        // Tab and Shift+Tab ask for the next or previous tab stop.
        return lParam == FALSE && OnNextTabStop(wParam != 0);
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return TRUE;
    case WM_CLOSE:
        // The close box is the cancel command, whether "Cancel" is shown or not.
        m_events->OnCancel();
        return TRUE;
    case WM_DESTROY:
        m_hwnd = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

bool RestoreWindow::OnInitDialog() {
    // The window follows a move to a screen of another DPI itself
    // (OnDpiChanged), so the dialog manager's own scaling, which knows
    // nothing of the labels' fonts and the picture, stays out (Windows 10
    // 1703 and later have it).
    using DpiBehaviour =
        BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    if (const auto setBehaviour = reinterpret_cast<DpiBehaviour>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")))) {
        setBehaviour(m_hwnd, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    }
    // Before the labels take their fonts, which grow with the window's DPI.
    m_dpiLayout.Apply(m_hwnd, MainDialogTemplate(), GetDpiForWindow(m_hwnd));
    m_lblCredit.Attach(Control(IDC_CREDIT));
    m_lblInfo.Attach(Control(IDC_INFO));
    m_logFont.Reset(LogFont(GetDpiForWindow(m_hwnd)));
    m_editLog.Attach(Control(IDC_LOG), m_logFont.Get());
    SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon.Get()));
    SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon.Get()));
    m_events->OnInitDialog();
    m_lblInfo.SetStyle("INFO");
    m_lblCredit.SetStyle("LABEL");
    // TRUE: the dialog manager gives the focus to the first tab stop, "Cancel".
    return true;
}

void RestoreWindow::OnDpiChanged(UINT dpi, const RECT* suggested) {
    m_dpiLayout.Apply(m_hwnd, MainDialogTemplate(), dpi, suggested);
    m_lblInfo.SetDpi(dpi);
    m_lblCredit.SetDpi(dpi);
    GdiHandle<HFONT> logFont(LogFont(dpi));
    SendMessageW(m_editLog.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(logFont.Get()), TRUE);
    m_logFont = std::move(logFont);
}

bool RestoreWindow::OnPaint() {
    if (IsIconic(m_hwnd)) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hwnd, &paint);
        SendMessageW(m_hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        RECT client;
        GetClientRect(m_hwnd, &client);
        const int cx = GetSystemMetrics(SM_CXICON);
        const int cy = GetSystemMetrics(SM_CYICON);
        DrawIcon(dc, (client.right - cx + 1) / 2, (client.bottom - cy + 1) / 2, m_hIcon.Get());
        EndPaint(m_hwnd, &paint);
    }
    if (m_events->FirstPaintPending() && !m_firstPaintPosted) {
        m_firstPaintPosted = PostMessageW(m_hwnd, kFirstPaintDone, 0, 0) != 0;
    }
    // Otherwise the dialog's own painting.
    return IsIconic(m_hwnd) != 0;
}

void RestoreWindow::OnFirstPaintDone() {
    m_firstPaintPosted = false;
    if (!IsWindowVisible(m_hwnd)) {
        return;
    }
    // The controls paint after the dialog, once the queue is empty; paint
    // them now, so the window is whole before the scan holds the thread.
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    m_events->OnPaint();
}

bool RestoreWindow::OnCommand(int id, int code) {
    switch (id) {
    case IDOK:
        m_events->OnOK();
        return true;
    case IDCANCEL:
        m_events->OnCancel();
        return true;
    case IDC_RESTORE:
        if (code == BN_CLICKED) {
            m_events->OnRestore();
        }
        return true;
    case IDC_CLOSE:
        if (code == BN_CLICKED) {
            m_events->OnClose();
        }
        return true;
    case IDC_LOG:
        if (code == EN_SETFOCUS) {
            m_events->OnSetfocusLog();
        }
        return true;
    default:
        return false;
    }
}

std::optional<std::intptr_t> RestoreWindow::OnCtlColorStatic(HDC dc, HWND control) {
    // The colour request, reflected to the control's own object.
    for (CColorLabel* label : {&m_lblInfo, &m_lblCredit}) {
        if (control == label->Handle()) {
            HBRUSH brush = label->CtlColor(dc, CTLCOLOR_STATIC);
            // No brush of its own: the dialog's background, with the label's
            // font and colour as set.
            return reinterpret_cast<std::intptr_t>(
                brush != nullptr ? brush : GetSysColorBrush(COLOR_3DFACE));
        }
    }
    if (control == m_editLog.Handle()) {
        return reinterpret_cast<std::intptr_t>(m_editLog.CtlColor(dc));
    }
    return std::nullopt;
}

bool RestoreWindow::OnNextTabStop(bool previous) {
    // The heading holds the focus in the log's place: the next tab stop is
    // the one after the log (or before it), never the log again.
    if (GetFocus() != m_lblInfo.Handle()) {
        return false;
    }
    HWND next = GetNextDlgTabItem(m_hwnd, m_editLog.Handle(), previous);
    if (next == nullptr || next == m_editLog.Handle()) {
        return false;
    }
    SendMessageW(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    SetWindowLongPtrW(m_hwnd, DWLP_MSGRESULT, 0);
    return true;
}

HWND RestoreWindow::WindowOf(DialogControl control) const {
    switch (control) {
    case DialogControl::Cancel:
        return Control(IDCANCEL);
    case DialogControl::Restore:
        return Control(IDC_RESTORE);
    case DialogControl::Close:
        return Control(IDC_CLOSE);
    case DialogControl::Info:
        break;
    }
    return m_lblInfo.Handle();
}

void RestoreWindow::MoveFocusOnFrom(HWND control) {
    // The next tab stop after it; the log would only pass the focus on to the
    // heading, so the one after the log instead.
    HWND next = GetNextDlgTabItem(m_hwnd, control, FALSE);
    if (next == m_editLog.Handle()) {
        next = GetNextDlgTabItem(m_hwnd, next, FALSE);
    }
    if (next == nullptr || next == control || next == m_editLog.Handle()) {
        next = control == m_lblInfo.Handle() ? nullptr : m_lblInfo.Handle();
    }
    if (next != nullptr) {
        SendMessageW(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
    }
}

void RestoreWindow::ShowControl(DialogControl control, bool show) {
    HWND window = WindowOf(control);
    if (!show && GetFocus() == window) {
        MoveFocusOnFrom(window);
    }
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}

void RestoreWindow::FocusControl(DialogControl control) {
    // Through the dialog manager, so that the default push button follows.
    SendMessageW(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(WindowOf(control)), TRUE);
}

void RestoreWindow::SetLogText(const std::string& text) {
    m_editLog.SetText(text);
}

void RestoreWindow::AppendLogText(std::string_view text) {
    m_editLog.AppendText(text);
}

int RestoreWindow::LogDisplayLineCount() {
    return m_editLog.DisplayLineCount();
}

void RestoreWindow::ScrollLogToEnd() {
    m_editLog.ScrollToEnd();
}

void RestoreWindow::ShowLogScrollBar() {
    m_editLog.ShowVerticalScrollBar();
}

void RestoreWindow::RepaintLog() {
    // The box and its bar, now: the dialog holds the thread, so no paint
    // message would be taken until it is done.
    RedrawWindow(m_editLog.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_FRAME);
}

void RestoreWindow::EndDialog(DialogResult result) {
    m_result = result;
    // The loop sees the result and ends; hide the window at once, as the
    // dialog manager does.
    ShowWindow(m_hwnd, SW_HIDE);
}
