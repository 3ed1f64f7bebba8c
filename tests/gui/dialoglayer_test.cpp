/*
 * Drives a small dialog of four controls through clicks, keys and data exchange, and checks the
 * unit and font conversions without a dialog. TableDialog's message table notes handled messages
 * in calls, while its text and caption travel through UpdateData: false pushes the members into
 * the controls, true pulls them back. The fixture creates the dialog and waits until it is active
 * before a test body runs, since key presses depend on the focus. Line ends differ between the two
 * sides: CR LF in a member is one line break in the box.
 */
#include "platform/dialog/dataexchange.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialogunits.h"
#include "platform/dialog/edit.h"
#include "platform/dialog/editcontrol.h"
#include "platform/dialog/logfont.h"
#include "platform/dialog/staticcontrol.h"
#include "tests/gui/guitest.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kHandled = 100;
constexpr int kUnhandled = 101;
constexpr int kEdit = 102;
constexpr int kText = 103;

// Positions and sizes are in dialog units, so a button of 50 by 14 becomes 75 by 23 pixels at the
// standard base of 6 by 13. The order matters: the first item with a tab stop, kHandled, has the
// focus when the dialog opens.
constexpr DialogItem kItems[] = {
    {kHandled, ControlKind::PushButton, "Handled", 0, 4, 4, 50, 14, ws::kVisible | ws::kTabStop},
    {kUnhandled, ControlKind::PushButton, "Unhandled", 0, 60, 4, 50, 14,
     ws::kVisible | ws::kTabStop},
    {kEdit, ControlKind::Edit, "start", 0, 4, 24, 100, 40,
     ws::kVisible | ws::kTabStop | ws::kMultiline},
    {kText, ControlKind::StaticText, "caption", 0, 4, 70, 100, 8, ws::kVisible},
};
constexpr DialogTemplate kTemplate = {
    1, "layer", "MS Sans Serif", 8, 0, 0, 120, 90, ws::kPopup | ws::kCaption | ws::kVisible, kItems,
};

// A dialog with a message table of its own and two members exchanged.
class TableDialog final : public CDialog {
public:
    TableDialog() : CDialog(kTemplate) {}

    std::vector<std::string> calls;
    // Both starting values differ from the texts in kItems, so a test can tell whether the first
    // push took place.
    std::string text = "start\r\n";
    std::string caption = "first caption";
    CEdit edit;

protected:
    // The same code serves both directions, with pDX carrying which one. kEdit is listed twice:
    // once to tie the control to edit, once to exchange its text.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kEdit, edit);
        DDX_Text(pDX, kEdit, text);
        DDX_Text(pDX, kText, caption);
    }
    const MessageMap* GetMessageMap() const override { return &kMessageMap; }

private:
    void OnHandled() { calls.push_back("clicked"); }
    void OnEditFocus() { calls.push_back("edit focus"); }
    void OnPaint() { calls.push_back("paint"); }

    static const MessageEntry kEntries[];
    static const MessageMap kMessageMap;
};

// kUnhandled is left out on purpose of the tests below, and so is IDOK, which the base table
// answers.
const MessageEntry TableDialog::kEntries[] = {
    OnBnClicked<&TableDialog::OnHandled>(kHandled),
    OnEnSetfocus<&TableDialog::OnEditFocus>(kEdit),
    OnWmPaint<&TableDialog::OnPaint>(),
};
// The first member links to CDialog's own map, where a message without an entry here is looked up
// next. Without that link Enter would not end the dialog.
const MessageMap TableDialog::kMessageMap{&CDialog::kMessageMap, kEntries};

class DialogLayerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeHwnd()));
    }
    // The cast is dereferenced unchecked, so kEdit must exist and be an EditControl.
    EditControl& Box() { return *dynamic_cast<EditControl*>(dlg.GetDlgItem(kEdit)); }

    TableDialog dlg;
};

