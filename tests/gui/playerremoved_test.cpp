// SPDX-License-Identifier: GPL-3.0-or-later
// The player listed, then pulled out (unmounted lazily, as the desktop does
// with a drive that is gone) before "Restore and update database" is pressed:
// the restore refuses and says why. It never looks for another player, so a
// second player mounted beside it is left alone, and nothing is made where
// the first one's name now leads, nor at the system's root.

#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kRemoved = "The player was removed during the search.";
const std::string kFailed = "Action failed. :( ";
const Shown kAfterFailure{true, true, false, false};
const std::string kTestName = "PlayerRemoved.TheRestoreRefusesAndLeavesEveryOtherPlayerAlone";

void WriteFile(const std::string& path, const std::string& content = "") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs inside the private mount namespace, on the two players there.
void RestoreAfterThePlayerLeft(const std::string& a, const std::string& b, bool otherMounted) {
    WriteFile(a + "/Music/one.mp3");
    WriteFile(a + "/two.mp3");
    WriteFile(b + "/song.mp3");
    WriteFile(b + "/iPod_Control/iTunes/iTunesSD", "the old list");
    WriteFile(b + "/iPod_Control/iTunes/iTunesPState", "state");
    const std::vector<std::string> otherBefore = Listing(b);

    const std::unique_ptr<RestoreWindow> window = WindowOn(a);
    ASSERT_TRUE(ShowAndList(*window));
    ASSERT_EQ(window->Dialog().LogText(), LogOf({a + "/Music/one.mp3", a + "/two.mp3"}));

    ASSERT_EQ(RunShell("umount -l \"$1\"", {a}).exitCode, 0);
    if (!otherMounted) {
        ASSERT_EQ(RunShell("umount -l \"$1\"", {b}).exitCode, 0);
    }
    const bool systemRootHadIt = fs::exists("/iPod_Control");

    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kRemoved, kFailed}));
    EXPECT_EQ(window->Log().Text(), window->Dialog().LogText());
    EXPECT_EQ(ShownControls(*window), kAfterFailure);

    // Where the player's name leads now: the empty folder it was mounted on.
    EXPECT_TRUE(fs::is_empty(a)) << testing::PrintToString(Listing(a));
    EXPECT_EQ(fs::exists("/iPod_Control"), systemRootHadIt);
    if (otherMounted) {
        EXPECT_EQ(Listing(b), otherBefore);
        EXPECT_EQ(ReadFileBytes(b + "/iPod_Control/iTunes/iTunesSD"), "the old list");
        EXPECT_EQ(ReadFileBytes(b + "/iPod_Control/iTunes/iTunesPState"), "state");
    }
}

TEST(PlayerRemoved, TheRestoreRefusesAndLeavesEveryOtherPlayerAlone) {
    const char* a = std::getenv("PLUMDECK_PLAYER_A");
    const char* b = std::getenv("PLUMDECK_PLAYER_B");
    const char* other = std::getenv("PLUMDECK_OTHER_PLAYER");
    if (a != nullptr && b != nullptr && other != nullptr) {
        RestoreAfterThePlayerLeft(a, b, std::string(other) == "mounted");
        return;
    }
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
    }
    if (RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "unshare -m is not permitted here";
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const char* otherPlayer : {"mounted", "gone"}) {
        SCOPED_TRACE(std::string("the other player ") + otherPlayer);
        const ProgramResult child =
            RunShell("PLUMDECK_OTHER_PLAYER=$1 exec \"$2\" \"$3\" \"$4\"",
                     {otherPlayer, std::string(PLUMDECK_GUI_TEST_SCRIPTS) + "/two_players.sh", self,
                      "--gtest_filter=" + kTestName});
        EXPECT_EQ(child.exitCode, 0) << child.out << child.err;
        // The scenario ran and passed, rather than skipping itself.
        EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
        EXPECT_EQ(child.out.find("SKIPPED"), std::string::npos) << child.out;
    }
}

} // namespace
