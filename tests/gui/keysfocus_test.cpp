// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and the focus: where the focus starts, where Tab takes it, the log
// passing its focus on, and that nothing the user does changes the log.

#include "app/qt/colorlabel.h"
#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

TEST_F(ListedDialogTest, FocusStartsOnCancel) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    EXPECT_EQ(QApplication::focusWidget(), &Window().CancelButton());
}

TEST_F(ListedDialogTest, TheLogGivesItsFocusToTheHeadingAndTabSkipsOnToTheButtons) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    QWidget* const cancel = &Window().CancelButton();
    QWidget* const restore = &Window().RestoreButton();
    QWidget* const heading = &Window().Heading();

    Click(*Window().Log().viewport());
    EXPECT_EQ(QApplication::focusWidget(), heading);

    // From Cancel around the tab order twice in each direction: the log
    // passes the focus on to the heading, and the next Tab goes on from the
    // log's place in the order.
    cancel->setFocus();
    const struct {
        Qt::KeyboardModifiers modifiers;
        QWidget* focus;
    } steps[] = {
        {Qt::NoModifier, restore},   {Qt::NoModifier, heading},    {Qt::NoModifier, cancel},
        {Qt::NoModifier, restore},   {Qt::NoModifier, heading},    {Qt::ShiftModifier, restore},
        {Qt::ShiftModifier, cancel}, {Qt::ShiftModifier, heading}, {Qt::ShiftModifier, restore},
        {Qt::ShiftModifier, cancel},
    };
    int step = 0;
    for (const auto& s : steps) {
        PressKey(Qt::Key_Tab, s.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << "step " << step;
        ++step;
    }
}

TEST_F(ListedDialogTest, AfterASuccessTheFocusMovesOnToClose) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    Window().RestoreButton().setFocus();
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(Window().CloseButton().isVisible());
    // The focused button was hidden; the focus is not left in the log.
    EXPECT_EQ(QApplication::focusWidget(), &Window().CloseButton());
}

// Once a restore is done the heading is hidden and cannot take the log's
// focus: a click into the log or Tab in either direction never leaves the
// focus there, after a success as after a failure.
TEST_F(ListedDialogTest, AfterARestoreTheLogStillNeverKeepsTheFocus) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "after a failure" : "after a success");
        ASSERT_NO_FATAL_FAILURE(Open(Songs(3)));
        if (fails) {
            // A file where the player's folder should be: the restore refuses.
            std::filesystem::remove_all(Player() / "iPod_Control");
            Player().Write("iPod_Control", "not a folder");
        }
        Click(Window().RestoreButton());
        ASSERT_EQ(Window().CloseButton().isVisible(), !fails);
        ASSERT_FALSE(Window().Heading().isVisible());
        const auto onAButton = [this] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && focus->isVisible() &&
                   (focus == &Window().CancelButton() || focus == &Window().RestoreButton() ||
                    focus == &Window().CloseButton());
        };
        Click(*Window().Log().viewport());
        EXPECT_TRUE(onAButton());
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            for (int step = 0; step < 4; ++step) {
                PressKey(Qt::Key_Tab, modifiers);
                EXPECT_TRUE(onAButton()) << "step " << step << " shift " << (modifiers != 0);
            }
        }
    }
}

