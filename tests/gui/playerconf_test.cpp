// SPDX-License-Identifier: GPL-3.0-or-later
// The window started without a command line, as by a double-click on the copy
// kept on the player: the player's plumdeck.conf chooses its options, for the
// listing and for the restore.
#include "tests/gui/guitest.h"
#include "tests/support/runprogram.h"

#include <QPushButton>

#include <string>

namespace {

const std::string kSd = "iPod_Control/iTunes/iTunesSD";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";

void PutSongs(const ScratchDir& player) {
    player.Write("Books/a.mp3", "x");
    player.Write("Books/b.m4a", "x");
}

TEST(PlayerConf, TheWindowWithoutOptionsTakesThoseOfThePlayer) {
    ScratchDir player(ScratchDir::Layout::Player);
    PutSongs(player);
    player.Write("plumdeck.conf", "# set by the owner\nall-formats\nbooks\n");
    // The options of main() without a command line: none.
    const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
    ASSERT_TRUE(ShowAndList(*window));
    EXPECT_EQ(window->Dialog().LogText(), LogOf({player / "Books/a.mp3", player / "Books/b.m4a"}));

    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kDone}));
    ScratchDir same(ScratchDir::Layout::Player);
    PutSongs(same);
    ASSERT_EQ(RunProgram({CliPath(), "restore", "--all-formats", "--books", same.Path()}).exitCode,
              0);
    EXPECT_EQ(ReadFileBytes(player / kSd), ReadFileBytes(same / kSd));
}

TEST(PlayerConf, AnUnknownLineIsShownInTheWindowAndPassedOver) {
    ScratchDir player(ScratchDir::Layout::Player);
    PutSongs(player);
    player.Write("plumdeck.conf", "al-formats\n");
    const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
    ASSERT_TRUE(ShowAndList(*window));
    EXPECT_EQ(window->Dialog().LogText(),
              LogOf({"plumdeck.conf: unknown line ignored: al-formats", player / "Books/a.mp3"}));
}

// keep-state in the file: the window's restore carries the player's state.
TEST(PlayerConf, KeepStateFromTheFileCarriesTheStateThroughTheWindow) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3", "x");
    ASSERT_EQ(RunProgram({CliPath(), "restore", player.Path()}).exitCode, 0);
    // Hand-made, one field a line: a count of 1 and padding, then the one
    // entry: size 0x12, bookmark 0x000123, its tie, zero, 4 plays, 2 skips.
    const std::string stats = std::string("\x01\x00\x00"
                                          "\x00\x00\x00"
                                          "\x12\x00\x00"
                                          "\x23\x01\x00"
                                          "\x45\x00\x00"
                                          "\x00\x00\x00"
                                          "\x04\x00\x00"
                                          "\x02\x00\x00",
                                          24);
    player.Write("iPod_Control/iTunes/iTunesStats", stats);
    player.Write("plumdeck.conf", "keep-state\n");
    const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
    ASSERT_TRUE(ShowAndList(*window));
    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kDone}));
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesStats"), stats);
}

// State that cannot be kept is said beside the result of the restore, which
// otherwise shows alone after a success.
TEST(PlayerConf, StateThatCannotBeKeptIsShownWithTheResult) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3", "x");
    ASSERT_EQ(RunProgram({CliPath(), "restore", player.Path()}).exitCode, 0);
    // A count of 2 for a list of one song, padding, one entry.
    player.Write("iPod_Control/iTunes/iTunesStats", std::string("\x02\x00\x00"
                                                                "\x00\x00\x00"
                                                                "\x12\x00\x00"
                                                                "\xFF\xFF\xFF"
                                                                "\x00\x00\x00"
                                                                "\x00\x00\x00"
                                                                "\x00\x00\x00"
                                                                "\x00\x00\x00",
                                                                24));
    const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
    ASSERT_TRUE(ShowAndList(*window));
    player.Write("plumdeck.conf", "keep-state\n");
    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(),
              LogOf({"Bookmarks and play counts could not be kept: iTunesStats does not match the "
                     "old song list (count 2, not 1).",
                     kDone}));
    EXPECT_FALSE(PathExists(player / "iPod_Control/iTunes/iTunesStats"));
}

} // namespace
