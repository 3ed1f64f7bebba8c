// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and the focus: where the focus starts, where Tab takes it, the log
// passing its focus on, and that nothing the user does changes the log.

#include "app/qt/colorlabel.h"
#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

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

TEST_F(ListedDialogTest, EnterOnRestorePressesIt) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    Window().RestoreButton().setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Dlg().LogText(), LogOf({"Done. Plugoff player and enjoy listening to your music."}));
}

} // namespace
