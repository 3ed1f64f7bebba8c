// SPDX-License-Identifier: GPL-3.0-or-later
// A player pulled out while the restore runs (a tmpfs unmounted lazily, as the
// desktop does with a drive that is gone), at four moments: as the scan
// starts, while the first image is written, while the song list is written,
// while the old song list is compared with the new one (which differs at its
// end). A player whose files all hold their bytes already ends too quickly
// after its list is opened to be pulled out then: the kills at every step
// (killstep_test.cpp) cover that comparison.
// Whatever the moment: the program ends normally with a clear last line,
// nothing is written anywhere but on the player, and the player keeps no
// torn or temporary file.
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

struct Report {
    std::map<std::string, std::string> values;
    std::vector<std::string> detached; // "name size" of each file left on the detached player
};

Report Parse(const std::string& text) {
    Report report;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "detached") {
            report.detached.push_back(value);
        } else {
            report.values[key] = value;
        }
    }
    return report;
}

class PlayerVanishes : public testing::TestWithParam<const char*> {};

TEST_P(PlayerVanishes, CleanEndAndNothingWrittenElsewhere) {
    if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "needs root for a private tmpfs mount (unshare -m)";
    }
    // The watcher stops the program at the moment's event; on a busy machine
    // the program may end before the watcher gets to stop it, and then the
    // player went too late to tell anything. Such a run is done again.
    ProgramResult run;
    Report report;
    for (int attempt = 0; attempt < 5; ++attempt) {
        run = RunProgram({std::string(PLUMDECK_SOAK_SCRIPTS) + "/vanish_player.sh", GetParam(),
                          CliPath(), PLUMDECK_UNMOUNT_ON});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        report = Parse(run.out);
        if (report.values["stopped"] == "yes") {
            break;
        }
    }
    auto& v = report.values;
    SCOPED_TRACE(run.out);

    // The player went while the program was still running.
    ASSERT_NE(v["event"], "none");
    ASSERT_EQ(v["stopped"], "yes");
    ASSERT_EQ(v["unmounted"], "yes");
    EXPECT_EQ(v["still-mounted"], "no");

    // No crash, and a last line that says how it went.
    const std::string ending = v["ending"];
    ASSERT_TRUE(ending == "exit 0" || ending == "exit 1" || ending == "exit 2") << ending;
    if (ending == "exit 0") {
        EXPECT_EQ(v["stdout-last"], "Done. Plugoff player and enjoy listening to your music.");
    } else if (ending == "exit 1") {
        EXPECT_EQ(v["stdout-last"], "Action failed. :( ");
    } else {
        EXPECT_EQ(v["stderr"].rfind("plumdeck-cli: cannot write ", 0), 0u) << v["stderr"];
    }

    // Nothing under the mount point, beside it, in the working folder or at /.
    EXPECT_EQ(v["under"], "");
    EXPECT_EQ(v["beside"], "player ");
    EXPECT_EQ(v["cwd"], "");
    EXPECT_EQ(v["system-root"], "no/no");

    // The player itself: whole files only, the song list the size its songs need.
    const std::size_t songs = std::stoul(v["songs"]);
    bool songList = false;
    for (const std::string& file : report.detached) {
        EXPECT_EQ(file.find(".plumdeck-"), std::string::npos) << "left on the player: " << file;
        if (file.rfind("iTunesSD ", 0) == 0) {
            songList = true;
            EXPECT_EQ(file, "iTunesSD " + std::to_string(18 + 558 * songs));
        }
    }
    EXPECT_TRUE(songList) << "the player lost its song list";
}

INSTANTIATE_TEST_SUITE_P(Moments, PlayerVanishes,
                         testing::Values("scan", "images", "songlist", "compare"));

// Started from the player without a PLAYER, the player pulled out as the
// search goes into its first folder: the restore refuses and says why. It
// never looks for another player, so one mounted beside it is left alone, and
// nothing is made where the first one's name now leads, nor at the system's
// root.
class OtherPlayer : public testing::TestWithParam<const char*> {};

TEST_P(OtherPlayer, TheRestoreRefusesAndLeavesItAlone) {
    if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
    }
    const ProgramResult run = RunProgram({std::string(PLUMDECK_SOAK_SCRIPTS) + "/other_player.sh",
                                          GetParam(), CliPath(), PLUMDECK_UNMOUNT_ON});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Report report = Parse(run.out);
    auto& v = report.values;
    SCOPED_TRACE(run.out);

    ASSERT_EQ(v["event"], ".");
    ASSERT_EQ(v["stopped"], "yes");
    ASSERT_EQ(v["unmounted"], "yes");
    EXPECT_EQ(v["ending"], "exit 1");
    EXPECT_EQ(v["stdout"], "Action failed. :( |");
    EXPECT_EQ(v["stderr"], "The player was removed during the search.");
    EXPECT_EQ(v["under"], "");
    if (std::string(GetParam()) == "mounted") {
        EXPECT_EQ(v["other"], "unchanged");
    }
    EXPECT_EQ(v["system-root"], "no/no");
    // The detached player was not written either.
    for (const std::string& file : report.detached) {
        EXPECT_EQ(file.find("iTunesSD"), std::string::npos) << "written: " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(SecondPlayer, OtherPlayer, testing::Values("mounted", "gone"));

} // namespace
