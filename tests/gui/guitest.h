#pragma once

#include "app/restoredlg.h"
#include "tests/gui/playerscope.h"
#include "tests/support/scratchdir.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

class EditControl;
class QWidget;

// Makes the dialog's window, shows it and waits until the first paint has
// listed the player. False when that did not happen in time.
[[nodiscard]] bool OpenAndList(CRestoreDlg& dlg);

// A player holding the given songs and the dialog open on it, its first
// listing done: where most window tests start.
struct ListedPlayer {
    explicit ListedPlayer(const std::vector<std::string>& songs);

    ScratchDir player;
    PlayerScope scope;
    CRestoreDlg dlg;
    bool listed; // OpenAndList succeeded
};

QWidget* Item(const CRestoreDlg& dlg, int id);
EditControl& LogBox(const CRestoreDlg& dlg);

// Which of the controls that come and go are on the screen.
struct Shown {
    bool cancel;
    bool restore;
    bool close;
    bool info;
    bool operator==(const Shown&) const = default;
};
Shown ShownControls(const CRestoreDlg& dlg);
void PrintTo(const Shown& shown, std::ostream* out);

// The log text of these lines, each ending in CR LF.
std::string LogOf(std::initializer_list<std::string> lines);

// A left click in the middle of the widget, as the user makes it.
void Click(QWidget* widget);
// A key pressed where the keyboard focus is.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
