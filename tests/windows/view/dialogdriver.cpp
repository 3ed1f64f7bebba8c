// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/windows/view/dialogdriver.h"

#include <algorithm>
#include <utility>

namespace {

// Empties the thread's queue and returns without waiting. Messages that the handled ones post are
// taken in the same loop.
void RunWaiting(HWND dialog) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The window is tested for every message, because the one before may have destroyed it.
        // When IsDialogMessageW returns true it has already handled the message, so dispatching it
        // again would run it twice.
        if (dialog == nullptr || !IsWindow(dialog) || !IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Changes only this thread's key table, which GetKeyState reads; 0x80 is the "down" bit.
void SetShift(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    keys[VK_LSHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

bool PumpUntil(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        RunWaiting(dialog);
        if (done()) {
            return true;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        // Waits for a message, but at most 50 ms, because done() may depend on something that
        // sends this thread none. With 12 ms left it waits 12.
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)),
                                  QS_ALLINPUT);
    }
}

void PumpPending(HWND dialog) {
    RunWaiting(dialog);
}

void PressKey(HWND dialog, WORD key, bool shift) {
    HWND target = GetFocus() != nullptr ? GetFocus() : dialog;
    SetShift(shift);
    // Posted, not sent, so that the keys pass through IsDialogMessageW in RunWaiting, which gives
    // Tab and Enter their meaning in a dialog. Shift is let go only after they have run.
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    RunWaiting(dialog);
    SetShift(false);
}

void ClickOn(HWND dialog, HWND control) {
    RECT client;
    GetClientRect(control, &client);
    const LPARAM where = MAKELPARAM(client.right / 2, client.bottom / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(control, WM_LBUTTONUP, 0, where);
    RunWaiting(dialog);
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One character more for the terminating null: a text of 5 needs 6, and the count returned
    // cuts it back to 5.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

void RecordingEvents::OnInitDialog() {
    calls.push_back("init");
    m_view.SetLogText("");
    m_view.ShowControl(DialogControl::Close, false);
}

void RecordingEvents::OnPaint() {
    calls.push_back("paint");
    ++paints;
    if (m_firstPaint) {
        // Cleared before the appends, so a paint they cause cannot list everything a second time.
        m_firstPaint = false;
        for (const std::string& line : listing) {
            m_view.AppendLogText(line + "\r\n");
            m_view.ScrollLogToEnd();
        }
    }
}

void RecordingEvents::OnClose() {
    calls.push_back("close");
    m_view.EndDialog(DialogResult::Cancel);
}

void RecordingEvents::OnSetfocusLog() {
    calls.push_back("setfocus log");
    m_view.FocusControl(DialogControl::Info);
}

void RecordingEvents::OnOK() {
    calls.push_back("ok");
    m_view.EndDialog(DialogResult::Ok);
}

void RecordingEvents::OnCancel() {
    calls.push_back("cancel");
    m_view.EndDialog(DialogResult::Cancel);
}

ShownWindow::ShownWindow() : ShownWindow(std::vector<std::string>{}) {}

ShownWindow::ShownWindow(std::vector<std::string> listing) {
    // Set before Create, since the first paint consumes it.
    events.listing = std::move(listing);
    created = window.Create(events) &&
              PumpUntil(window.Handle(), [this] { return !events.FirstPaintPending(); });
}
