// SPDX-License-Identifier: GPL-3.0-or-later
// --keep-state: what the player learned about its songs (bookmarks, play and
// skip counts, its volume and where it stands) follows each song to its new
// place; state files that do not fit the old list are removed as always,
// with a line, and the restore goes on. The state files here are made by
// hand, field by field, from the player's documented layout: 3-byte numbers
// in little-endian order.
#include "restore/sdformat.h"
#include "tests/core/addresslimit.h"
#include "tests/support/bytesmatch.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"
#include "tests/support/textlines.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using List = std::vector<std::string>;

const std::string kDb = "iPod_Control/iTunes/";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const std::string kStatsLost = "Bookmarks and play counts could not be kept: ";
const std::string kPStateLost = "The volume and the current song could not be kept: ";

// The files every restore leaves in the database folder, iTunesSD among them.
const List kWritten = {"iTunesControl", "iTunesDB", "iTunesPlaylists", "iTunesPodcasts",
                       "iTunesPrefs",   "iTunesSD", "winPrefs"};

// A 3-byte number as the player's state files hold it: low byte first.
std::string Le24(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF)};
}

// What the player learned about one song.
struct Played {
    std::uint32_t bookmark; // 256 ms ticks; 0xFFFFFF while never played
    std::uint32_t tie;      // the field that goes with the bookmark
    std::uint32_t plays;
    std::uint32_t skips;
};

const Played kNeverPlayed{0xFFFFFF, 0, 0, 0};

// One iTunesStats entry.
std::string StatsEntry(const Played& song) {
    return Le24(0x12) +          // entry size
           Le24(song.bookmark) + // bookmark time
           Le24(song.tie) +      // tied to the bookmark time
           Le24(0) +             // always 0
           Le24(song.plays) +    // play count
           Le24(song.skips);     // skip count
}

// A whole iTunesStats: the count, 3 bytes of padding, the entries.
std::string StatsFile(const std::vector<Played>& songs) {
    std::string file = Le24(static_cast<std::uint32_t>(songs.size())) + // entry count
                       Le24(0);                                         // padding
    for (const Played& song : songs) {
        file += StatsEntry(song);
    }
    return file;
}

// Where the player stands: iTunesPState.
struct Standing {
    std::uint32_t volume;
    std::uint32_t shufflePosition;
    std::uint32_t song; // index in iTunesSD
    std::uint32_t shuffleMode;
    std::uint32_t position; // inside the song
    std::uint32_t unknown1;
    std::uint32_t unknown2;
};

std::string PStateFile(const Standing& s) {
    return Le24(s.volume) +          // volume
           Le24(s.shufflePosition) + // place in the shuffle order
           Le24(s.song) +            // current song
           Le24(s.shuffleMode) +     // shuffle mode
           Le24(s.position) +        // place in the song
           Le24(s.unknown1) +        // not known to be read
           Le24(s.unknown2);         // not known to be read
}

// An old list naming these device paths, as a restore writes it.
std::string SdOf(const List& paths) {
    SdHeader header;
    BuildSdHeader(static_cast<std::uint32_t>(paths.size()), header);
    std::string file(header.begin(), header.end());
    for (const std::string& path : paths) {
        SdEntry entry;
        BuildSdEntry(path, entry);
        file.append(entry.begin(), entry.end());
    }
    return file;
}

// Distinct counts for old entry k, so that each can be told where it went.
Played PlayedOf(std::size_t k) {
    const auto n = static_cast<std::uint32_t>(k);
    return {0x000100 + n, 0x012000 + n, 10 + n, 20 + n};
}

