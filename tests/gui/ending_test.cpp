// SPDX-License-Identifier: GPL-3.0-or-later
// How the window ends: as cancel or as OK, and what OK takes from the box.

#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"

#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace {

// One way to end the window, run on a freshly opened one. The act gets the window as an argument
// because the table is built before any window is open.
struct EndCase {
    const char* name;
    int songs; // 0: the listing offers only "Close"
    std::function<void(RestoreWindow&)> act;
    int result;
};

TEST_F(ListedDialogTest, EndsAsCancelOrAsOk) {
    const std::vector<EndCase> cases = {
        {"Escape", 1, [](RestoreWindow&) { PressKey(Qt::Key_Escape); }, QDialog::Rejected},
        {"Cancel clicked", 1, [](RestoreWindow& w) { Click(w.CancelButton()); }, QDialog::Rejected},
        {"Enter on Cancel", 1,
         [](RestoreWindow& w) {
             w.CancelButton().setFocus();
             PressKey(Qt::Key_Return);
         },
         QDialog::Rejected},
        {"the close box", 1, [](RestoreWindow& w) { w.close(); }, QDialog::Rejected},
        {"Close clicked", 0, [](RestoreWindow& w) { Click(w.CloseButton()); }, QDialog::Rejected},
        {"Enter on Close", 0,
         [](RestoreWindow& w) {
             w.CloseButton().setFocus();
             PressKey(Qt::Key_Return);
         },
         QDialog::Rejected},
        {"Enter with no button focused", 1,
         [](RestoreWindow& w) {
             // The log hands its focus to the heading, so Enter reaches the window itself. Without
             // this click the focus would still be on Cancel, and Enter would press that.
             Click(*w.Log().viewport());
             PressKey(Qt::Key_Return);
         },
         QDialog::Accepted},
        {"keypad Enter with no button focused", 1,
         [](RestoreWindow& w) {
             Click(*w.Log().viewport());
             // Qt reports the keypad's Enter as a key code of its own, apart from Key_Return, so
             // it needs its own case.
             PressKey(Qt::Key_Enter, Qt::KeypadModifier);
         },
         QDialog::Accepted},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends its window, so the next one needs a new one.
        ASSERT_NO_FATAL_FAILURE(Open(Songs(c.songs)));
        // A result neither end gives, so that the end must set it.
        Window().setResult(-1);
        c.act(Window());
        // An ended window is hidden but still owned by the fixture, so its result can be read
        // afterwards.
        EXPECT_FALSE(Window().isVisible());
        EXPECT_EQ(Window().result(), c.result);
    }
}

TEST_F(ListedDialogTest, OkLeavesTheListingAsItIs) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    const std::string listed = Dlg().LogText();
    // With an empty listing the comparisons below would also hold for a log that OK had cleared.
    ASSERT_FALSE(listed.empty());
    Click(*Window().Log().viewport());
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Window().result(), QDialog::Accepted);
    EXPECT_EQ(Dlg().LogText(), listed);
    // The dialog's text and the box's are compared separately, as a change could reach just one of
    // them.
    EXPECT_EQ(Window().Log().Text(), listed);
}

} // namespace
