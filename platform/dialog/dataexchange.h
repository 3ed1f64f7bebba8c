#pragma once

#include <string>

class CDialog;
class CWnd;

// One run of a dialog's DoDataExchange: which way the texts move.
class CDataExchange final {
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    const bool m_bSaveAndValidate; // true: controls to members (pull)
    CDialog* const m_pDlgWnd;
};

// Binds the object to the control with the id, the first time; later
// exchanges leave it as it is.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Moves the text between the control with the id and the member.
//
// For an edit box only what changed since the last exchange with the same
// member moves, so a log that grows by one line per exchange costs one line
// each time, not the whole log: a pull copies the box's text only if the box
// changed since; a push that keeps the text exchanged last as its beginning
// sends the box only what follows. The member counts as unchanged when its
// length is the same and as grown when it is longer with the last exchanged
// bytes still ending at the old length; a member changed in place, keeping
// its length, between two exchanges is not noticed.
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
