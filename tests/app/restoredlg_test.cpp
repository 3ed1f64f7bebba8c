// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's behaviour on a recording view: no toolkit, no display.

#include "app/restoredlg.h"
#include "scan/deviceroot.h"
#include "tests/app/recordingview.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const std::string kFailed = "Action failed. :( ";
const std::string kProgress = "...in progress. Please, wait...";

std::string LogOf(const std::vector<std::string>& lines) {
    std::string log;
    for (const std::string& line : lines) {
        log += line + "\r\n";
    }
    return log;
}

struct Visible {
    bool cancel, restore, close, info;
    bool operator==(const Visible&) const = default;
};

void PrintTo(const Visible& v, std::ostream* out) {
    *out << "{cancel " << v.cancel << ", restore " << v.restore << ", close " << v.close
         << ", info " << v.info << "}";
}

Visible VisibleIn(const RecordingView& view) {
    return {view.Shown(DialogControl::Cancel), view.Shown(DialogControl::Restore),
            view.Shown(DialogControl::Close), view.Shown(DialogControl::Info)};
}

const Visible kBeforeChoice{true, true, false, true};
const Visible kOnlyClose{false, false, true, true};
const Visible kAfterSuccess{false, false, true, false};
const Visible kAfterFailure{true, true, false, false};

// A dialog on a player folder, initialised as its window does it.
class DialogTest : public testing::Test {
protected:
    void SetUp() override { dlg.OnInitDialog(); }
    // The calls the dialog made since the last look.
    std::vector<std::string> NewCalls() {
        std::vector<std::string> calls(view.calls.begin() + static_cast<long>(seen),
                                       view.calls.end());
        seen = view.calls.size();
        return calls;
    }

    ScratchDir player;
    RecordingView view;
    CRestoreDlg dlg{view, FindDeviceRoot(player.Path())};
    std::size_t seen = 0;
};

TEST_F(DialogTest, InitPushesTheEmptyLogAndHidesClose) {
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"set ", "hide Close"}));
    EXPECT_EQ(VisibleIn(view), kBeforeChoice);
    EXPECT_TRUE(dlg.FirstPaintPending());
    EXPECT_EQ(dlg.LogText(), "");
}

TEST_F(DialogTest, FirstPaintListsOnceAndOnlyOnce) {
    player.Write("b.mp3");
    player.Write("A.mp3");
    NewCalls();
    dlg.OnPaint();
    const std::string listed = LogOf({player / "A.mp3", player / "b.mp3"});
    EXPECT_FALSE(dlg.FirstPaintPending());
    EXPECT_EQ(dlg.LogText(), listed);
    EXPECT_EQ(view.LogText(), listed);
    // Each line is appended, never the whole text again, and scrolled to.
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"append " + player / "A.mp3" + "\r\n",
                                                     "scroll to end",
                                                     "append " + player / "b.mp3" + "\r\n",
                                                     "scroll to end"}));
    EXPECT_EQ(VisibleIn(view), kBeforeChoice);

    player.Write("added later.mp3");
    dlg.OnPaint();
    EXPECT_EQ(dlg.LogText(), listed);
    EXPECT_TRUE(NewCalls().empty());
}

TEST_F(DialogTest, AFirstListingThatFindsNothingOffersOnlyClose) {
    player.Write("notes.txt");
    NewCalls();
    dlg.OnPaint();
    EXPECT_EQ(dlg.LogText(), LogOf({"no mp3 files found :("}));
    const std::vector<std::string> calls = NewCalls();
    ASSERT_GE(calls.size(), 3u);
    // In this order, after the scanner's lines.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"show Close", "hide Cancel", "hide Restore"}));
    EXPECT_EQ(VisibleIn(view), kOnlyClose);
}

TEST(Dialog, TheSystemRootIsRefused) {
    RecordingView view;
    CRestoreDlg dlg(view, FindDeviceRoot(SystemTopFolder()));
    dlg.OnInitDialog();
    dlg.OnPaint();
    EXPECT_EQ(dlg.LogText(),
              LogOf({"Plumdeck must run from the iPod device!", "..no mp3 files found :("}));
    EXPECT_EQ(VisibleIn(view), kOnlyClose);
}

