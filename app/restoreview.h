// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The controls of the main dialog that its behaviour shows, hides or gives
// the focus to. The warning, the picture and the credit line never change.
enum class DialogControl { Cancel, Restore, Close, Info };

// How the dialog ended: the OK command (Enter with no push button focused)
// or the cancel command ("Cancel", "Close", Escape, the close box).
enum class DialogResult { Ok, Cancel };

// What the dialog's behaviour (CRestoreDlg) needs of its window. Each toolkit
// has one implementation; the behaviour never sees a widget or a handle.
class RestoreView {
public:
    virtual void ShowControl(DialogControl control, bool show) = 0;
    virtual void FocusControl(DialogControl control) = 0;

    // The log box's text: lines ending in CR LF, as the dialog gave them.
    // The box is read-only: its text is only ever what the dialog gave it.
    virtual void SetLogText(const std::string& text) = 0;
    // Adds text at the end of what the box holds: one line or many at once.
    virtual void AppendLogText(std::string_view text) = 0;
    // Lines as the box displays them: a wrapped line counts once per display
    // line, and the empty line after a final line break counts too.
    virtual int LogDisplayLineCount() = 0;
    // The caret to the end of the text, with nothing selected, and into view.
    virtual void ScrollLogToEnd() = 0;
    // Once shown, the bar stays.
    virtual void ShowLogScrollBar() = 0;
    // Paints the log box at once. The dialog holds the thread while it lists
    // or restores, so the window paints nothing by itself until it is done;
    // this is how a long listing shows how far it has come.
    virtual void RepaintLog() = 0;

    virtual void EndDialog(DialogResult result) = 0;

protected:
    ~RestoreView() = default;
};
