// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's behaviour on a recording view: no toolkit, no display.

#include "app/restoredlg.h"
#include "scan/deviceroot.h"
#include "tests/app/recordingview.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <chrono>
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

    ScratchDir player{ScratchDir::Layout::Player};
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
    // The scanner's lines go out together, never the whole text again, and
    // are scrolled to.
    EXPECT_EQ(NewCalls(), (std::vector<std::string>{"append " + listed, "scroll to end"}));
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

// Refused at listing time like the system's root: the lines say why, and
// only Close is offered, so no restore can be started.
TEST_F(DialogTest, AnotherIpodOrAFolderThatIsNoPlayerOffersOnlyClose) {
    player.Write("song.mp3");
    player.Write("iPod_Control/Device/SysInfo", "ModelNumStr: xA350\n");
    dlg.OnPaint();
    EXPECT_EQ(dlg.LogText(),
              LogOf({"This iPod is not a 1st or 2nd generation iPod shuffle (model "
                     "xA350): nothing was changed.",
                     "Plumdeck must run from the iPod device!", "..no mp3 files found :("}));
    EXPECT_EQ(VisibleIn(view), kOnlyClose);

    RecordingView other;
    CRestoreDlg music(other, FindDeviceRoot(player / "iPod_Control"));
    music.OnInitDialog();
    music.OnPaint();
    EXPECT_EQ(music.LogText(),
              LogOf({player / "iPod_Control" +
                         " is not the top folder of a player: name the folder that holds "
                         "iPod_Control.",
                     "Plumdeck must run from the iPod device!", "..no mp3 files found :("}));
    EXPECT_EQ(VisibleIn(other), kOnlyClose);
}

// A crafted name is one line of the log, its control characters shown as
// escapes; a name without them shows as it is. DEL and the C1 controls may
// stand in a name on either system; Windows refuses the C0 controls (tab,
// line feed, Escape) in names, so only Linux can have those on a player.
TEST_F(DialogTest, ControlCharactersInNamesShowAsEscapes) {
    player.Write("csi\xC2\x9B.mp3");
    player.Write("del\x7F.mp3");
    player.Write("plain caf\xC3\xA9.mp3");
    std::vector<std::string> shown = {player / "csi\\u009b.mp3", player / "del\\x7f.mp3",
                                      player / "plain caf\xC3\xA9.mp3"};
#ifndef _WIN32
    player.Write("two\nlines.mp3");
    player.Write("esc\x1b[2J.mp3");
    player.Write("tab\t.mp3");
    shown.insert(shown.begin() + 2, player / "esc\\x1b[2J.mp3");
    shown.push_back(player / "tab\\t.mp3");
    shown.push_back(player / "two\\nlines.mp3");
#endif
    dlg.OnPaint();
    const std::string listed = LogOf(shown);
    EXPECT_EQ(dlg.LogText(), listed);
    EXPECT_EQ(view.LogText(), listed);
    dlg.AppendLine("bell\x07 cr\r csi\xC2\x9B");
    EXPECT_EQ(view.LogText(), listed + "bell\\x07 cr\\r csi\\u009b\r\n");
}