TEST_F(DialogTest, TheScrollBarComesPastFourteenDisplayLines) {
    const struct {
        int lines;
        bool bar;
    } cases[] = {{13, false}, {14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        RecordingView fresh;
        CRestoreDlg other(fresh, FindDeviceRoot(player.Path()));
        other.OnInitDialog();
        for (int i = 0; i < c.lines; ++i) {
            other.AppendLine("line " + std::to_string(i));
        }
        // 13 lines and the empty one after the last are 14.
        EXPECT_EQ(fresh.LogDisplayLineCount(), c.lines + 1);
        EXPECT_EQ(fresh.scrollBar, c.bar);
    }
    // The count is the box's: a line it wraps counts twice.
    view.displayLines = [](const std::string& log) {
        return static_cast<int>(log.size() / 10) + 1;
    };
    dlg.AppendLine(std::string(150, 'x')); // 16 display lines in one
    EXPECT_TRUE(view.scrollBar);
}

TEST_F(DialogTest, AppendingPullsWhatTheBoxHoldsFirst) {
    dlg.AppendLine("one");
    view.ChangeLogBehindTheDialog("theirs\r\n");
    dlg.AppendLine("two");
    EXPECT_EQ(dlg.LogText(), "theirs\r\ntwo\r\n");
    EXPECT_EQ(view.LogText(), "theirs\r\ntwo\r\n");
}

TEST_F(DialogTest, TheLogGivesItsFocusToTheHeading) {
    dlg.OnSetfocusLog();
    EXPECT_EQ(view.focus, DialogControl::Info);
}

TEST_F(DialogTest, OkPullsTheBoxAndEndsAsOk) {
    dlg.AppendLine("listed");
    view.ChangeLogBehindTheDialog("first\r\nsecond");
    dlg.OnOK();
    EXPECT_EQ(view.result, DialogResult::Ok);
    EXPECT_EQ(dlg.LogText(), "first\r\nsecond");
}

TEST_F(DialogTest, CancelAndCloseEndAsCancel) {
    dlg.OnCancel();
    EXPECT_EQ(view.result, DialogResult::Cancel);
    RecordingView other;
    CRestoreDlg closing(other, FindDeviceRoot(player.Path()));
    closing.OnClose();
    EXPECT_EQ(other.result, DialogResult::Cancel);
}

TEST_F(DialogTest, RestoreSucceedsOnTheListedPlayer) {
    player.Write("Music/one.mp3");
    player.Write("two.mp3");
    dlg.OnPaint();
    for (int i = 0; i < 20; ++i) {
        dlg.AppendLine("padding");
    }
    ASSERT_TRUE(view.scrollBar);
    NewCalls();
    dlg.OnRestore();
    const std::vector<std::string> calls = NewCalls();
    ASSERT_FALSE(calls.empty());
    // The progress line replaces the list, without an append.
    EXPECT_EQ(calls.front(), "set " + kProgress + "\r\n");
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(view.LogText(), dlg.LogText());
    EXPECT_EQ(VisibleIn(view), kAfterSuccess);
    EXPECT_TRUE(view.scrollBar); // never hidden again
    EXPECT_EQ(std::filesystem::file_size(player / "iPod_Control/iTunes/iTunesSD"),
              18u + 2 * 558u);
}

TEST_F(DialogTest, AFailedRestoreMayBeTriedAgain) {
    player.Write("song.mp3");
    dlg.OnPaint();
    std::filesystem::remove(player / "song.mp3");
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({kFailed}));
    EXPECT_EQ(VisibleIn(view), kAfterFailure);

    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({kFailed}));
    EXPECT_EQ(VisibleIn(view), kAfterFailure);

    player.Write("song.mp3");
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(VisibleIn(view), kAfterSuccess);
}

} // namespace
