// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/restorewindow.h"

#include "app/maindialog.h"
#include "app/qt/colorlabel.h"
#include "app/qt/dialogfont.h"
#include "app/qt/heading.h"
#include "app/qt/logbox.h"
#include "app/qt/pictures.h"
#include "app/resource.h"
#include "scan/playerwatch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <poll.h>
#include <utility>

namespace {

// A fixed-size dialog with a caption and a close box, and nothing else in
// its frame.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The keys that scroll the log while the focus is elsewhere: the log never
// keeps the focus, so a keyboard user reads a long listing this way.
std::optional<QAbstractSlider::SliderAction> LogScrollFor(const QKeyEvent& event) {
    // Keypad keys carry KeypadModifier, so it is masked out before comparing. Ctrl alone then
    // allows Home and End, no modifier allows the paging and arrow keys, and a mix such as
    // Ctrl+Shift+Home gives no action.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return std::nullopt;
        }
    }
    if (modifiers != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    default:
        return std::nullopt;
    }
}

QPushButton* MakeButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Enter is the dialog's business (see keyPressEvent); no button takes it
    // by itself or looks like the default.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

RestoreWindow::RestoreWindow(DeviceRoot player, const RestoreOptions& options, QWidget* parent,
                             CRestoreDlg::Clock clock)
    : QDialog(parent, kFrame), m_dlg(*this, std::move(player), options, std::move(clock)) {
    Build();
    setWindowIcon(LoadIcon(IDR_MAINFRAME));
    m_lblInfo->SetStyle("INFO");
    m_lblCredit->SetStyle("LABEL");
    m_dlg.OnInitDialog();
    // The first tab stop in template order starts with the focus: "Cancel".
    m_tabStops.front()->setFocus(Qt::OtherFocusReason);

    connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_dlg.OnCancel(); });
    connect(m_btnRestore, &QPushButton::clicked, this, [this] { m_dlg.OnRestore(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { m_dlg.OnClose(); });
}

RestoreWindow::~RestoreWindow() = default;

void RestoreWindow::Build() {
    const DialogTemplate& dialog = MainDialogTemplate();
    setWindowTitle(QString::fromUtf8(dialog.caption));
    setFont(DialogFont(dialog.fontFace, dialog.fontPoints));
    // Item positions and sizes are in dialog units, which depend on the font, so the units come
    // from the same face and point size as the window's font.
    const DialogBaseUnits units = BaseUnitsOf(dialog.fontFace, dialog.fontPoints);
    setFixedSize(ToQRect(MapDialogRect(units, 0, 0, dialog.cx, dialog.cy)).size());

    // Kept in template order for the raising at the end: for A, B, C it raises C, then B, then A,
    // which leaves A on top.
    std::vector<QWidget*> made;
    for (const DialogItem& item : dialog.items) {
        const QString text = QString::fromUtf8(item.text);
        QWidget* widget = nullptr;
        switch (item.kind) {
        case ControlKind::PushButton: {
            // The last branch takes any other push button as Close, so a further button in the
            // template needs a branch of its own.
            QPushButton* button = MakeButton(text, this);
            (item.id == IDCANCEL      ? m_btnCancel
             : item.id == IDC_RESTORE ? m_btnRestore
                                      : m_btnClose) = button;
            widget = button;
            break;
        }
        case ControlKind::LogBox:
            widget = m_editLog = new LogBox(this);
            break;
        case ControlKind::StaticText: {
            const bool wordWrap = (item.flags & ctl::kNoWordWrap) == 0;
            if (item.id == IDC_INFO || item.id == IDC_CREDIT) {
                auto* label = new CColorLabel(text, wordWrap, this);
                if (item.id == IDC_INFO) {
                    // Before anything asks the label how to describe it.
                    MarkAsHeading(*label);
                    // It takes the log's focus: the keys that scroll the
                    // log work there too.
                    label->installEventFilter(this);
                }
                (item.id == IDC_INFO ? m_lblInfo : m_lblCredit) = label;
                widget = label;
            } else {
                m_warning = new QLabel(text, this);
                m_warning->setWordWrap(wordWrap);
                m_warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = m_warning;
            }
            break;
        }
        case ControlKind::Picture:
            m_picture = new QLabel(this);
            m_picture->setPixmap(LoadBitmap(item.resourceId));
            widget = m_picture;
            break;
        }
        widget->setGeometry(ToQRect(MapDialogRect(units, item.x, item.y, item.cx, item.cy)));
        if (item.kind == ControlKind::Picture) {
            // The control takes the size of its bitmap.
            widget->resize(m_picture->pixmap().size());
        }
        // A child hidden explicitly stays hidden when the window is shown, and isHidden() reports
        // it even before that, which focusNextPrevChild relies on.
        widget->setHidden((item.flags & ctl::kVisible) == 0);
        if ((item.flags & ctl::kTabStop) != 0) {
            widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(this);
            m_tabStops.push_back(widget);
        } else {
            // NoFocus shuts out Tab and clicks but not setFocus(), so FocusControl can still move
            // the focus to such a control.
            widget->setFocusPolicy(Qt::NoFocus);
        }
        made.push_back(widget);
    }
    // The first control in the template lies on top.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        (*it)->raise();
    }
    Describe();
}