TEST(Dialog, AllFormatsListsEveryKindOfSong) {
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    for (const char* file : {"b.m4a", "a.mp3", "c.M4B", "d.aa", "e.wav", "f.m4p", "g.ogg"}) {
        player.Write(file);
    }
    RecordingView view;
    CRestoreDlg dlg(view, FindDeviceRoot(player.Path()), SongFormats::All);
    dlg.OnInitDialog();
    dlg.OnPaint();
    EXPECT_EQ(dlg.LogText(), LogOf({player / "a.mp3", player / "b.m4a", player / "c.M4B",
                                    player / "d.aa", player / "e.wav", player / "f.m4p"}));
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesSD").size(), 18u + 6u * 558u);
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

TEST_F(DialogTest, PastFourteenLineBreaksTheBoxIsNotAskedToCount) {
    for (int i = 0; i < 40; ++i) {
        dlg.AppendLine("line " + std::to_string(i));
    }
    EXPECT_TRUE(view.scrollBar);
    // 13 lines and the empty one after them may fit; from the 14th on, the
    // line breaks alone say that they do not.
    EXPECT_EQ(view.displayLineQueries, 13);
}

// What a long listing hands its view: the calls in order, split at each
// paint of the box.
struct ListingCalls {
    std::vector<std::vector<std::string>> betweenPaints;
    std::string log;
};

ListingCalls ListLongPlayer(int songs, std::chrono::milliseconds tick) {
    ScratchDir player{ScratchDir::Layout::Player};
    for (int i = 0; i < songs; ++i) {
        player.Write("song " + std::to_string(10000 + i) + ".mp3");
    }
    RecordingView view;
    // A clock that moves on by tick each time it is read.
    auto now = std::chrono::steady_clock::time_point();
    CRestoreDlg dlg(view, FindDeviceRoot(player.Path()), SongFormats::Mp3Only,
                    [&now, tick] { return now += tick; });
    dlg.OnInitDialog();
    view.calls.clear();
    dlg.OnPaint();
    EXPECT_EQ(view.LogText(), dlg.LogText());
    ListingCalls seen{{{}}, dlg.LogText()};
    for (const std::string& call : view.calls) {
        if (call == "repaint log") {
            seen.betweenPaints.emplace_back();
        } else {
            seen.betweenPaints.back().push_back(call);
        }
    }
    return seen;
}

std::size_t LinesIn(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

TEST(Dialog, ALongListingGoesOutInBatchesAndIsPaintedAsItGrows) {
    constexpr int kSongs = 2100;
    const struct {
        const char* name;
        std::chrono::milliseconds tick; // clock time per line found
        std::size_t paints;
        std::size_t appends;
    } cases[] = {
        // Found at once: batches of at most 2048 lines, painted when done.
        {"no time passes", std::chrono::milliseconds(0), 0, 2},
        // A line every 10 ms: the box is painted every 40 ms, with 4 lines more.
        {"10 ms a line", std::chrono::milliseconds(10), kSongs / 4, kSongs / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ListingCalls seen = ListLongPlayer(kSongs, c.tick);
        ASSERT_EQ(LinesIn(seen.log), static_cast<std::size_t>(kSongs));
        EXPECT_EQ(seen.betweenPaints.size(), c.paints + 1);
        std::string appended;
        std::size_t appends = 0;
        for (std::size_t i = 0; i < seen.betweenPaints.size(); ++i) {
            const std::vector<std::string>& calls = seen.betweenPaints[i];
            for (const std::string& call : calls) {
                if (call.rfind("append ", 0) == 0) {
                    const std::string text = call.substr(7);
                    EXPECT_LE(LinesIn(text), 2048u);
                    EXPECT_TRUE(text.ends_with("\r\n"));
                    appended += text;
                    ++appends;
                }
            }
            // Each paint shows every line found so far, scrolled to.
            if (i + 1 < seen.betweenPaints.size()) {
                ASSERT_FALSE(calls.empty()) << i;
                EXPECT_EQ(calls.back(), "scroll to end") << i;
                EXPECT_EQ(LinesIn(appended), 4 * (i + 1)) << i;
            }
        }
        EXPECT_EQ(appended, seen.log);
        EXPECT_EQ(appends, c.appends);
    }
}

TEST_F(DialogTest, TheLogGivesItsFocusToTheHeading) {
    dlg.OnSetfocusLog();
    EXPECT_EQ(view.focus, DialogControl::Info);
}

TEST_F(DialogTest, OkEndsAsOkAndLeavesTheLogAsItIs) {
    dlg.AppendLine("listed");
    const std::vector<std::string> before = view.calls;
    dlg.OnOK();
    EXPECT_EQ(view.result, DialogResult::Ok);
    EXPECT_EQ(dlg.LogText(), "listed\r\n");
    EXPECT_EQ(view.LogText(), "listed\r\n");
    // The end is the one thing OK asks of the window.
    std::vector<std::string> expected = before;
    expected.push_back("end ok");
    EXPECT_EQ(view.calls, expected);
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
    EXPECT_EQ(std::filesystem::file_size(player / "iPod_Control/iTunes/iTunesSD"), 18u + 2 * 558u);
}

TEST(Dialog, ARestoreOnAPlayerThatLeftItsDriveRefusesAndSaysWhy) {
    ScratchDir player{ScratchDir::Layout::Player};
    player.Write("song.mp3");
    RecordingView view;
    // Found on a drive it no longer lies on: pulled out, and its name now
    // leads to the folder it was mounted on.
    DeviceRoot found = FindDeviceRoot(player.Path());
    found.drive = player / "the drive it was on";
    CRestoreDlg dlg(view, found);
    dlg.OnInitDialog();
    dlg.OnPaint();
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({"The player was removed during the search.", kFailed}));
    EXPECT_EQ(VisibleIn(view), kAfterFailure);
    EXPECT_FALSE(std::filesystem::exists(player / "iPod_Control/iTunes"));
}

TEST_F(DialogTest, AFailedRestoreMayBeTriedAgain) {
    player.Write("song.mp3");
    dlg.OnPaint();
    std::filesystem::remove(player / "song.mp3");
    // The reason stays above the result line; a second press replaces both.
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({"no mp3 files found", kFailed}));
    EXPECT_EQ(VisibleIn(view), kAfterFailure);

    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({"no mp3 files found", kFailed}));
    EXPECT_EQ(VisibleIn(view), kAfterFailure);

    player.Write("song.mp3");
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(VisibleIn(view), kAfterSuccess);
}

} // namespace
