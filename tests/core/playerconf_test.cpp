// SPDX-License-Identifier: GPL-3.0-or-later
// plumdeck.conf at the player's top level: its options apply to every
// program run on the player, the command line adds to them, an unknown line
// is named and passed over. And check, which compares with a restore of the
// same options, with --keep-state also tells whether iTunesStats fits.
#include "ops/playerconf.h"
#include "tests/core/collectlog.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"
#include "tests/support/textlines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

using List = std::vector<std::string>;

const std::string kDb = "iPod_Control/iTunes/";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";

TEST(PlayerConf, OneOptionALineCommentsAndBlanksPassedOver) {
    const RestoreOptions none;
    RestoreOptions all(SongFormats::All);
    all.keepState = true;
    all.books = true;
    RestoreOptions books;
    books.books = true;
    RestoreOptions keep;
    keep.keepState = true;
    RestoreOptions bookKeep = books;
    bookKeep.keepState = true;
    const struct {
        std::string_view text;
        RestoreOptions given;
        RestoreOptions taken;
        List lines;
    } cases[] = {
        {"", none, none, {}},
        {"\n\n   \n", none, none, {}},
        {"# books\n", none, none, {}},
        {"books", none, books, {}},
        {"  books \t\r\n", none, books, {}},
        {"books # the player's audiobooks\n", none, books, {}},
        {"keep-state\r\nbooks\r\nall-formats\r\n", none, all, {}},
        // As Windows Notepad saves a file as UTF-8: the mark it puts first is
        // no part of the first line.
        {"\xEF\xBB\xBFkeep-state\r\nbooks\r\nall-formats\r\n", none, all, {}},
        // As Windows PowerShell writes it (echo books > E:\plumdeck.conf) and
        // Notepad saves it as UTF-16 LE: two bytes a character after the
        // mark, the last CR LF cut short.
        {"\xFF\xFE#\0 \0\xE9\0\n\0b\0o\0o\0k\0s\0\r\0\n\0k\0e\0e\0p\0-\0s\0t\0a\0t\0e\0\r"sv,
         none,
         bookKeep,
         {}},
        {"\xFF\xFE"
         "b\0o\0g\0\xE9\0\r\0\n\0"sv,
         none,
         none,
         {"plumdeck.conf: unknown line ignored: bog\xC3\xA9"}},
        {"books\n",
         keep,
         [] {
             RestoreOptions both;
             both.keepState = true;
             both.books = true;
             return both;
         }(),
         {}},
        {"", all, all, {}},
        {"Books\n", none, none, {"plumdeck.conf: unknown line ignored: Books"}},
        {"--books\n", none, none, {"plumdeck.conf: unknown line ignored: --books"}},
        {"bogus   # a note\nbooks\nkeep state\n",
         none,
         books,
         {"plumdeck.conf: unknown line ignored: bogus   # a note",
          "plumdeck.conf: unknown line ignored: keep state"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CollectLog log;
        const RestoreOptions taken = AddConfOptions(c.text, c.given, log);
        EXPECT_EQ(taken.formats, c.taken.formats);
        EXPECT_EQ(taken.keepState, c.taken.keepState);
        EXPECT_EQ(taken.books, c.taken.books);
        EXPECT_EQ(log.lines, c.lines);
    }
}

class ConfPlayer : public testing::Test {
protected:
    ConfPlayer() : player(ScratchDir::Layout::Player) {
        player.Write("Music/a.mp3", "x");
        player.Write("Books/b.mp3", "x");
        player.Write("Music/c.m4a", "x");
    }
    ProgramResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), CliPath());
        args.push_back(player.Path());
        return RunProgram(args);
    }
    std::string Sd() const { return ReadFileBytes(player / (kDb + "iTunesSD")); }

    ScratchDir player;
};

// The file's options are those of the command line, for each command.
TEST_F(ConfPlayer, ItsOptionsAreTakenByEveryCommand) {
    ScratchDir same(ScratchDir::Layout::Player);
    same.Write("Music/a.mp3", "x");
    same.Write("Books/b.mp3", "x");
    same.Write("Music/c.m4a", "x");
    ASSERT_EQ(RunProgram({CliPath(), "restore", "--books", "--all-formats", same.Path()}).exitCode,
              0);

    player.Write("plumdeck.conf", "# this player's books\nbooks\nall-formats\n");
    const ProgramResult list = Cli({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.out.find(player / "Music/c.m4a"), std::string::npos) << list.out;
    const ProgramResult restore = Cli({"restore"});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(restore.out, kDone + "\n");
    EXPECT_EQ(Sd(), ReadFileBytes(same / (kDb + "iTunesSD")));
    const ProgramResult check = Cli({"check"});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out, "iTunesSD is in step with the player: 3 songs.\n");
}