// Build calls this last because it uses the controls made there: the template must hold the log,
// both colour labels, the warning and the picture.
void RestoreWindow::Describe() {
    // What assistive technology tells of each control. The buttons say
    // their own text; the log is text the user reads and cannot change.
    m_editLog->setAccessibleName(QStringLiteral("Files found on the iPod"));
    m_lblInfo->setAccessibleName(m_lblInfo->text());
    m_lblCredit->setAccessibleName(m_lblCredit->text());
    m_warning->setAccessibleName(QStringLiteral("Warning"));
    m_picture->setAccessibleName(QStringLiteral("iPod shuffle"));
    m_picture->setAccessibleDescription(
        QStringLiteral("An iPod shuffle with its control ring, music notes and sound waves "
                       "rising from it"));
}

QWidget& RestoreWindow::WidgetOf(DialogControl control) const {
    switch (control) {
    case DialogControl::Cancel:
        return *m_btnCancel;
    case DialogControl::Restore:
        return *m_btnRestore;
    case DialogControl::Close:
        return *m_btnClose;
    case DialogControl::Info:
        break;
    }
    return *m_lblInfo;
}

// When the focused control is hidden, Qt looks for another through focusNextPrevChild. CRestoreDlg
// shows Close before it hides Cancel and Restore, which leaves that search a visible button to
// find.
void RestoreWindow::ShowControl(DialogControl control, bool show) {
    WidgetOf(control).setVisible(show);
}

void RestoreWindow::FocusControl(DialogControl control) {
    WidgetOf(control).setFocus(Qt::OtherFocusReason);
}

void RestoreWindow::SetLogText(const std::string& text) {
    m_editLog->SetText(text);
}

void RestoreWindow::AppendLogText(std::string_view text) {
    m_editLog->AppendText(text);
}

int RestoreWindow::LogDisplayLineCount() {
    return m_editLog->DisplayLineCount();
}

void RestoreWindow::ScrollLogToEnd() {
    m_editLog->ScrollToEnd();
}

void RestoreWindow::ShowLogScrollBar() {
    m_editLog->ShowVerticalScrollBar(true);
}

// repaint() paints before it returns, whereas update() would wait for the event loop, which does
// not run while the scanner holds the thread.
void RestoreWindow::RepaintLog() {
    m_editLog->repaint();
}

void RestoreWindow::RunPendingEvents() {
    QCoreApplication::processEvents();
}

// done() closes the dialog and sets what exec() returns. Calling reject() for a cancel would loop,
// since the override below calls OnCancel, which comes back here.
void RestoreWindow::EndDialog(DialogResult result) {
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void RestoreWindow::reject() {
    m_dlg.OnCancel();
}

void RestoreWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Several paint events can arrive before the zero timer fires, and m_paintQueued lets only one
    // call wait. FirstPaintPending turns false as the scan begins, so later paints queue nothing.
    if (m_dlg.FirstPaintPending() && !m_paintQueued) {
        m_paintQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_paintQueued = false;
            // If the window was closed before the timer fired, no scan starts; the flag is already
            // cleared, so a later paint can queue the call again.
            if (isVisible()) {
                m_dlg.OnPaint();
            }
        });
    }
}

