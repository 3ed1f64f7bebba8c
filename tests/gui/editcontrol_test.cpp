#include "platform/dialog/editcontrol.h"

#include "platform/dialog/dialogtemplate.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An edit box shown in a window of its own, as wide as the log box.
class EditControlTest : public testing::Test {
protected:
    void SetUp() override {
        box.resize(336, 182);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    EditControl box{nullptr, ws::kMultiline};
};

TEST_F(EditControlTest, AppendingGivesWhatSettingTheWholeTextGives) {
    const std::vector<std::vector<std::string>> pieces = {
        {"one\r\n", "two\r\n", "three\r\n"},
        {"split\r", "\nbreak"}, // a CR LF across two appends is one break
        {"lone\r", "return"},
        {"", "after nothing\r\n", ""},
        {"caf\xC3\xA9\r\n", "\xE2\x99\xAA note\r\n"},
    };
    for (const std::vector<std::string>& parts : pieces) {
        std::string whole;
        box.SetText("");
        for (const std::string& part : parts) {
            box.AppendText(part);
            whole += part;
        }
        EditControl reference(nullptr, ws::kMultiline);
        reference.SetText(whole);
        EXPECT_EQ(box.Text(), whole);
        EXPECT_EQ(box.toPlainText(), reference.toPlainText()) << whole;
        EXPECT_EQ(box.document()->blockCount(), reference.document()->blockCount()) << whole;
    }
}

TEST_F(EditControlTest, CountsDisplayLinesAgainWhenTheScrollBarNarrowsTheBox) {
    // Short lines first, so that the line that matters lies below the part
    // of the box on the screen, where the toolkit lays nothing out by itself.
    std::string padding;
    for (int i = 0; i < 30; ++i) {
        padding += "short\r\n";
    }
    const int shortLines = 30;
    // The longest run of letters that still fits on one line of the full width.
    std::string line = "x";
    box.SetText(padding + line + "\r\n");
    while (box.DisplayLineCount() == shortLines + 2) {
        line += "x";
        box.SetText(padding + line + "\r\n");
    }
    line.pop_back();
    box.SetText(padding + line + "\r\n");
    ASSERT_EQ(box.DisplayLineCount(), shortLines + 2); // the line and the empty one after it

    box.ShowVerticalScrollBar(true);
    ASSERT_TRUE(box.verticalScrollBar()->isVisible());
    EXPECT_EQ(box.DisplayLineCount(), shortLines + 3); // the line wraps now
    box.ShowVerticalScrollBar(false);
    EXPECT_EQ(box.DisplayLineCount(), shortLines + 2);
}

TEST_F(EditControlTest, CountsOnlyWhatWasAppendedYetStaysExact) {
    // Lines appended and scrolled to as the log does; some wrap. Midway the
    // scroll bar appears and narrows the box, so every line wraps anew, also
    // those scrolled off the top, which the toolkit leaves uncounted.
    constexpr int kBarAfter = 25;
    std::string text;
    for (int i = 0; i < 40; ++i) {
        const std::string line =
            (i % 4 == 3 ? std::string(70, 'w') : "short ") + std::to_string(i) + "\r\n";
        box.AppendText(line);
        text += line;
        box.SetSelection(text.size(), text.size());
        box.ScrollCaret();
        EditControl reference(nullptr, ws::kMultiline | (i > kBarAfter ? ws::kVScroll : 0));
        reference.resize(box.size());
        reference.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
        reference.SetText(text);
        ASSERT_EQ(box.DisplayLineCount(), reference.DisplayLineCount()) << i;
        if (i == kBarAfter) {
            box.ShowVerticalScrollBar(true);
        }
    }
}

TEST_F(EditControlTest, SelectionByByteOffsets) {
    box.SetText("caf\xC3\xA9\r\nend");
    const struct {
        std::size_t offset;
        int position;
    } cases[] = {
        {0, 0},  {5, 4}, // after the two-byte letter
        {7, 5},          // after CR LF, one break
        {10, 8},         // the end
        {99, 8},         // past the end
    };
    for (const auto& c : cases) {
        box.SetSelection(c.offset, c.offset);
        EXPECT_EQ(box.textCursor().position(), c.position) << c.offset;
    }
    box.SetSelection(0, 5);
    EXPECT_EQ(box.textCursor().selectedText(), QString::fromUtf8("caf\xC3\xA9"));
}

} // namespace
