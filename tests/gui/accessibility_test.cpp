// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns of the window: a name and a fitting role
// for every control.

#include "app/qt/colorlabel.h"
#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

namespace {

TEST_F(ListedDialogTest, EveryControlHasANameAndAFittingRole) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    const struct {
        const char* what;
        QWidget& widget;
        QAccessible::Role role;
        QString name;
    } controls[] = {
        {"Cancel", Window().CancelButton(), QAccessible::PushButton, "Cancel"},
        {"Restore", Window().RestoreButton(), QAccessible::PushButton,
         "Restore and update database"},
        {"Close", Window().CloseButton(), QAccessible::PushButton, "Close"},
        {"log", Window().Log(), QAccessible::EditableText, "Files found on the iPod"},
        {"heading", Window().Heading(), QAccessible::Heading, "Files found on the iPod:"},
        {"credit", Window().Credit(), QAccessible::StaticText,
         "Plumdeck puts your songs back on the iPod shuffle. No iTunes needed."},
        {"warning", Window().Warning(), QAccessible::StaticText, "Warning"},
        {"picture", Window().Picture(), QAccessible::Graphic, "iPod shuffle"},
        {"window", Window(), QAccessible::Dialog, "Plumdeck 1.0 beta"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&c.widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    }

    // The log is text to read, not to type into.
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(&Window().Log());
    EXPECT_TRUE(log->state().readOnly);
    EXPECT_NE(log->textInterface(), nullptr);
    // The picture says what it shows.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&Window().Picture());
    EXPECT_TRUE(picture->text(QAccessible::Description).contains("iPod shuffle"));
    // The heading that takes the log's focus says so.
    Click(*Window().Log().viewport());
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(&Window().Heading());
    EXPECT_TRUE(heading->state().focused);
}

} // namespace