void RestoreWindow::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!plain) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        m_dlg.OnCancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (event->isAutoRepeat()) {
            // A held key presses once: its repeats would press the button
            // that took the focus next (Close after a restore) and end the
            // window before its result was read.
            return;
        }
        QWidget* focus = focusWidget();
        for (QPushButton* button : {m_btnCancel, m_btnRestore, m_btnClose}) {
            if (focus == button && button->isEnabled()) {
                button->click();
                return;
            }
        }
        m_dlg.OnOK();
        return;
    }
    default:
        QDialog::keyPressEvent(event);
    }
}

bool RestoreWindow::focusNextPrevChild(bool next) {
    // isHidden() tells the control's own state; isVisible() would also be false while the window
    // itself is not shown.
    const auto takesTab = [this](int i) {
        const QWidget* stop = m_tabStops[static_cast<std::size_t>(i)];
        return !stop->isHidden() && stop->isEnabled();
    };
    const int count = static_cast<int>(m_tabStops.size());
    const auto found = std::find(m_tabStops.begin(), m_tabStops.end(), focusWidget());
    int from = static_cast<int>(found - m_tabStops.begin());
    // The focus may be on a control outside the list or on one just hidden, and then the search
    // starts from the last stop that had it. If that was stop 1 of 4, Tab tries 2, 3, 0 and at
    // last 1 again.
    if (found == m_tabStops.end() || !takesTab(from)) {
        from = m_tabPlace;
    }
    for (int step = 1; step <= count; ++step) {
        // With no place known yet, Tab starts at the first stop and Shift+Tab at the last.
        // Otherwise count is added because % can give a negative result: with 4 stops, one step
        // back from 0 is (-1 % 4 + 4) % 4 = 3.
        const int i = from < 0 ? (next ? step - 1 : count - step)
                               : ((from + (next ? step : -step)) % count + count) % count;
        if (takesTab(i)) {
            m_tabStops[static_cast<std::size_t>(i)]->setFocus(next ? Qt::TabFocusReason
                                                                   : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool RestoreWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != m_editLog) {
        // On the heading or a button, before the button moves the focus on
        // with an arrow key.
        if (const auto scroll = LogScrollFor(*static_cast<QKeyEvent*>(event))) {
            m_editLog->verticalScrollBar()->triggerAction(*scroll);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        const auto found = std::find(m_tabStops.begin(), m_tabStops.end(), watched);
        if (found != m_tabStops.end()) {
            m_tabPlace = static_cast<int>(found - m_tabStops.begin());
        }
        if (watched == m_editLog) {
            // The focus has moved on before the box saw it come: the box
            // shows no caret.
            m_dlg.OnSetfocusLog();
            if (focusWidget() == m_editLog) {
                // The heading is hidden once a restore is done and takes no
                // focus: the focus goes on from the log's place as Tab
                // takes it, and the log still never keeps it.
                focusNextPrevChild(static_cast<QFocusEvent*>(event)->reason() !=
                                   Qt::BacktabFocusReason);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RestoreWindow::WatchPlayers(CRestoreDlg::PlayerHandling handling) {
    m_dlg.SetPlayerHandling(std::move(handling));
    m_players = std::make_unique<PlayerWatch>();
    NotifyOfPlayers();
    m_dlg.OnPlayersChanged(m_players->Players());
}

void RestoreWindow::NotifyOfPlayers() {
    // The mount table's change is an exception on its descriptor; the
    // bus's messages are something to read.
    const int descriptor = m_players->Descriptor();
    const auto type = (m_players->PollEvents() & POLLPRI) != 0 ? QSocketNotifier::Exception
                                                               : QSocketNotifier::Read;
    if (m_playersNotifier != nullptr && m_playersNotifier->socket() == descriptor &&
        m_playersNotifier->type() == type) {
        return;
    }
    // The watch waits on another descriptor now (udisks2's bus went, and
    // the mount table took over): a notifier left on the old one would be
    // told of a closed bus, or of a table always there to read, at every
    // turn of the event loop.
    if (m_playersNotifier != nullptr) {
        m_playersNotifier->setEnabled(false);
        m_playersNotifier->deleteLater();
        m_playersNotifier = nullptr;
    }
    if (descriptor < 0) {
        return;
    }
    m_playersNotifier = new QSocketNotifier(descriptor, type, this);
    connect(m_playersNotifier, &QSocketNotifier::activated, this, [this] {
        const bool changed = m_players->Process();
        NotifyOfPlayers();
        if (changed) {
            m_dlg.OnPlayersChanged(m_players->Players());
        }
    });
}
