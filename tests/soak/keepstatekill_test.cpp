// SPDX-License-Identifier: GPL-3.0-or-later
// A --keep-state restore killed at each of its steps, as by a crash or a
// power cut: every file the player reads is whole, old or new, and the state
// files never belong to another song list than the iTunesSD beside them
// (they are gone before the new list comes and back only after it). The next
// restore then finishes the job.
#include "restore/sdformat.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kDb = "iPod_Control/iTunes/";

// A 3-byte number as the player's state files hold it: low byte first.
std::string Le24(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF)};
}

// One iTunesStats entry: size, bookmark, its tie, zero, plays, skips.
std::string StatsEntry(std::uint32_t bookmark, std::uint32_t plays, std::uint32_t skips) {
    return Le24(0x12) + Le24(bookmark) + Le24(0) + Le24(0) + Le24(plays) + Le24(skips);
}

// iTunesPState: volume, shuffle position, song, shuffle mode, position, two more.
std::string PState(std::uint32_t song, std::uint32_t shufflePosition) {
    return Le24(17) + Le24(shufflePosition) + Le24(song) + Le24(1) + Le24(300) + Le24(7) + Le24(9);
}

const std::string kA = StatsEntry(0x40, 3, 1);
const std::string kB = StatsEntry(0x50, 4, 2);
const std::string kC = StatsEntry(0x60, 5, 0);
const std::string kNeverPlayed = StatsEntry(0xFFFFFF, 0, 0);

// The old list is a, b, c; the new one has /Music/new.mp3 before them.
const std::string kOldStats = Le24(3) + Le24(0) + kA + kB + kC;
const std::string kNewStats = Le24(4) + Le24(0) + kNeverPlayed + kA + kB + kC;
const std::string kOldPState = PState(1, 2); // on b
const std::string kNewPState = PState(2, 0); // on b, at its new place

struct Moment {
    const char* kind; // see plumdeck_kill_on
    const char* part;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.kind << " " << moment.part;
}

std::optional<std::string> Read(const std::string& path) {
    if (!PathExists(path)) {
        return std::nullopt;
    }
    return ReadFileBytes(path);
}

class KilledKeepState : public testing::TestWithParam<Moment> {};

TEST_P(KilledKeepState, EachFileIsOldOrNewAndTheStateFitsTheListBesideIt) {
    ScratchDir player(ScratchDir::Layout::Player);
    for (const char* song : {"a.mp3", "b.mp3", "c.mp3"}) {
        player.Write(song, "x");
    }
    ASSERT_EQ(RunProgram({CliPath(), "restore", player.Path()}).exitCode, 0);
    const std::string oldSd = ReadFileBytes(player / (kDb + "iTunesSD"));
    player.Write(kDb + "iTunesStats", kOldStats);
    player.Write(kDb + "iTunesPState", kOldPState);
    player.Write("Music/new.mp3", "x");

    ScratchDir logs;
    const ProgramResult run = RunProgram(
        {PLUMDECK_KILL_ON, player / "iPod_Control/iTunes", GetParam().kind, GetParam().part,
         logs / "out", logs / "err", CliPath(), "restore", "--keep-state", player.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SCOPED_TRACE(run.out);
    ASSERT_EQ(run.out.rfind("event=", 0), 0u);
    EXPECT_EQ(run.out.find("event=none"), std::string::npos) << "the moment never came";

    ScratchDir twin(ScratchDir::Layout::Player);
    for (const char* song : {"a.mp3", "b.mp3", "c.mp3", "Music/new.mp3"}) {
        twin.Write(song, "x");
    }
    ASSERT_EQ(RunProgram({CliPath(), "restore", twin.Path()}).exitCode, 0);
    const std::string newSd = ReadFileBytes(twin / (kDb + "iTunesSD"));

    const std::optional<std::string> sd = Read(player / (kDb + "iTunesSD"));
    const std::optional<std::string> stats = Read(player / (kDb + "iTunesStats"));
    const std::optional<std::string> pstate = Read(player / (kDb + "iTunesPState"));
    ASSERT_TRUE(sd.has_value()) << "the player lost its song list";
    ASSERT_TRUE(*sd == oldSd || *sd == newSd) << "iTunesSD torn: " << sd->size() << " bytes";
    const bool newList = *sd == newSd;
    if (stats) {
        EXPECT_EQ(*stats, newList ? kNewStats : kOldStats) << "iTunesStats of another list";
    }
    if (pstate) {
        EXPECT_EQ(*pstate, newList ? kNewPState : kOldPState) << "iTunesPState of another list";
    }
    EXPECT_FALSE(PathExists(player / (kDb + "iTunesShuffle")));

    // The next restore clears what the killed one left and writes the list;
    // the state the kill left, if any, is carried.
    const ProgramResult again = RunProgram({CliPath(), "restore", "--keep-state", player.Path()});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(ReadFileBytes(player / (kDb + "iTunesSD")), newSd);
    EXPECT_EQ(Read(player / (kDb + "iTunesStats")),
              stats ? std::optional(kNewStats) : std::nullopt);
    EXPECT_EQ(Read(player / (kDb + "iTunesPState")),
              pstate ? std::optional(kNewPState) : std::nullopt);
    for (const std::string& name : ListFolder(player / kDb)) {
        EXPECT_EQ(name.find(".plumdeck-"), std::string::npos) << "left behind: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledKeepState,
    testing::Values(Moment{"open", "iTunesStats"}, Moment{"open", "iTunesPState"},
                    Moment{"deleted", "iTunesPState"}, Moment{"deleted", "iTunesStats"},
                    Moment{"create", ".iTunesSD.plumdeck-"}, Moment{"moved", "iTunesSD"},
                    Moment{"create", ".iTunesStats.plumdeck-"}, Moment{"moved", "iTunesStats"},
                    Moment{"create", ".iTunesPState.plumdeck-"}));

} // namespace
