/*
 * Moves data between a dialog's controls and its members, in the direction the CDataExchange
 * gives. Edit boxes go through ExchangeEdit, which uses the mark left in the box by the last
 * exchange to skip or shorten the copy; other controls have their whole text moved each time.
 */
#include "platform/dialog/dataexchange.h"

#include "platform/dialog/controltext.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/editcontrol.h"

#include <algorithm>
#include <string_view>

namespace {

// How many bytes before the old end a grown member is compared on.
constexpr std::size_t kTailCheck = 64;

// Tells whether a push may append. With a mark size of 100 and a value of 120 bytes, bytes 36 to
// 99 are compared and the last 20 are left to append; with a mark size of 10, all 10 are compared.
// The size test comes first, as it keeps substr within the value.
bool KeepsOldText(const std::string& value, const EditControl& box) {
    const EditControl::ExchangeMark& mark = box.exchangeMark;
    if (mark.member != &value || mark.revision != box.Revision() || value.size() < mark.size) {
        return false;
    }
    const std::size_t tail = std::min(kTailCheck, mark.size);
    return std::string_view(value).substr(mark.size - tail, tail) ==
           std::string_view(box.Text()).substr(mark.size - tail, tail);
}

void ExchangeEdit(bool pull, EditControl& box, std::string& value) {
    const EditControl::ExchangeMark& mark = box.exchangeMark;
    if (pull) {
        const bool same =
            mark.member == &value && mark.revision == box.Revision() && mark.size == value.size();
        if (!same) {
            value = box.Text();
        }
    } else if (KeepsOldText(value, box)) {
        box.AppendText(std::string_view(value).substr(mark.size));
    } else {
        box.SetText(value);
    }
    // Taken last, so the revision includes this push's own change to the box. The member's address
    // is only compared later, never followed.
    box.exchangeMark = {&value, box.Revision(), value.size()};
}

} // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.GetSafeHwnd() == nullptr) {
        rControl.Attach(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value) {
    QWidget* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    // Without such a control the member keeps its value, in either direction.
    if (control == nullptr) {
        return;
    }
    if (auto* box = dynamic_cast<EditControl*>(control)) {
        ExchangeEdit(pDX->m_bSaveAndValidate, *box, value);
    } else if (pDX->m_bSaveAndValidate) {
        value = WindowText(*control);
    } else {
        SetWindowTextOf(*control, value);
    }
}
