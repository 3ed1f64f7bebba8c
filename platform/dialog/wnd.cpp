/*
 * Forwards window operations to the bound widget through a guarded pointer that turns null when
 * the widget is destroyed; without a widget, calls do nothing or return an empty result. Attach
 * and Detach keep two links in step: the object's pointer and the widget's record of its object,
 * which FromHandlePermanent reads.
 */
#include "platform/dialog/wnd.h"

#include "platform/dialog/controlid.h"
#include "platform/dialog/controltext.h"
#include "platform/dialog/editcontrol.h"
#include "platform/dialog/font.h"
#include "platform/dialog/messages.h"

#include <QAbstractScrollArea>

CWnd::~CWnd() {
    Detach();
}

void CWnd::Attach(QWidget* widget) {
    Detach();
    m_hWnd = widget;
    if (widget != nullptr) {
        SetBoundWnd(*widget, this);
    }
}

QWidget* CWnd::Detach() {
    QWidget* widget = m_hWnd.data();
    // Another object may have been attached to this widget since; its binding must survive when
    // this one lets go.
    if (widget != nullptr && BoundWnd(*widget) == this) {
        SetBoundWnd(*widget, nullptr);
    }
    m_hWnd = nullptr;
    return widget;
}

CWnd* CWnd::FromHandlePermanent(const QWidget* widget) {
    return widget != nullptr ? BoundWnd(*widget) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd ? ControlId(*m_hWnd) : 0;
}

bool CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd) {
        return false;
    }
    // isHidden tells the widget's own state: a shown child of a hidden parent counts as visible
    // here, though IsWindowVisible says false.
    const bool wasVisible = !m_hWnd->isHidden();
    m_hWnd->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

bool CWnd::IsWindowVisible() const {
    return m_hWnd && m_hWnd->isVisible();
}

bool CWnd::IsIconic() const {
    return m_hWnd && m_hWnd->window()->isMinimized();
}

void CWnd::SetFocus() {
    if (m_hWnd) {
        m_hWnd->setFocus(Qt::OtherFocusReason);
    }
}

std::string CWnd::GetWindowText() const {
    return m_hWnd ? WindowText(*m_hWnd) : std::string();
}

void CWnd::SetWindowText(const std::string& text) {
    if (m_hWnd) {
        SetWindowTextOf(*m_hWnd, text);
    }
}

void CWnd::SetFont(const CFont* font, bool redraw) {
    if (!m_hWnd || font == nullptr || font->GetSafeHandle() == nullptr) {
        return;
    }
    m_hWnd->setFont(font->GetSafeHandle()->font);
    if (redraw) {
        m_hWnd->update();
    }
}

bool CWnd::RedrawWindow(unsigned flags) {
    if (!m_hWnd) {
        return false;
    }
    // Painting at once takes precedence over a queued update.
    if ((flags & RDW_UPDATENOW) != 0) {
        m_hWnd->repaint();
    } else if ((flags & RDW_INVALIDATE) != 0) {
        m_hWnd->update();
    }
    return true;
}

void CWnd::SetIcon(const QIcon& icon, bool bigIcon) {
    // A small icon is taken only while the window reports none, so it cannot displace a large one
    // set earlier.
    if (m_hWnd && (bigIcon || m_hWnd->windowIcon().isNull())) {
        m_hWnd->setWindowIcon(icon);
    }
}

void CWnd::ShowScrollBar(int bar, bool show) {
    // An EditControl manages its own vertical bar, so it is tested before the general scroll area
    // policy.
    if (auto* edit = dynamic_cast<EditControl*>(m_hWnd.data()); edit != nullptr && bar == SB_VERT) {
        edit->ShowVerticalScrollBar(show);
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(m_hWnd.data())) {
        const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (bar == SB_VERT) {
            area->setVerticalScrollBarPolicy(policy);
        } else {
            area->setHorizontalScrollBarPolicy(policy);
        }
    }
}