// The database folder a restore leaves, with these files too, sorted.
List WrittenAnd(const List& more) {
    List files = kWritten;
    files.insert(files.end(), more.begin(), more.end());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A player for one case, with what the tests ask of it.
class StatePlayer {
public:
    StatePlayer() : player(ScratchDir::Layout::Player) {}

    ProgramResult Restore(const List& options = {"--keep-state"}) const {
        List args = {CliPath(), "restore"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(player.Path());
        return RunProgram(args);
    }
    std::string Db(const std::string& name) const { return ReadFileBytes(player / (kDb + name)); }
    bool Has(const std::string& name) const { return PathExists(player / (kDb + name)); }
    // The old database: its list, and the player's state for it.
    void Old(const List& list, const std::optional<std::string>& stats,
             const std::optional<std::string>& pstate) const {
        player.Write(kDb + "iTunesSD", SdOf(list));
        if (stats) {
            player.Write(kDb + "iTunesStats", *stats);
        }
        if (pstate) {
            player.Write(kDb + "iTunesPState", *pstate);
        }
        player.Write(kDb + "iTunesShuffle", "an old shuffle order");
    }

    ScratchDir player;
};

// Each case: the old list, the player's songs now, the new list the restore
// writes, and for each new entry the old one whose state it takes (none: a
// song new to the player). The current song was old entry oldSong.
struct KeepCase {
    const char* what;
    List oldList;
    List files;
    List newList;
    std::vector<std::optional<std::size_t>> from;
    std::uint32_t oldSong;
};

TEST(KeepState, EachSongsStateFollowsItToItsNewPlace) {
    using std::nullopt;
    const std::vector<KeepCase> cases = {
        {"a song added",
         {"/a.mp3", "/c.mp3"},
         {"a.mp3", "b.mp3", "c.mp3"},
         {"/a.mp3", "/b.mp3", "/c.mp3"},
         {0, nullopt, 1},
         1},
        {"a song removed, the current one",
         {"/a.mp3", "/b.mp3", "/c.mp3"},
         {"a.mp3", "c.mp3"},
         {"/a.mp3", "/c.mp3"},
         {0, 2},
         1},
        {"a song renamed",
         {"/a.mp3", "/b.mp3"},
         {"a.mp3", "x.mp3"},
         {"/a.mp3", "/x.mp3"},
         {0, nullopt},
         0},
        {"folders in another order",
         {"/C/2.mp3", "/B/1.mp3", "/top.mp3"},
         {"B/1.mp3", "C/2.mp3", "top.mp3"},
         {"/B/1.mp3", "/C/2.mp3", "/top.mp3"},
         {1, 0, 2},
         0},
        {"a name stored twice: the first goes to the one song, the current second one is gone",
         {"/a.mp3", "/a.mp3", "/b.mp3"},
         {"a.mp3", "b.mp3"},
         {"/a.mp3", "/b.mp3"},
         {0, 2},
         1},
        {"a name stored twice, and both there again",
         {"/a.mp3", "/b.mp3", "/a.mp3"},
         {"a.mp3", "b.mp3"},
         {"/a.mp3", "/b.mp3"},
         {0, 1},
         0},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.what);
        const StatePlayer p;
        for (const std::string& file : c.files) {
            p.player.Write(file, "x");
        }
        std::vector<Played> old;
        for (std::size_t k = 0; k < c.oldList.size(); ++k) {
            old.push_back(PlayedOf(k));
        }
        // Volume 17 set by the owner, shuffling, 300 ticks into the song.
        p.Old(c.oldList, StatsFile(old), PStateFile({17, 5, c.oldSong, 1, 300, 7, 9}));

        const ProgramResult run = p.Restore();
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.out, kDone + "\n");
        ASSERT_EQ(p.Db("iTunesSD"), SdOf(c.newList));

        std::vector<Played> expected;
        std::optional<std::uint32_t> newSong;
        for (std::size_t k = 0; k < c.from.size(); ++k) {
            expected.push_back(c.from[k] ? PlayedOf(*c.from[k]) : kNeverPlayed);
            if (c.from[k] == c.oldSong && !newSong) {
                newSong = static_cast<std::uint32_t>(k);
            }
        }
        EXPECT_TRUE(BytesMatch(p.Db("iTunesStats"), Bytes(StatsFile(expected))));
        // The same song at the same place, or the first song from its start;
        // the shuffle order starts over; the rest as the owner left it.
        const Standing standing =
            newSong ? Standing{17, 0, *newSong, 1, 300, 7, 9} : Standing{17, 0, 0, 1, 0, 7, 9};
        EXPECT_TRUE(BytesMatch(p.Db("iTunesPState"), Bytes(PStateFile(standing))));
        EXPECT_FALSE(p.Has("iTunesShuffle")) << "the player makes a new shuffle order";
        EXPECT_EQ(ListFolder(p.player / kDb), WrittenAnd({"iTunesPState", "iTunesStats"}))
            << "no temporary files";
    }
}

