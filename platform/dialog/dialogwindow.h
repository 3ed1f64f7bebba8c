#pragma once

#include "platform/dialog/dialogtemplate.h"
#include "platform/dialog/wintypes.h"

#include <QDialog>

#include <functional>
#include <vector>

class CDC;

// The toolkit window of a dialog, built from its template, and the place
// where the toolkit's events become the dialog's messages:
// - a click on a push button, the focus entering an edit box: WM_COMMAND with
//   the control's id and BN_CLICKED or EN_SETFOCUS;
// - Escape and the close box: the cancel command (IDCANCEL); Enter: a click
//   on the focused push button, or with none focused the OK command (IDOK);
//   F1: the help command (ID_HELP);
// - a static control about to paint: the colour request;
// - the window painted: WM_PAINT, once the painted frame is on the screen,
//   so that work done by its handler does not hold the first frame back.
// Tab and Shift+Tab move through the tab stops in template order, skipping
// hidden and disabled ones. A control that gives its focus away keeps its
// place in that order: the next Tab goes on from it.
class DialogWindow final : public QDialog {
public:
    struct Hooks {
        std::function<void(int id, unsigned code)> command;
        std::function<HBRUSH(QWidget& control, CDC& dc, unsigned kind)> colourRequest;
        std::function<void()> painted;
    };

    DialogWindow(const DialogTemplate& dialogTemplate, Hooks hooks);

    QWidget* Item(int id) const;
    // Gives the focus to the first tab stop that is shown and enabled.
    void FocusFirstTabStop();

    // The close box, and anything else that asks the toolkit's dialog to
    // cancel: the cancel command, handled like the "Cancel" button.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        const DialogItem* item;
        QWidget* widget;
    };

    QWidget* MakeControl(const DialogItem& item);
    int IndexOf(const QWidget* widget) const;
    bool TakesTab(int index) const;
    bool IsPushButton(const QWidget* widget) const;

    const DialogTemplate& m_template;
    Hooks m_hooks;
    std::vector<Control> m_controls;
    int m_tabPlace = -1; // the tab stop that last received the focus
    bool m_paintQueued = false;
};
