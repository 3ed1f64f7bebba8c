/*
 * Builds a toolkit window from a dialog template and turns the toolkit's events into calls of
 * three hooks. The constructor makes the controls in template order and records them in one list,
 * whose indexes serve id lookup, stacking and tab movement alike. Clicks, keys and the close box
 * only report a command; whether the dialog ends is for the receiver of the hook to decide. The
 * last tab stop to hold the focus is remembered, so that Tab can go on from it after the focus has
 * been lost.
 */
#include "platform/dialog/dialogwindow.h"

#include "platform/dialog/controlid.h"
#include "platform/dialog/dialogunits.h"
#include "platform/dialog/editcontrol.h"
#include "platform/dialog/messages.h"
#include "platform/dialog/picturecontrol.h"
#include "platform/dialog/resources.h"
#include "platform/dialog/staticcontrol.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// CustomizeWindowHint switches off the toolkit's default decorations, so the title bar and buttons
// come from the style bits alone: kCaption with kSysMenu gives a title and a close box but no
// minimize or maximize button.
Qt::WindowFlags FlagsOf(unsigned style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((style & ws::kCaption) != 0) {
        flags |= Qt::WindowTitleHint;
    }
    if ((style & ws::kSysMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((style & ws::kMinimizeBox) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if ((style & ws::kMaximizeBox) != 0) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

} // namespace

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, Hooks hooks)
    : QDialog(nullptr, FlagsOf(dialogTemplate.style)), m_template(dialogTemplate),
      m_hooks(std::move(hooks)) {
    setWindowTitle(QString::fromUtf8(m_template.caption));
    setFont(DialogFont(m_template.fontFace, m_template.fontPoints));
    // With base units of 6 x 13, a control of 50 x 14 dialog units becomes 75 x 23 pixels.
    const DialogBaseUnits units = BaseUnitsOf(m_template.fontFace, m_template.fontPoints);
    const QRect frame =
        MapDialogRect(units, m_template.x, m_template.y, m_template.cx, m_template.cy);
    if ((m_template.style & ws::kThickFrame) != 0) {
        resize(frame.size());
    } else {
        setFixedSize(frame.size());
    }
    // A template position that maps to 0, 0 sets no place, which leaves the choice to the toolkit.
    if (frame.topLeft() != QPoint(0, 0)) {
        move(frame.topLeft());
    }

    for (const DialogItem& item : m_template.items) {
        QWidget* widget = MakeControl(item);
        SetControlId(*widget, item.id);
        widget->setGeometry(MapDialogRect(units, item.x, item.y, item.cx, item.cy));
        // A picture takes the size of its bitmap; only its position comes from the template.
        if (item.kind == ControlKind::Picture) {
            widget->resize(static_cast<PictureControl*>(widget)->Picture().size());
        }
        widget->setHidden((item.style & ws::kVisible) == 0);
        if ((item.style & ws::kTabStop) != 0) {
            widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(this);
        } else {
            // An edit box that is no tab stop can still be clicked, for instance to select text;
            // other controls without the style never take the focus.
            widget->setFocusPolicy(item.kind == ControlKind::Edit ? Qt::ClickFocus : Qt::NoFocus);
        }
        // The list holds the address of the template's own item, so the template data must outlive
        // the window.
        m_controls.push_back({&item, widget});
    }
    // The first control in the template lies on top.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        // Each raise puts a control above those raised before it, so walking backwards leaves the
        // first one uppermost.
        it->widget->raise();
    }
}

QWidget* DialogWindow::MakeControl(const DialogItem& item) {
    const QString text = QString::fromUtf8(item.text);
    const int id = item.id;
    switch (item.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, this);
        // Enter is the dialog's business (see keyPressEvent); no button
        // takes it by itself or looks like the default.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, id] { m_hooks.command(id, BN_CLICKED); });
        return button;
    }
    case ControlKind::Edit: {
        auto* edit = new EditControl(this, item.style);
        edit->SetText(item.text);
        edit->notify = [this, id](unsigned code) { m_hooks.command(id, code); };
        return edit;
    }
    case ControlKind::StaticText: {
        auto* label = new StaticControl(this, text, (item.style & ws::kNoWordWrap) == 0);
        label->colourRequest = [this](QWidget& control, CDC& dc) {
            return m_hooks.colourRequest(control, dc, CTLCOLOR_STATIC);
        };
        return label;
    }
    case ControlKind::Picture:
        return new PictureControl(this, LoadBitmap(item.resourceId));
    }
    return nullptr;
}

