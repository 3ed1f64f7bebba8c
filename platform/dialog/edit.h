#pragma once

#include "platform/dialog/wnd.h"

#include <cstddef>

class EditControl;

// A multiline edit box of a dialog.
class CEdit final : public CWnd {
public:
    // Display lines: a wrapped line counts once per line it takes, and the
    // empty line after a final CR LF counts too.
    int GetLineCount() const;
    // Selects the bytes start..end of the text; start = end places the caret.
    void SetSel(std::size_t start, std::size_t end);
    // Scrolls the box so that the caret is in view.
    void ScrollCaret();

private:
    EditControl* Box() const;
};