// The old state files of a player with two songs, a and b, and the same two
// songs now: what is carried when all is well.
const List kTwo = {"/a.mp3", "/b.mp3"};
const std::string kGoodStats = StatsFile({PlayedOf(0), PlayedOf(1)});
const std::string kGoodPState = PStateFile({17, 5, 1, 1, 300, 7, 9});

TEST(KeepState, NothingToKeepWritesNothingMore) {
    const StatePlayer p;
    p.player.Write("a.mp3", "x");
    p.player.Write("b.mp3", "x");
    p.player.Write(kDb + "iTunesSD", SdOf(kTwo));
    const ProgramResult run = p.Restore();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kDone + "\n");
    EXPECT_EQ(ListFolder(p.player / kDb), kWritten);
    EXPECT_EQ(p.Db("iTunesSD"), SdOf(kTwo));
}

// Without the option the state goes, as it always has.
TEST(KeepState, WithoutTheOptionTheStateIsRemoved) {
    const StatePlayer p;
    p.player.Write("a.mp3", "x");
    p.player.Write("b.mp3", "x");
    p.Old(kTwo, kGoodStats, kGoodPState);
    for (const List& options : {List{}, List{"--books"}, List{"--all-formats"}}) {
        const ProgramResult run = p.Restore(options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, kDone + "\n");
        EXPECT_EQ(ListFolder(p.player / kDb), kWritten);
    }
}

// A player's FAT drive keeps a name in whatever letter case it was written
// in, and finds it in any: state files stored as ITUNESSTATS and ITUNESPSTATE
// are the player's state all the same, kept as under their usual spelling,
// whether the list changes or stays in step.
TEST(KeepState, StateFilesInAnotherLetterCaseAreKept) {
    const struct {
        const char* what;
        const char* stats;
        const char* pstate;
        List files;
        std::string newStats;
    } cases[] = {
        {"a song added, capitals",
         "ITUNESSTATS",
         "ITUNESPSTATE",
         {"a.mp3", "b.mp3", "c.mp3"},
         StatsFile({PlayedOf(0), PlayedOf(1), kNeverPlayed})},
        {"in step, small letters", "itunesstats", "itunespstate", {"a.mp3", "b.mp3"}, kGoodStats},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatePlayer p;
        for (const std::string& file : c.files) {
            p.player.Write(file, "x");
        }
        p.player.Write(kDb + "iTunesSD", SdOf(kTwo));
        p.player.Write(kDb + c.stats, kGoodStats);
        p.player.Write(kDb + c.pstate, kGoodPState);
        const ProgramResult run = p.Restore();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, kDone + "\n");
        EXPECT_TRUE(BytesMatch(p.Db("iTunesStats"), Bytes(c.newStats)));
        // The same song at the same place; the shuffle order starts over.
        EXPECT_TRUE(BytesMatch(p.Db("iTunesPState"), Bytes(PStateFile({17, 0, 1, 1, 300, 7, 9}))));
    }
}