QWidget* DialogWindow::Item(int id) const {
    // The first match wins when ids repeat, as they may with -1.
    for (const Control& control : m_controls) {
        if (control.item->id == id) {
            return control.widget;
        }
    }
    return nullptr;
}

void DialogWindow::FocusFirstTabStop() {
    for (int i = 0; i < static_cast<int>(m_controls.size()); ++i) {
        if (TakesTab(i)) {
            m_controls[static_cast<std::size_t>(i)].widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Several paint events before the timer fires lead to one call. The flag is cleared before the
    // hook runs, so a repaint that the handler causes can queue the next call. The window may have
    // been hidden in the meantime, hence the check.
    if (!m_paintQueued) {
        m_paintQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_paintQueued = false;
            if (isVisible()) {
                m_hooks.painted();
            }
        });
    }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the number pad carries a modifier of its own and still counts as plain.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!plain) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        m_hooks.command(IDCANCEL, BN_CLICKED);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // click() emits the same signal as the mouse, so the command arrives through the hook
        // connected in MakeControl.
        if (QWidget* focus = focusWidget(); IsPushButton(focus) && focus->isEnabled()) {
            static_cast<QPushButton*>(focus)->click();
        } else {
            m_hooks.command(IDOK, BN_CLICKED);
        }
        return;
    case Qt::Key_F1:
        m_hooks.command(ID_HELP, 0);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool DialogWindow::focusNextPrevChild(bool next) {
    const int count = static_cast<int>(m_controls.size());
    int from = IndexOf(focusWidget());
    // When the focus is nowhere, or on a control that is no usable tab stop, the search goes on
    // from the last remembered stop.
    if (from < 0 || !TakesTab(from)) {
        from = m_tabPlace;
    }
    for (int step = 1; step <= count; ++step) {
        // With no starting place the search begins at the first or last control. Otherwise it
        // wraps round: of 5 controls, Tab from index 4 gives 0, and Shift+Tab from 0 gives 4.
        // Adding count is needed because the remainder of a negative number is negative. The last
        // step comes back to the starting control itself.
        const int i = from < 0 ? (next ? step - 1 : count - step)
                               : ((from + (next ? step : -step)) % count + count) % count;
        if (TakesTab(i)) {
            m_controls[static_cast<std::size_t>(i)].widget->setFocus(next ? Qt::TabFocusReason
                                                                          : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter only takes note of the focus; the event still goes on to the control.
    if (event->type() == QEvent::FocusIn) {
        const int index = IndexOf(static_cast<QWidget*>(watched));
        if (index >= 0) {
            m_tabPlace = index;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The base version is not called, since it would close the window before the command's handler had
// its say.
void DialogWindow::reject() {
    m_hooks.command(IDCANCEL, BN_CLICKED);
}

int DialogWindow::IndexOf(const QWidget* widget) const {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].widget == widget) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// isHidden tells whether the control itself was hidden. isVisible would be false for all of them
// while the window is not yet shown, which is when the first focus is chosen.
bool DialogWindow::TakesTab(int index) const {
    const Control& control = m_controls[static_cast<std::size_t>(index)];
    return (control.item->style & ws::kTabStop) != 0 && !control.widget->isHidden() &&
           control.widget->isEnabled();
}

bool DialogWindow::IsPushButton(const QWidget* widget) const {
    const int index = IndexOf(widget);
    return index >= 0 &&
           m_controls[static_cast<std::size_t>(index)].item->kind == ControlKind::PushButton;
}
