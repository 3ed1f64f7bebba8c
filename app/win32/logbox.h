// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/win32/handles.h"

#include <cstddef>
#include <string>
#include <string_view>

// The log box: the template's multiline EDIT control, read-only, wrapping
// long lines, without a border, created with its vertical scroll bar and the
// bar hidden until the log needs it. The program gives it UTF-8 with CR LF
// line ends and keeps its own copy; the box holds the text only as the
// control shows it, in UTF-16.
//
// Appending selects the empty range at the end and replaces it, so the box
// only lays out the new lines and a long listing grows in linear time; the
// text limit is raised so that no listing is cut.
class LogBox final {
public:
    LogBox() = default;
    LogBox(const LogBox&) = delete;
    LogBox& operator=(const LogBox&) = delete;

    // Binds the box to its control and readies it: no text limit, the bar
    // hidden, the font. font may be nullptr to keep the dialog's.
    void Attach(HWND control, HFONT font);
    HWND Handle() const { return m_hwnd; }

    // What the control shows, read back as the program gives text: UTF-8,
    // the symbol of a lone CR or LF the character again.
    std::string Text() const;
    void SetText(std::string_view text);
    void AppendText(std::string_view text);

    // Lines as displayed (EM_GETLINECOUNT): a wrapped line counts once per
    // display line, and the empty line after a final line break counts too.
    int DisplayLineCount() const;

    // Selects the text between two byte offsets of Text().
    void Select(std::size_t begin, std::size_t end);
    // The caret to the end of the text, with nothing selected, and into view.
    void ScrollToEnd();

    void ShowVerticalScrollBar();
    bool VerticalScrollBarShown() const;

    // The colour request of a read-only EDIT (WM_CTLCOLORSTATIC): the log
    // keeps the look of a text box, window text on the window colour.
    HBRUSH CtlColor(HDC dc);

private:
    std::wstring Shown() const;
    // The control's length in UTF-16 units.
    std::size_t Units() const;

    HWND m_hwnd = nullptr;
    // The text so far ends with a CR that shows as its symbol: a text that
    // goes on with an LF makes the two one line break.
    bool m_endsWithReturn = false;
};