// Each file that does not fit the old list exactly is removed as without the
// option, with one line; the other file is carried all the same; the restore
// succeeds and writes nothing else.
TEST(KeepState, StateThatDoesNotFitTheOldListIsRemovedWithALine) {
    std::string longStats = kGoodStats + '\0';
    std::string shortStats = kGoodStats.substr(0, kGoodStats.size() - 1);
    std::string wrongEntrySize = kGoodStats;
    wrongEntrySize[6 + 18] = 0x13; // the second entry's size field
    const struct {
        const char* what;
        std::string stats;
        std::string pstate;
        List lines; // before the last one, kDone
    } cases[] = {
        {"stats one byte short",
         shortStats,
         kGoodPState,
         {kStatsLost + "iTunesStats does not match the old song list (size 41, not 42)."}},
        {"stats one byte long",
         longStats,
         kGoodPState,
         {kStatsLost + "iTunesStats does not match the old song list (more than 42 bytes)."}},
        {"stats empty", "", kGoodPState, {kStatsLost + "iTunesStats is empty or cannot be read."}},
        {"pstate empty",
         kGoodStats,
         "",
         {kPStateLost + "iTunesPState is empty or cannot be read."}},
        {"stats counting three",
         Le24(3) + Le24(0) + StatsEntry(PlayedOf(0)) + StatsEntry(PlayedOf(1)),
         kGoodPState,
         {kStatsLost + "iTunesStats does not match the old song list (count 3, not 2)."}},
        {"stats counting one, with two entries",
         Le24(1) + Le24(0) + StatsEntry(PlayedOf(0)) + StatsEntry(PlayedOf(1)),
         kGoodPState,
         {kStatsLost + "iTunesStats does not match the old song list (count 1, not 2)."}},
        {"stats with an entry of size 0x13",
         wrongEntrySize,
         kGoodPState,
         {kStatsLost + "iTunesStats does not match the old song list (entry 2 is not of size "
                       "18)."}},
        {"pstate one byte short",
         kGoodStats,
         kGoodPState.substr(0, 20),
         {kPStateLost + "iTunesPState does not match the old song list (size 20, not 21)."}},
        {"pstate one byte long",
         kGoodStats,
         kGoodPState + '\0',
         {kPStateLost + "iTunesPState does not match the old song list (size 22, not 21)."}},
        {"pstate of 32 bytes",
         kGoodStats,
         kGoodPState + std::string(11, '\0'),
         {kPStateLost + "iTunesPState does not match the old song list (of the 32-byte kind, "
                        "which is not carried)."}},
        {"pstate of 40 bytes",
         kGoodStats,
         kGoodPState + std::string(19, '\0'),
         {kPStateLost + "iTunesPState does not match the old song list (more than 32 bytes)."}},
        {"pstate with volume 39",
         kGoodStats,
         PStateFile({39, 5, 1, 1, 300, 7, 9}),
         {kPStateLost + "iTunesPState does not match the old song list (volume 39 is above 38)."}},
        {"pstate on song 2 of 2",
         kGoodStats,
         PStateFile({17, 5, 2, 1, 300, 7, 9}),
         {kPStateLost +
          "iTunesPState does not match the old song list (current song 2 is not one of 2)."}},
        {"both wrong",
         shortStats,
         kGoodPState.substr(0, 20),
         {kStatsLost + "iTunesStats does not match the old song list (size 41, not 42).",
          kPStateLost + "iTunesPState does not match the old song list (size 20, not 21)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatePlayer p;
        p.player.Write("a.mp3", "x");
        p.player.Write("b.mp3", "x");
        p.Old(kTwo, c.stats, c.pstate);
        const ProgramResult run = p.Restore();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, kDone + "\n");
        EXPECT_EQ(Lines(run.err), c.lines);
        EXPECT_EQ(p.Db("iTunesSD"), SdOf(kTwo));
        const bool statsKept = c.stats == kGoodStats;
        const bool pstateKept = c.pstate == kGoodPState;
        List left;
        if (statsKept) {
            left.push_back("iTunesStats");
            EXPECT_EQ(p.Db("iTunesStats"), kGoodStats);
        }
        if (pstateKept) {
            left.push_back("iTunesPState");
            EXPECT_EQ(p.Db("iTunesPState"), PStateFile({17, 0, 1, 1, 300, 7, 9}));
        }
        EXPECT_EQ(ListFolder(p.player / kDb), WrittenAnd(left));
    }
}

// State is only as good as the list it belongs to: an old list that cannot
// be read carries nothing.
TEST(KeepState, AnOldListThatCannotBeReadCarriesNothing) {
    const struct {
        const char* what;
        std::optional<std::string> sd;
        std::string reason;
    } cases[] = {
        {"missing", std::nullopt, "it is missing"},
        {"cut", SdOf(kTwo).substr(0, 18 + 558), "its size does not fit its count"},
        {"too short for a header", std::string("\0\0\2"), "its header is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StatePlayer p;
        p.player.Write("a.mp3", "x");
        p.player.Write("b.mp3", "x");
        p.Old(kTwo, kGoodStats, kGoodPState);
        if (c.sd) {
            p.player.Write(kDb + "iTunesSD", *c.sd);
        } else {
            std::remove((p.player / (kDb + "iTunesSD")).c_str());
        }
        const ProgramResult run = p.Restore();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string why = "the old song list cannot be read (" + c.reason + ").";
        EXPECT_EQ(run.out, kDone + "\n");
        EXPECT_EQ(Lines(run.err), (List{kStatsLost + why, kPStateLost + why}));
        EXPECT_EQ(ListFolder(p.player / kDb), kWritten);
    }
}

// A folder at the name cannot be removed, with the option or without: the
// restore stops as it always has, a line saying first that nothing is kept.
TEST(KeepState, AFolderAtTheNameStopsTheRestoreAsWithoutTheOption) {
    const StatePlayer p;
    p.player.Write("a.mp3", "x");
    p.player.Write("b.mp3", "x");
    p.player.MakeFolder(kDb + "iTunesStats");
    ProgramResult runs[2];
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "--keep-state" : "without");
        p.Old(kTwo, std::nullopt, kGoodPState);
        runs[keep] = p.Restore(keep ? List{"--keep-state"} : List{});
        EXPECT_EQ(runs[keep].exitCode, 1);
        EXPECT_EQ(runs[keep].out, "Action failed. :( \n");
        EXPECT_EQ(p.Db("iTunesSD"), SdOf(kTwo)) << "the old list stays";
    }
    const List plain = Lines(runs[false].err);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.back(), "Cannot restore db directory. Might be damaged or access denied.");
    List kept = {kStatsLost + "iTunesStats is not a plain file."};
    kept.insert(kept.end(), plain.begin(), plain.end());
    EXPECT_EQ(Lines(runs[true].err), kept);
}

