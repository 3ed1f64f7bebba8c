// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/logbox.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// An edit box shown in a window of its own, as wide as the log box.
class LogBoxTest : public testing::Test {
protected:
    void SetUp() override {
        box.resize(336, 182);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    LogBox box{nullptr};
};

TEST_F(LogBoxTest, AppendingGivesWhatSettingTheWholeTextGives) {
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
        LogBox reference(nullptr);
        reference.SetText(whole);
        EXPECT_EQ(box.Text(), whole);
        EXPECT_EQ(box.toPlainText(), reference.toPlainText()) << whole;
        EXPECT_EQ(box.document()->blockCount(), reference.document()->blockCount()) << whole;
    }
}

TEST_F(LogBoxTest, CountsDisplayLinesAgainWhenTheScrollBarNarrowsTheBox) {
    // Short lines first, so that the line that matters lies below the part
    // of the box on the screen, where the toolkit lays nothing out by itself.
    std::string padding;
    for (int i = 0; i < 30; ++i) {
        padding += "short\r\n";
    }
    const int shortLines = 30;
    // The longest run of letters that still fits on one line of the full width
    // (far fewer than a thousand in a box this wide).
    std::string line = "x";
    box.SetText(padding + line + "\r\n");
    while (box.DisplayLineCount() == shortLines + 2 && line.size() < 1000) {
        line += "x";
        box.SetText(padding + line + "\r\n");
    }
    ASSERT_LT(line.size(), 1000u) << "the line never wrapped";
    line.pop_back();
    box.SetText(padding + line + "\r\n");
    ASSERT_EQ(box.DisplayLineCount(), shortLines + 2); // the line and the empty one after it

    box.ShowVerticalScrollBar(true);
    ASSERT_TRUE(box.verticalScrollBar()->isVisible());
    EXPECT_EQ(box.DisplayLineCount(), shortLines + 3); // the line wraps now
    box.ShowVerticalScrollBar(false);
    EXPECT_EQ(box.DisplayLineCount(), shortLines + 2);
}

TEST_F(LogBoxTest, CountsOnlyWhatWasAppendedYetStaysExact) {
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
        box.ScrollToEnd();
        LogBox reference(nullptr);
        reference.ShowVerticalScrollBar(i > kBarAfter);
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

// Lines of which every fourth wraps, as appended by the window.
std::string MixedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i % 4 == 3 ? std::string(90, 'w') + " " + std::string(90, 'v') : "short ") +
                std::to_string(i) + "\r\n";
    }
    return text;
}

// The display lines of a text in a box of this one's size, all laid out.
int ExactLines(const LogBox& like, const std::string& text) {
    LogBox reference(nullptr);
    reference.ShowVerticalScrollBar(like.VerticalScrollBarShown());
    reference.resize(like.size());
    reference.show();
    if (!QTest::qWaitForWindowExposed(&reference)) {
        return -1;
    }
    reference.SetText(text);
    return reference.DisplayLineCount();
}

// The last line lies at the bottom of the view.
bool ShowsTheEnd(const LogBox& box) {
    const QPoint bottom(4, box.viewport()->height() - 4);
    return box.cursorForPosition(bottom).blockNumber() == box.document()->blockCount() - 1;
}

[[nodiscard]] bool WaitForTheCount(const LogBox& box) {
    return QTest::qWaitFor([&box] { return !box.CountPending(); }, 30000);
}

// In batches, as the window takes a listing, never counted on request, and
// scrolled to the end.
void ListAsTheWindowDoes(LogBox& box, const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at += 4096) {
        box.AppendText(std::string_view(text).substr(at, 4096));
    }
    box.ScrollToEnd();
}

// A turn of the mouse wheel over the box, towards its top.
void WheelUp(LogBox& box) {
    const QPointF at(box.viewport()->width() / 2.0, box.viewport()->height() / 2.0);
    QWheelEvent wheel(at, box.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.viewport(), &wheel);
}