// The command line adds to the file: neither takes from the other.
TEST_F(ConfPlayer, TheCommandLineAddsToIt) {
    player.Write("plumdeck.conf", "books\n");
    ASSERT_EQ(Cli({"restore", "--all-formats"}).exitCode, 0);
    ScratchDir same(ScratchDir::Layout::Player);
    same.Write("Music/a.mp3", "x");
    same.Write("Books/b.mp3", "x");
    same.Write("Music/c.m4a", "x");
    ASSERT_EQ(RunProgram({CliPath(), "restore", "--all-formats", "--books", same.Path()}).exitCode,
              0);
    EXPECT_EQ(Sd(), ReadFileBytes(same / (kDb + "iTunesSD")));
}

TEST_F(ConfPlayer, AnUnknownLineIsNamedAndNothingElseChanges) {
    ScratchDir plain(ScratchDir::Layout::Player);
    plain.Write("Music/a.mp3", "x");
    plain.Write("Books/b.mp3", "x");
    ASSERT_EQ(RunProgram({CliPath(), "restore", plain.Path()}).exitCode, 0);

    player.Write("plumdeck.conf", "keep-sate\n");
    const std::string warning = "plumdeck.conf: unknown line ignored: keep-sate";
    const ProgramResult restore = Cli({"restore"});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(restore.out, kDone + "\n");
    EXPECT_EQ(Lines(restore.err), List{warning});
    EXPECT_EQ(Sd(), ReadFileBytes(plain / (kDb + "iTunesSD")));
    const ProgramResult list = Cli({"list"});
    EXPECT_EQ(Lines(list.err), List{warning});
    EXPECT_EQ(Lines(list.out).size(), 2u);
    const ProgramResult check = Cli({"check"});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(Lines(check.err).front(), warning);
    EXPECT_EQ(Lines(check.out), List{"iTunesSD is in step with the player: 2 songs."});
}

TEST_F(ConfPlayer, AFileThatCannotBeReadIsNamedAndPassedOver) {
    player.MakeFolder("plumdeck.conf");
    const ProgramResult restore = Cli({"restore"});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    List lines = Lines(restore.err);
    lines.push_back(restore.out.substr(0, restore.out.size() - 1));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(player / "plumdeck.conf" + " cannot be read, so it is not used: ", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1], kDone);
}

// check --keep-state says whether iTunesStats has an entry for each song;
// the list alone decides the outcome.
TEST_F(ConfPlayer, CheckWithKeepStateTellsWhetherTheStatsFit) {
    ASSERT_EQ(Cli({"restore"}).exitCode, 0);
    const std::string inStep = "iTunesSD is in step with the player: 2 songs.";
    const struct {
        const char* what;
        std::string stats; // empty: none
        std::string line;
    } cases[] = {
        {"none", "", "iTunesStats is missing: the player starts its counts afresh."},
        // Count 2, padding, two entries never played (size 0x12, no bookmark).
        {"two entries",
         std::string("\x02\x00\x00"
                     "\x00\x00\x00",
                     6) +
             std::string("\x12\x00\x00"
                         "\xFF\xFF\xFF"
                         "\x00\x00\x00"
                         "\x00\x00\x00"
                         "\x00\x00\x00"
                         "\x00\x00\x00",
                         18) +
             std::string("\x12\x00\x00"
                         "\xFF\xFF\xFF"
                         "\x00\x00\x00"
                         "\x00\x00\x00"
                         "\x00\x00\x00"
                         "\x00\x00\x00",
                         18),
         "iTunesStats matches the list: 2 entries."},
        {"counting three",
         std::string("\x03\x00\x00"
                     "\x00\x00\x00",
                     6) +
             std::string(3 * 18, '\0'),
         "iTunesStats does not match the list: 3 entries for 2 songs."},
        {"cut", std::string("\x02\x00", 2),
         "iTunesStats does not match the list: no header for 2 songs."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.stats.empty()) {
            player.Write(kDb + "iTunesStats", c.stats);
        }
        const ProgramResult check = Cli({"check", "--keep-state"});
        EXPECT_EQ(check.exitCode, 0);
        EXPECT_EQ(Lines(check.out), (List{c.line, inStep}));
    }
    // Without the option nothing is said of it.
    EXPECT_EQ(Lines(Cli({"check"}).out), List{inStep});
    // A keep-state restore of a list with stats that fit writes stats that fit.
    player.Write(kDb + "iTunesStats", cases[1].stats);
    ASSERT_EQ(Cli({"restore", "--keep-state"}).exitCode, 0);
    EXPECT_EQ(Lines(Cli({"check", "--keep-state"}).out),
              (List{"iTunesStats matches the list: 2 entries.", inStep}));
}

} // namespace