TEST_F(DialogLayerTest, MessagesReachTheirHandlersAndOthersTheDefaults) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dlg.calls.empty(); })); // the first paint
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"paint"});
    dlg.calls.clear();
    Click(dlg.GetDlgItem(kHandled));
    Click(dlg.GetDlgItem(kUnhandled)); // no entry: nothing happens
    Click(Box().viewport());
    PressKey(Qt::Key_F1); // the help command: no handler here, no help content
    // The whole list is compared, so anything noted for the unhandled button or for F1 would fail,
    // as would a wrong order.
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"clicked", "edit focus"}));
    EXPECT_TRUE(dlg.IsWindowVisible());
    MessageParams params;
    EXPECT_FALSE(dlg.Dispatch(WM_QUERYDRAGICON, 0, 0, params));
    // For a command the notification code comes before the control's id. False means that no table
    // in the chain took the message.
    EXPECT_FALSE(dlg.Dispatch(WM_COMMAND, BN_CLICKED, kUnhandled, params));
}

TEST_F(DialogLayerTest, OkFromTheBaseTablePullsAndEnds) {
    // The focus is on the first tab stop, a push button: Enter clicks it.
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(kHandled));
    PressKey(Qt::Key_Return);
    // Only the last entry is looked at, because calls has not been cleared and the first paint may
    // stand before it.
    EXPECT_EQ(dlg.calls.back(), "clicked");
    EXPECT_TRUE(dlg.IsWindowVisible());
    // With the edit box focused no push button is: Enter is OK.
    Box().setFocus();
    // The text is set in the box alone, so dlg.text can only become "one\r\ntwo" through the pull
    // that OK makes. The single \n counts as a line break here and comes back as CR LF.
    Box().setPlainText("one\ntwo");
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.text, "one\r\ntwo");
    EXPECT_EQ(dlg.caption, "first caption");
}

TEST_F(DialogLayerTest, PushAndPullKeepLineEndsAndStaticTexts) {
    // Initialising pushed the members over the template's texts.
    EXPECT_EQ(Box().Text(), "start\r\n");
    EXPECT_EQ(dynamic_cast<StaticControl*>(dlg.GetDlgItem(kText))->Text(), "first caption");
    // Line ends of each sort must survive the round trip: CR LF at the end or repeated, a lone LF,
    // a lone CR, and no text at all. The last text has a character of two UTF-8 bytes.
    const std::string texts[] = {"a\r\nb\r\n", "", "bare\nline feed\rand return", "\r\n\r\n",
                                 "caf\xC3\xA9\r\n"};
    for (const std::string& text : texts) {
        dlg.text = text;
        dlg.caption = "new caption";
        dlg.UpdateData(false);
        EXPECT_EQ(Box().Text(), text);
        // Both members are spoiled before the pull, so the old values cannot pass for fetched
        // ones.
        dlg.text = "overwritten";
        dlg.caption.clear();
        dlg.UpdateData(true);
        EXPECT_EQ(dlg.text, text);
        EXPECT_EQ(dlg.caption, "new caption");
    }
    // CR LF is a line break; lone CR or LF is none.
    dlg.text = "a\r\nb\nc\rd";
    dlg.UpdateData(false);
    // The two blocks are "a" and the rest, "b\nc\rd", which stays on one line.
    EXPECT_EQ(Box().document()->blockCount(), 2);
}

TEST_F(DialogLayerTest, AGrowingMemberSendsOnlyItsNewEnd) {
    dlg.text = "first\r\n";
    dlg.UpdateData(false);
    // A mark on the first block survives only if the box is not rewritten.
    Box().document()->firstBlock().setUserState(7);
    // The new text begins with all that the box holds, so only "second\r\n" has to be added. A
    // rewritten box would have a new first block, whose user state is -1 and not 7.
    dlg.text += "second\r\n";
    dlg.UpdateData(false);
    EXPECT_EQ(Box().Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(Box().document()->firstBlock().userState(), 7);

    struct Change {
        const char* name;
        std::string text;
    } const changes[] = {
        {"shorter", "first\r\n"},
        {"same length, other text", "FIRST\r\nSECOND\r\n"},
        {"longer, other beginning", "another first\r\nsecond\r\nthird\r\n"},
        {"grown by a CR LF split at the end", "first\r\nsecond\r\n\r"},
    };
    // The changes build on one another: each push starts from the text that the one before left in
    // the box.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        dlg.text = change.text;
        dlg.UpdateData(false);
        EXPECT_EQ(Box().Text(), change.text);
        // A CR without its LF is shown as the symbol U+240D. The last text thus reads "first",
        // "second" and a line with that symbol, while Text() and the pull still give the plain CR.
        EXPECT_EQ(
            Box().toPlainText(),
            QString::fromStdString(change.text).replace("\r\n", "\n").replace("\r", QChar(0x240D)));
        dlg.UpdateData(true);
        EXPECT_EQ(dlg.text, change.text);
    }
}

