// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/qt/restorewindow.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

// How long a test waits for the window to show, list or take the focus.
inline constexpr int kWindowTimeoutMs = 30000;

// The window on a player folder.
std::unique_ptr<RestoreWindow> WindowOn(const std::string& player);

// Shows the window and waits until its first paint has listed the player.
// False when that did not happen in time.
[[nodiscard]] bool ShowAndList(RestoreWindow& window);

// A player holding the given songs, and the window listed on it.
struct ListedWindow {
    explicit ListedWindow(const std::vector<std::string>& songs);

    ScratchDir player{ScratchDir::Layout::Player};
    std::unique_ptr<RestoreWindow> window;
    bool listed; // ShowAndList succeeded
};

// Where most window tests start: the window open and active on a player of
// the given songs, its first listing done.
class ListedDialogTest : public testing::Test {
protected:
    // Call as ASSERT_NO_FATAL_FAILURE(Open(...)); a second call starts anew.
    void Open(const std::vector<std::string>& songs);

    RestoreWindow& Window() const { return *m_open->window; }
    const CRestoreDlg& Dlg() const { return m_open->window->Dialog(); }
    const ScratchDir& Player() const { return m_open->player; }

private:
    std::unique_ptr<ListedWindow> m_open;
};

// Which of the controls that come and go are on the screen.
struct Shown {
    bool cancel;
    bool restore;
    bool close;
    bool info;
    bool operator==(const Shown&) const = default;
};
Shown ShownControls(const RestoreWindow& window);
void PrintTo(const Shown& shown, std::ostream* out);

// The log text of these lines, each ending in CR LF.
std::string LogOf(std::initializer_list<std::string> lines);

// n short song names.
std::vector<std::string> Songs(int n);

// A left click in the middle of the widget, as the user makes it.
void Click(QWidget& widget);
// A key pressed where the keyboard focus is.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
