#pragma once

#include "platform/dialog/cmdtarget.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <string>

class CFont;

// A program object bound to a window. The window belongs to its dialog; the
// object only addresses it, and forgets it when either goes first.
class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    QWidget* GetSafeHwnd() const { return m_hWnd.data(); }
    // Binds the object to a window (once); the window then knows its object,
    // so that messages about it reach the object's own table.
    void Attach(QWidget* widget);
    QWidget* Detach();
    // The object bound to a window, if any.
    static CWnd* FromHandlePermanent(const QWidget* widget);

    int GetDlgCtrlID() const;

    // SW_SHOW or SW_HIDE; tells whether the window was visible before.
    bool ShowWindow(int nCmdShow);
    // Shown, and all its parents shown too.
    bool IsWindowVisible() const;
    bool IsIconic() const;
    void SetFocus();

    std::string GetWindowText() const;
    void SetWindowText(const std::string& text);

    // The font the window draws its text in (the object keeps owning it).
    void SetFont(const CFont* font, bool redraw = true);
    // RDW_INVALIDATE, RDW_ERASE, RDW_UPDATENOW: repaint, at once with the last.
    bool RedrawWindow(unsigned flags);
    // The window's icon, large or small; the toolkit keeps one, the large
    // one when both are set.
    void SetIcon(const QIcon& icon, bool bigIcon);
    // SB_VERT on a window that scrolls: show or hide its vertical scroll bar.
    void ShowScrollBar(int bar, bool show = true);

protected:
    QPointer<QWidget> m_hWnd;
};