#ifndef _WIN32
// A song list that cannot be written (read-only) fails the restore before
// anything changes: the old list stays, and so does the state that fits it,
// whether the list was in step or a song was added. (The system's words
// for a read-only file are Linux's here.)
TEST(KeepState, AListThatCannotBeWrittenKeepsTheStateOfTheOldList) {
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "a song added" : "in step");
        const StatePlayer p;
        p.player.Write("a.mp3", "x");
        p.player.Write("b.mp3", "x");
        if (added) {
            p.player.Write("c.mp3", "x");
        }
        p.Old(kTwo, kGoodStats, kGoodPState);
        ASSERT_EQ(::chmod((p.player / (kDb + "iTunesSD")).c_str(), 0444), 0);
        const ProgramResult run = p.Restore();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "Action failed. :( \n");
        EXPECT_EQ(Lines(run.err),
                  List{"Cannot write " + p.player / (kDb + "iTunesSD") + ": Permission denied"});
        EXPECT_EQ(p.Db("iTunesSD"), SdOf(kTwo));
        EXPECT_EQ(p.Db("iTunesStats"), kGoodStats);
        EXPECT_EQ(p.Db("iTunesPState"), kGoodPState);
        EXPECT_EQ(p.Db("iTunesShuffle"), "an old shuffle order");
    }
}