TEST_F(ListedDialogTest, NothingTheUserDoesChangesTheLog) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(3)));
    const std::string listed = Dlg().LogText();
    LogBox& log = Window().Log();

    // Typing after a click into the box goes to the heading.
    Click(*log.viewport());
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Delete);
    // Keys, paste and a drop sent to the box itself change nothing either.
    QTest::keyClicks(&log, "typed");
    QTest::keyClick(&log, Qt::Key_Backspace);
    QTest::keyClick(&log, Qt::Key_V, Qt::ControlModifier);
    QMimeData dropped;
    dropped.setText("dropped");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(log.viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(log.viewport(), &drop);

    EXPECT_EQ(log.Text(), listed);
    EXPECT_EQ(log.toPlainText().toStdString().find("typed"), std::string::npos);
    EXPECT_EQ(log.toPlainText().toStdString().find("dropped"), std::string::npos);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(ListedDialogTest, KeysOnTheHeadingOrAButtonScrollTheLog) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(60)));
    const std::string listed = Dlg().LogText();
    QScrollBar* bar = Window().Log().verticalScrollBar();
    const int page = bar->pageStep();
    ASSERT_GT(bar->maximum(), 2 * page);
    const struct {
        const char* name;
        std::function<void()> focus;
        QWidget* focused;
    } places[] = {
        {"Cancel", [this] { Window().CancelButton().setFocus(); }, &Window().CancelButton()},
        {"Restore", [this] { Window().RestoreButton().setFocus(); }, &Window().RestoreButton()},
        {"heading", [this] { Click(*Window().Log().viewport()); }, &Window().Heading()},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        place.focus();
        ASSERT_EQ(QApplication::focusWidget(), place.focused);
        // Where each key takes the view: to an end, or by a line or about a
        // page (the box pages by its height in pixels, so a page of
        // wrapped or partly shown lines may be a line more or less).
        enum class To { Top, End, LineDown, LineUp, PageDown, PageUp };
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            To to;
        } steps[] = {
            {Qt::Key_Home, Qt::ControlModifier, To::Top},
            {Qt::Key_PageDown, Qt::NoModifier, To::PageDown},
            {Qt::Key_Down, Qt::NoModifier, To::LineDown},
            {Qt::Key_PageDown, Qt::NoModifier, To::PageDown},
            {Qt::Key_Up, Qt::NoModifier, To::LineUp},
            {Qt::Key_PageUp, Qt::NoModifier, To::PageUp},
            {Qt::Key_End, Qt::ControlModifier, To::End},
            {Qt::Key_Up, Qt::NoModifier, To::LineUp},
        };
        int step = 0;
        for (const auto& s : steps) {
            const int before = bar->value();
            PressKey(s.key, s.modifiers);
            const int moved = bar->value() - before;
            switch (s.to) {
            case To::Top:
                EXPECT_EQ(bar->value(), 0) << "step " << step;
                break;
            case To::End:
                EXPECT_EQ(bar->value(), bar->maximum()) << "step " << step;
                break;
            case To::LineDown:
                EXPECT_EQ(moved, 1) << "step " << step;
                break;
            case To::LineUp:
                EXPECT_EQ(moved, -1) << "step " << step;
                break;
            case To::PageDown:
                EXPECT_LE(std::abs(moved - page), 1) << "step " << step << ": " << moved;
                break;
            case To::PageUp:
                EXPECT_LE(std::abs(moved + page), 1) << "step " << step << ": " << moved;
                break;
            }
            EXPECT_EQ(QApplication::focusWidget(), place.focused) << "step " << step;
            ++step;
        }
    }
    EXPECT_EQ(Dlg().LogText(), listed);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(ListedDialogTest, SpaceOnAButtonPressesIt) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    Window().RestoreButton().setFocus();
    PressKey(Qt::Key_Space);
    EXPECT_EQ(Dlg().LogText(), LogOf({"Done. Plugoff player and enjoy listening to your music."}));
    ASSERT_EQ(QApplication::focusWidget(), &Window().CloseButton());
    PressKey(Qt::Key_Space);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(Window().result(), QDialog::Rejected);
}

TEST_F(ListedDialogTest, EnterOnRestorePressesIt) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    Window().RestoreButton().setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Dlg().LogText(), LogOf({"Done. Plugoff player and enjoy listening to your music."}));
}

// Enter held down on Restore: its repeats press nothing, so the Close button
// that takes the focus after the restore does not end the window.
TEST_F(ListedDialogTest, EnterHeldOnRestorePressesItOnce) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    Window().RestoreButton().setFocus();
    PressKey(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &Window().CloseButton());
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString("\r"), true);
        QApplication::sendEvent(&Window().CloseButton(), &again);
    }
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Dlg().LogText(), LogOf({"Done. Plugoff player and enjoy listening to your music."}));
}

} // namespace