TEST_F(DialogLayerTest, APullSeesChangesMadeToTheBoxDirectly) {
    dlg.text = "ours\r\n";
    dlg.UpdateData(false);
    // This goes past the dialog, so a remembered copy of the last pushed text would now be stale.
    // The pull has to read the box itself.
    Box().setPlainText("theirs\nnow");
    dlg.UpdateData(true);
    EXPECT_EQ(dlg.text, "theirs\r\nnow");
    // A push after that starts from what the box holds.
    dlg.text += "\r\nmore";
    dlg.UpdateData(false);
    EXPECT_EQ(Box().Text(), "theirs\r\nnow\r\nmore");
}

TEST(DialogUnits, StandardBaseUnitsAndRounding) {
    const DialogBaseUnits standard = BaseUnitsOf("MS Sans Serif", 8);
    EXPECT_EQ(standard.x, 6);
    EXPECT_EQ(standard.y, 13);
    const struct {
        int x, y, cx, cy;
        QRect pixels;
    } cases[] = {
        {0, 0, 300, 205, {0, 0, 450, 333}}, // 333.1 rounds down
        {72, 4, 224, 8, {108, 7, 336, 13}}, // 6.5 rounds up
        {4, 188, 41, 10, {6, 306, 62, 16}}, // 305.5 and 61.5 round up
        {1, 1, 1, 1, {2, 2, 2, 2}},         // 1.5 and 1.625
    };
    for (const auto& c : cases) {
        // Across, units are multiplied by 6/4, and down by 13/8, each rounded to the nearest pixel
        // with halves going up. The size is scaled by itself and not taken from rounded edges: a
        // width of 1 at x = 1 gives 2, where the edges 2 and 3 would give 1.
        EXPECT_EQ(MapDialogRect(standard, c.x, c.y, c.cx, c.cy), c.pixels);
    }
    // Another font is measured: its character height is its line height.
    const DialogBaseUnits measured = BaseUnitsOf("DejaVu Sans", 10);
    EXPECT_EQ(measured.y, QFontMetrics(DialogFont("DejaVu Sans", 10)).height());
    EXPECT_GT(measured.x, 0);
}

TEST(LogFontMapping, CellHeightsEmHeightsAndWeights) {
    const struct {
        int height;
        int weight;
        int cellHeight; // 0: not checked
        int pixelSize;  // 0: not checked
        int qtWeight;
    } cases[] = {
        {14, FW_NORMAL, 14, 12, QFont::Normal}, // a cell of 14 is Liberation Sans at 12
        {16, FW_BOLD, 16, 14, QFont::Bold},
        {-11, FW_NORMAL, 0, 11, QFont::Normal}, // negative: the em itself
        {20, 0, 20, 0, QFont::Normal},          // weight 0 is normal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        LOGFONT logFont;
        SetFaceName(logFont, "Arial");
        // The sign chooses the meaning: 14 asks for a cell of 14, which leaves 12 pixels for the
        // em, while -11 asks for an em of 11 pixels.
        logFont.lfHeight = c.height;
        logFont.lfWeight = c.weight;
        const QFont font = FontFromLogFont(logFont);
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
        if (c.cellHeight != 0) {
            EXPECT_EQ(QFontMetrics(font).height(), c.cellHeight);
        }
        if (c.pixelSize != 0) {
            EXPECT_EQ(font.pixelSize(), c.pixelSize);
        }
        EXPECT_EQ(font.weight(), c.qtWeight);
    }
}

TEST(LogFontMapping, FaceNamesAreCutToTheField) {
    LOGFONT logFont;
    SetFaceName(logFont, "A face name much longer than thirty-one bytes");
    // The field has room for 31 bytes and the closing zero. The expected text is exactly 31 long,
    // and building the string from the array relies on that zero.
    EXPECT_EQ(std::string(logFont.lfFaceName), "A face name much longer than th");
}

} // namespace