// An old list whose header and size claim millions of songs is not taken at
// its word: the memory for its names grows as they are read, so a damaged
// list far larger than the memory the program may have is refused at its
// first damaged entry, as a short one is. The file is sparse: only its start
// is written.
TEST(KeepState, AHugeDamagedOldListIsReadInBoundedMemory) {
    if (const std::optional<std::string> why = NoAddressLimit()) {
        GTEST_SKIP() << *why;
    }
    constexpr std::uint32_t kEntries = 2'886'000; // 1.5 GiB of entries
    const StatePlayer p;
    p.player.Write("a.mp3", "x");
    p.player.Write("b.mp3", "x");
    p.Old(kTwo, kGoodStats, kGoodPState);
    SdHeader header;
    BuildSdHeader(kEntries, header);
    const std::string sd = p.player / (kDb + "iTunesSD");
    p.player.Write(kDb + "iTunesSD",
                   std::string(header.begin(), header.end()) + SdOf({"/a.mp3"}).substr(18));
    ASSERT_EQ(::truncate(sd.c_str(), static_cast<off_t>(18 + std::uint64_t{558} * kEntries)), 0);
    const ProgramResult run = RunProgram({"prlimit", "--as=1073741824", "--", CliPath(), "restore",
                                          "--keep-state", p.player.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kDone + "\n");
    const std::string why = "the old song list cannot be read (entry 2 is damaged).";
    EXPECT_EQ(Lines(run.err), (List{kStatsLost + why, kPStateLost + why}));
    EXPECT_EQ(p.Db("iTunesSD"), SdOf(kTwo));
}

// A link at the name is never followed: it is removed as always, and what it
// points to is left as it was.
TEST(KeepState, ALinkAtTheNameIsNotFollowed) {
    for (const char* name : {"iTunesStats", "iTunesPState"}) {
        SCOPED_TRACE(name);
        const StatePlayer p;
        ScratchDir elsewhere;
        p.player.Write("a.mp3", "x");
        p.player.Write("b.mp3", "x");
        p.Old(kTwo, kGoodStats, kGoodPState);
        const std::string target = elsewhere / "state";
        const bool stats = std::string(name) == "iTunesStats";
        elsewhere.Write("state", stats ? kGoodStats : kGoodPState);
        std::remove((p.player / (kDb + name)).c_str());
        ASSERT_EQ(::symlink(target.c_str(), (p.player / (kDb + name)).c_str()), 0);
        const ProgramResult run = p.Restore();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, kDone + "\n");
        EXPECT_EQ(Lines(run.err),
                  (List{(stats ? kStatsLost : kPStateLost) + name + " is not a plain file."}));
        EXPECT_EQ(ListFolder(p.player / kDb), WrittenAnd({stats ? "iTunesPState" : "iTunesStats"}));
        EXPECT_EQ(ReadFileBytes(target), stats ? kGoodStats : kGoodPState);
    }
}

// Root reads every file, so the restore runs as the unprivileged "nobody",
// who may change the player but not read its iTunesStats.
TEST(KeepState, AnUnreadableStateFileIsRemovedWithALine) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to run the restore as another user (nobody)";
    }
    if (RunShell("command -v setpriv >/dev/null").exitCode != 0) {
        GTEST_SKIP() << "setpriv is missing: cannot drop root rights for this case";
    }
    const StatePlayer p;
    p.player.Write("a.mp3", "x");
    p.player.Write("b.mp3", "x");
    p.Old(kTwo, kGoodStats, kGoodPState);
    for (const std::string& folder :
         {p.player.Path(), p.player / "iPod_Control", p.player / "iPod_Control/iTunes"}) {
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    }
    for (const char* name : {"iTunesSD", "iTunesPState", "iTunesShuffle"}) {
        ASSERT_EQ(::chmod((p.player / (kDb + name)).c_str(), 0666), 0);
    }
    ASSERT_EQ(::chmod((p.player / (kDb + "iTunesStats")).c_str(), 0600), 0);
    ScratchDir bin;
    ASSERT_EQ(::chmod(bin.Path().c_str(), 0755), 0);
    const std::string cli = bin / "plumdeck-cli";
    std::filesystem::copy_file(CliPath(), cli);
    const ProgramResult run =
        RunProgram({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", cli, "restore",
                    "--keep-state", p.player.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kDone + "\n");
    EXPECT_EQ(Lines(run.err), (List{kStatsLost + "iTunesStats is empty or cannot be read."}));
    EXPECT_EQ(ListFolder(p.player / kDb), WrittenAnd({"iTunesPState"}));
    EXPECT_EQ(p.Db("iTunesPState"), PStateFile({17, 0, 1, 1, 300, 7, 9}));
}

