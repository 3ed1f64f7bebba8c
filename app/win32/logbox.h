// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/win32/handles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The log box: the template's multiline EDIT control, read-only, wrapping
// long lines, without a border, created with its vertical scroll bar and the
// bar hidden until the log needs it. Its text is kept as the program gave it,
// UTF-8 with CR LF line ends, beside the control's UTF-16 copy.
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

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    void AppendText(std::string_view text);

    // Goes up with every change of the text, by the program or otherwise.
    std::uint64_t Revision() const { return m_revision; }

    // Lines as displayed (EM_GETLINECOUNT): a wrapped line counts once per
    // display line, and the empty line after a final line break counts too.
    int DisplayLineCount() const;

    // Selects the text between two byte offsets of Text().
    void Select(std::size_t begin, std::size_t end);
    // The caret to the end of the text, with nothing selected, and into view.
    void ScrollToEnd();

    void ShowVerticalScrollBar();
    bool VerticalScrollBarShown() const;

    // EN_CHANGE from the control: when the text changed other than through
    // this object, take it back from the control.
    void OnChange();

    // The colour request of a read-only EDIT (WM_CTLCOLORSTATIC): the log
    // keeps the look of a text box, window text on the window colour.
    HBRUSH CtlColor(HDC dc);

private:
    // UTF-16 units the control holds for the first `bytes` bytes of Text().
    std::size_t UnitsBefore(std::size_t bytes) const;

    HWND m_hwnd = nullptr;
    std::string m_text;
    std::size_t m_units = 0; // the control's length in UTF-16 units
    std::uint64_t m_revision = 0;
    bool m_writing = false;
};
