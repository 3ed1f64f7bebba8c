// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/win32/logbox.h"

#include "app/win32/widetext.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

constexpr wchar_t kCarriageReturnSymbol = 0x240D;
constexpr wchar_t kLineFeedSymbol = 0x240A;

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

std::wstring LogBox::Shown() const {
    const int length = GetWindowTextLengthW(m_hwnd);
    std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextW(m_hwnd, shown.data(), length + 1)));
    return shown;
}

std::size_t LogBox::Units() const {
    return static_cast<std::size_t>(GetWindowTextLengthW(m_hwnd));
}

std::string LogBox::Text() const {
    std::wstring shown = Shown();
    for (wchar_t& unit : shown) {
        if (unit == kCarriageReturnSymbol) {
            unit = L'\r';
        } else if (unit == kLineFeedSymbol) {
            unit = L'\n';
        }
    }
    return Utf8FromWide(shown);
}

void LogBox::SetText(std::string_view text) {
    SetWindowTextW(m_hwnd, LogDisplayText(text).c_str());
    m_endsWithReturn = text.ends_with('\r');
}

void LogBox::AppendText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // A CR at the old end and an LF at the start of the new text are one line
    // break: the CR, shown as its symbol so far, is replaced with the pair.
    const bool joinsBreak = m_endsWithReturn && text.front() == '\n';
    const std::size_t units = Units();
    const std::size_t from = joinsBreak ? units - 1 : units;
    const std::wstring shown =
        LogDisplayText(joinsBreak ? "\r" + std::string(text) : std::string(text));
    SendMessageW(m_hwnd, EM_SETSEL, from, units);
    // FALSE: no undo buffer, which would copy the whole log each time.
    SendMessageW(m_hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
    m_endsWithReturn = text.ends_with('\r');
}

int LogBox::DisplayLineCount() const {
    return static_cast<int>(SendMessageW(m_hwnd, EM_GETLINECOUNT, 0, 0));
}

void LogBox::Select(std::size_t begin, std::size_t end) {
    // Units for the first `bytes` bytes of the text; a cut inside a CR LF
    // pair or a character falls before it.
    const std::string text = Text();
    const auto unitsBefore = [&text](std::size_t bytes) {
        bytes = std::min(bytes, text.size());
        while (bytes > 0 && bytes < text.size() &&
               (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            --bytes;
        }
        if (bytes > 0 && bytes < text.size() && text[bytes - 1] == '\r' && text[bytes] == '\n') {
            --bytes;
        }
        return LogDisplayText(std::string_view(text).substr(0, bytes)).size();
    };
    SendMessageW(m_hwnd, EM_SETSEL, unitsBefore(begin), unitsBefore(end));
}

void LogBox::ScrollToEnd() {
    const std::size_t units = Units();
    SendMessageW(m_hwnd, EM_SETSEL, units, units);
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

HBRUSH LogBox::CtlColor(HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}