// A nearly full player, once for each amount of free space in a range: the
// write that does not fit is the song list (the restore fails, the old list
// stays and the state files are gone), iTunesStats or iTunesPState (a line
// says so, the restore succeeds without it), or none. Whichever it is, every
// file is old or new, and a state file is there only beside the new list.
TEST(KeepState, AWriteThatDoesNotFitLeavesEveryFileOldOrNew) {
    if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "needs root for a private tmpfs mount (unshare -m)";
    }
    const ProgramResult run =
        RunProgram({std::string(PLUMDECK_TEST_SCRIPTS) + "/keepstate_full.sh", CliPath()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SCOPED_TRACE(run.out);
    std::size_t listFull = 0;
    std::size_t statsFull = 0;
    std::size_t pstateFull = 0;
    std::size_t fits = 0;
    const List lines = Lines(run.out);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].starts_with("free=")) {
            continue;
        }
        const std::string& line = lines[k];
        const auto value = [&](const std::string& key) {
            const std::size_t at = line.find(" " + key + "=") + key.size() + 2;
            return line.substr(at, line.find(' ', at) - at);
        };
        List said;
        for (std::size_t j = k + 1; j < lines.size() && !lines[j].starts_with("free="); ++j) {
            said.push_back(lines[j]);
        }
        SCOPED_TRACE(line);
        EXPECT_EQ(value("leftover"), "0");
        const std::string sd = value("sd");
        ASSERT_TRUE(sd == "old" || sd == "new");
        for (const char* state : {"stats", "pstate"}) {
            const std::string was = value(state);
            EXPECT_TRUE(was == "absent" || (was == "new" && sd == "new")) << state << "=" << was;
        }
        if (sd == "old") {
            EXPECT_EQ(value("exit"), "2");
            ASSERT_EQ(said.size(), 1u);
            EXPECT_TRUE(said[0].starts_with("err:plumdeck-cli: cannot write ")) << said[0];
            EXPECT_TRUE(said[0].ends_with("/iTunesSD: No space left on device")) << said[0];
            ++listFull;
            continue;
        }
        EXPECT_EQ(value("exit"), "0");
        List expected = {"out:" + kDone};
        if (value("stats") == "absent") {
            expected.push_back("err:" + kStatsLost + "cannot write ");
            ++statsFull;
        }
        if (value("pstate") == "absent") {
            expected.push_back("err:" + kPStateLost + "cannot write ");
            ++pstateFull;
        }
        if (expected.size() == 1) {
            ++fits;
        }
        ASSERT_EQ(said.size(), expected.size());
        for (std::size_t j = 0; j < said.size(); ++j) {
            EXPECT_TRUE(said[j].starts_with(expected[j])) << said[j];
        }
    }
    EXPECT_GT(listFull, 0u) << "no run where the song list did not fit";
    EXPECT_GT(statsFull, 0u) << "no run where iTunesStats did not fit";
    EXPECT_GT(pstateFull, 0u) << "no run where iTunesPState did not fit";
    EXPECT_GT(fits, 0u) << "no run where everything fitted";
}
#endif

} // namespace