TEST_F(LogBoxTest, ABoxOnlyLookedAtCountsNothingOnItsOwn) {
    box.ShowVerticalScrollBar(true);
    const std::string text = MixedLines(600);
    ListAsTheWindowDoes(box, text);
    ASSERT_TRUE(ShowsTheEnd(box));
    // Long enough for any count the box started by itself to be done.
    QTest::qWait(500);
    EXPECT_TRUE(box.CountPending());
    // Only the lines the toolkit showed were laid out: the rest count once.
    int laidOut = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        laidOut += block.layout()->lineCount() > 0 ? 1 : 0;
    }
    EXPECT_LT(laidOut, 100);
    EXPECT_LT(box.document()->lineCount(), ExactLines(box, text));
    EXPECT_TRUE(ShowsTheEnd(box));
}

TEST_F(LogBoxTest, OnceScrolledTheScrollBarSpansEveryDisplayLine) {
    box.ShowVerticalScrollBar(true);
    const std::string text = MixedLines(600);
    ListAsTheWindowDoes(box, text);
    QTest::qWait(100);
    ASSERT_TRUE(box.CountPending());
    // The user turns the wheel: the count begins.
    QScrollBar* bar = box.verticalScrollBar();
    WheelUp(box);
    ASSERT_LT(bar->value(), bar->maximum()) << "the wheel did not scroll the box";
    ASSERT_TRUE(WaitForTheCount(box));
    const int exact = ExactLines(box, text);
    ASSERT_GT(exact, 600 + 150); // the long lines wrap
    EXPECT_EQ(box.document()->lineCount(), exact);
    // The bar's range and page are in display lines.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), exact);
    EXPECT_EQ(box.Text(), text);
}

TEST_F(LogBoxTest, TheCountKeepsTheLinesInViewWhereTheyAre) {
    box.ShowVerticalScrollBar(true);
    const std::string text = MixedLines(1500);
    box.SetText(text);
    QScrollBar* bar = box.verticalScrollBar();
    ASSERT_TRUE(box.CountPending());
    // The user drags the thumb to the middle; the count begins.
    bar->setSliderPosition(bar->maximum() / 2);
    const int inView = box.cursorForPosition(QPoint(4, 4)).blockNumber();
    ASSERT_GT(inView, 100);
    ASSERT_TRUE(WaitForTheCount(box));
    EXPECT_EQ(box.cursorForPosition(QPoint(4, 4)).blockNumber(), inView);
    EXPECT_EQ(bar->maximum() + bar->pageStep(), ExactLines(box, text));
}

TEST_F(LogBoxTest, TextChangedThroughTheToolkitIsCountedToo) {
    box.ShowVerticalScrollBar(true);
    const std::string text = MixedLines(200);
    box.setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
    QScrollBar* bar = box.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_TRUE(WaitForTheCount(box));
    EXPECT_EQ(bar->maximum() + bar->pageStep(), ExactLines(box, text));
}

TEST_F(LogBoxTest, TextReadsBackWhatTheBoxShows) {
    box.SetText("one\r\n");
    box.AppendText("two\r\n");
    box.AppendText(""); // nothing changes
    EXPECT_EQ(box.Text(), "one\r\ntwo\r\n");
    // A lone CR or LF shows as its symbol and reads back as itself.
    box.SetText("cr\rlf\n.mp3\r\n");
    EXPECT_EQ(box.toPlainText(), QString::fromUtf8("cr\u240Dlf\u240A.mp3\n"));
    EXPECT_EQ(box.Text(), "cr\rlf\n.mp3\r\n");
    box.setPlainText("theirs\nnow");
    EXPECT_EQ(box.Text(), "theirs\r\nnow");
}

TEST_F(LogBoxTest, ScrollToEndLeavesTheCaretAtTheEndWithNothingSelected) {
    box.SetText("caf\xC3\xA9\r\nend");
    box.selectAll();
    box.ScrollToEnd();
    EXPECT_EQ(box.textCursor().position(), 8);
    EXPECT_FALSE(box.textCursor().hasSelection());
}

} // namespace
