/*
 * Forwards calls to the attached edit window; with none attached, or one of another kind, the line
 * count is 0 and the rest do nothing.
 */
#include "platform/dialog/edit.h"

#include "platform/dialog/editcontrol.h"

EditControl* CEdit::Box() const {
    return dynamic_cast<EditControl*>(m_hWnd.data());
}

int CEdit::GetLineCount() const {
    EditControl* box = Box();
    return box != nullptr ? box->DisplayLineCount() : 0;
}

void CEdit::SetSel(std::size_t start, std::size_t end) {
    if (EditControl* box = Box()) {
        box->SetSelection(start, end);
    }
}

void CEdit::ScrollCaret() {
    if (EditControl* box = Box()) {
        box->ScrollCaret();
    }
}
