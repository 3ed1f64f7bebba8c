// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"
#include "tests/support/scratchdir.h"

#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Presses Restore on a player that has been listed and checks what the user is left with after a
// success, a failure or a second press. The tests open a player holding named songs, may change
// its files once the listing is done, then click. The log is compared as a whole text, so a line
// left over from the listing or the progress fails the test just as a missing one does. The
// success tests at the top also measure the song list written to the player.
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const std::string kFailed = "Action failed. :( ";
const std::string kSd = "iPod_Control/iTunes/iTunesSD";

const Shown kAfterSuccess{false, false, true, false};
const Shown kAfterFailure{true, true, false, false};

// The song list is a header plus one fixed-size entry for each song: two songs give 18 + 2 x 558 =
// 1134 bytes.
constexpr std::size_t kSdHeader = 18;
constexpr std::size_t kSdEntry = 558;

// The call replaces the whole mode, leaving 0444 whatever it was before. The file must already
// exist, or permissions() throws.
void MakeReadOnly(const std::string& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
}

using RestoreCommand = ListedDialogTest;

TEST_F(RestoreCommand, SuccessLeavesOnlyTheResultLineAndClose) {
    // A fatal failure inside Open returns from Open alone; the macro ends the test too, so no
    // click reaches a window that was not set up.
    ASSERT_NO_FATAL_FAILURE(Open({"Music/one.mp3", "two.mp3"}));
    Click(Window().RestoreButton());
    EXPECT_EQ(Dlg().LogText(), LogOf({kDone}));
    EXPECT_EQ(Window().Log().Text(), Dlg().LogText());
    EXPECT_EQ(ShownControls(Window()), kAfterSuccess);
    EXPECT_EQ(ReadFileBytes(Player() / kSd).size(), kSdHeader + 2 * kSdEntry);
}

// A song whose name the player cannot hold is left out: a success that says
// only "Done." would hide that, so its line stays above the result line. The
// listing before showed the song like any other.
TEST_F(RestoreCommand, SuccessKeepsTheLinesOfTheSongsItLeftOut) {
    // The folder is 200 characters, the slash 1, the name 60 and ".mp3" 4, which makes 265; the
    // slash put before it in the message brings the count to 266, five over the limit.
    const std::string longSong = std::string(200, 'd') + "/" + std::string(60, 'l') + ".mp3";
    ASSERT_NO_FATAL_FAILURE(Open({"a.mp3", longSong}));
    ASSERT_EQ(Dlg().LogText(), LogOf({Player() / longSong, Player() / "a.mp3"}));
    Click(Window().RestoreButton());
    const std::string leftOut =
        "Name too long for the player (266 characters, at most 261), left out: /" + longSong;
    EXPECT_EQ(Dlg().LogText(), LogOf({leftOut, kDone}));
    EXPECT_EQ(Window().Log().Text(), Dlg().LogText());
    EXPECT_EQ(ShownControls(Window()), kAfterSuccess);
    // The song left out takes no entry, not even a blank one: 18 + 558 = 576 bytes.
    EXPECT_EQ(ReadFileBytes(Player() / kSd).size(), kSdHeader + kSdEntry);
}

// One way for a restore to fail. Both functions take the player's folder because the messages
// quote full paths, which are not known when the table is built.
struct FailureCase {
    const char* name;
    std::function<void(const ScratchDir&)> breakPlayer;             // after the listing
    std::function<std::vector<std::string>(const ScratchDir&)> why; // the lines before the result
};

const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> cases = {
        {"songs removed after the listing",
         [](const ScratchDir& d) { std::filesystem::remove(d / "song.mp3"); },
         [](const ScratchDir&) { return std::vector<std::string>{"no mp3 files found"}; }},
        {"a read-only state file",
         [](const ScratchDir& d) {
             // The file is written before it loses its write permission; the other way round the
             // write itself could be refused.
             d.Write("iPod_Control/iTunes/iTunesPState", "state");
             MakeReadOnly(d / "iPod_Control/iTunes/iTunesPState");
         },
         [](const ScratchDir& d) {
             return std::vector<std::string>{
                 "Cannot remove " + d / "iPod_Control/iTunes/iTunesPState" + ": Permission denied",
                 "Cannot restore db directory. Might be damaged or access denied."};
         }},
        {"a read-only song list",
         [](const ScratchDir& d) {
             d.Write(kSd, "old");
             MakeReadOnly(d / kSd);
         },
         [](const ScratchDir& d) {
             return std::vector<std::string>{"Cannot write " + d / kSd + ": Permission denied"};
         }},
    };
    return cases;
}

// The progress line goes; the line that says why stays above the result.
TEST_F(RestoreCommand, FailureLeavesTheReasonTheFailureLineAndTheButtons) {
    for (const FailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open({"song.mp3"}));
        // Done after the listing, so the window still offers Restore and the failure has to be met
        // by the restore itself.
        c.breakPlayer(Player());
        Click(Window().RestoreButton());
        std::string log;
        // The reasons come as a list whose length varies by case, so the expected text is joined
        // line by line, and the failure line goes last.
        for (const std::string& line : c.why(Player())) {
            log += LogOf({line});
        }
        EXPECT_EQ(Dlg().LogText(), log + LogOf({kFailed}));
        EXPECT_EQ(Window().Log().Text(), Dlg().LogText());
        EXPECT_EQ(ShownControls(Window()), kAfterFailure);
    }
}

TEST_F(RestoreCommand, ASecondPressReplacesTheFailureLine) {
    const struct {
        const char* name;
        bool mended;
        std::string log;
        Shown shown;
    } cases[] = {
        {"fails again", false, LogOf({"no mp3 files found", kFailed}), kAfterFailure},
        {"succeeds once mended", true, LogOf({kDone}), kAfterSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open({"song.mp3"}));
        // The player's one song goes, so the first press fails in both cases; they part at the
        // mended flag.
        std::filesystem::remove(Player() / "song.mp3");
        Click(Window().RestoreButton());
        ASSERT_EQ(Dlg().LogText(), LogOf({"no mp3 files found", kFailed}));
        if (c.mended) {
            Player().Write("song.mp3");
        }
        Click(Window().RestoreButton());
        // When it fails again the log holds two lines, not four: the second press does not add to
        // the first one's report.
        EXPECT_EQ(Dlg().LogText(), c.log);
        EXPECT_EQ(ShownControls(Window()), c.shown);
    }
}

TEST_F(RestoreCommand, TheScrollBarStaysWhenTheLogIsCleared) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(20)));
    LogBox& log = Window().Log();
    // Twenty songs must overflow the log first, or the last check would prove nothing about the
    // bar staying.
    ASSERT_TRUE(log.verticalScrollBar()->isVisible());
    Click(Window().RestoreButton());
    EXPECT_EQ(Dlg().LogText(), LogOf({kDone}));
    EXPECT_EQ(log.DisplayLineCount(), 2);
    EXPECT_TRUE(log.verticalScrollBar()->isVisible());
}

} // namespace
