// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/logbox.h"

#include "app/win32/widetext.h"

#include <windows.h>

#include <utility>

namespace {

// Marks the log's own changes, so that the EN_CHANGE they raise is not taken
// for a change from outside.
class Writing {
public:
    explicit Writing(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Writing() { m_flag = false; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    bool& m_flag;
};

} // namespace

void LogBox::Attach(HWND control, HFONT font) {
    m_hwnd = control;
    // 0 lifts the limit as far as the control goes; the default of 32,767
    // characters would cut a long listing off.
    SendMessageW(m_hwnd, EM_SETLIMITTEXT, 0, 0);
    // The control is made with its bar so that the bar, once shown, tracks the
    // text; until the log needs it, it is hidden.
    ShowScrollBar(m_hwnd, SB_VERT, FALSE);
    if (font != nullptr) {
        SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void LogBox::SetText(std::string text) {
    const std::wstring shown = LogDisplayText(text);
    {
        Writing writing(m_writing);
        SetWindowTextW(m_hwnd, shown.c_str());
    }
    m_text = std::move(text);
    m_units = shown.size();
    ++m_revision;
}

void LogBox::AppendText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // A CR at the old end and an LF at the start of the new text are one line
    // break: the CR, shown as its symbol so far, is replaced with the pair.
    const bool joinsBreak = !m_text.empty() && m_text.back() == '\r' && text.front() == '\n';
    const std::size_t from = joinsBreak ? m_units - 1 : m_units;
    const std::wstring shown =
        LogDisplayText(joinsBreak ? "\r" + std::string(text) : std::string(text));
    {
        Writing writing(m_writing);
        SendMessageW(m_hwnd, EM_SETSEL, from, m_units);
        // FALSE: no undo buffer, which would copy the whole log each time.
        SendMessageW(m_hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    m_text.append(text);
    m_units = from + shown.size();
    ++m_revision;
}

int LogBox::DisplayLineCount() const {
    return static_cast<int>(SendMessageW(m_hwnd, EM_GETLINECOUNT, 0, 0));
}

std::size_t LogBox::UnitsBefore(std::size_t bytes) const {
    if (bytes >= m_text.size()) {
        return m_units;
    }
    // A cut inside a CR LF pair or a character falls before it.
    while (bytes > 0 && (static_cast<unsigned char>(m_text[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    if (bytes > 0 && m_text[bytes - 1] == '\r' && m_text[bytes] == '\n') {
        --bytes;
    }
    return LogDisplayText(std::string_view(m_text).substr(0, bytes)).size();
}

void LogBox::Select(std::size_t begin, std::size_t end) {
    SendMessageW(m_hwnd, EM_SETSEL, UnitsBefore(begin), UnitsBefore(end));
}

void LogBox::ScrollToEnd() {
    Select(m_text.size(), m_text.size());
    SendMessageW(m_hwnd, EM_SCROLLCARET, 0, 0);
}

void LogBox::ShowVerticalScrollBar() {
    if (!VerticalScrollBarShown()) {
        ShowScrollBar(m_hwnd, SB_VERT, TRUE);
    }
}

bool LogBox::VerticalScrollBarShown() const {
    return (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

void LogBox::OnChange() {
    if (m_writing) {
        return;
    }
    const int length = GetWindowTextLengthW(m_hwnd);
    std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextW(m_hwnd, shown.data(), length + 1)));
    m_text = Utf8FromWide(shown);
    m_units = shown.size();
    ++m_revision;
}

HBRUSH LogBox::CtlColor(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}
