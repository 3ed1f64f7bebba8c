#include "tests/gui/guitest.h"

#include "app/resource.h"
#include "platform/dialog/editcontrol.h"
#include "tests/support/scratchdir.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const std::string kFailed = "Action failed. :( ";
const std::string kSd = "iPod_Control/iTunes/iTunesSD";

const Shown kAfterSuccess{false, false, true, false};
const Shown kAfterFailure{true, true, false, false};

constexpr std::size_t kSdHeader = 18;
constexpr std::size_t kSdEntry = 558;

void MakeReadOnly(const std::string& path) {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
}

TEST(RestoreCommand, SuccessLeavesOnlyTheResultLineAndClose) {
    ListedPlayer open({"Music/one.mp3", "two.mp3"});
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    const ScratchDir& player = open.player;
    Click(Item(dlg, IDC_RESTORE));
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(LogBox(dlg).Text(), dlg.LogText());
    EXPECT_EQ(ShownControls(dlg), kAfterSuccess);
    EXPECT_EQ(ReadFileBytes(player / kSd).size(), kSdHeader + 2 * kSdEntry);
}

struct FailureCase {
    const char* name;
    std::function<void(const ScratchDir&)> breakPlayer; // after the listing
};

const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> cases = {
        {"songs removed after the listing",
         [](const ScratchDir& d) { std::filesystem::remove(d / "song.mp3"); }},
        {"a read-only state file",
         [](const ScratchDir& d) {
             d.Write("iPod_Control/iTunes/iTunesPState", "state");
             MakeReadOnly(d / "iPod_Control/iTunes/iTunesPState");
         }},
        {"a read-only song list",
         [](const ScratchDir& d) {
             d.Write(kSd, "old");
             MakeReadOnly(d / kSd);
         }},
    };
    return cases;
}

TEST(RestoreCommand, FailureLeavesOnlyTheFailureLineAndTheButtons) {
    for (const FailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.name);
        ListedPlayer open({"song.mp3"});
        ASSERT_TRUE(open.listed);
        CRestoreDlg& dlg = open.dlg;
        const ScratchDir& player = open.player;
        c.breakPlayer(player);
        Click(Item(dlg, IDC_RESTORE));
        EXPECT_EQ(dlg.LogText(), LogOf({kFailed}));
        EXPECT_EQ(LogBox(dlg).Text(), dlg.LogText());
        EXPECT_EQ(ShownControls(dlg), kAfterFailure);
    }
}

TEST(RestoreCommand, ASecondPressReplacesTheFailureLine) {
    const struct {
        const char* name;
        bool mended;
        std::string log;
        Shown shown;
    } cases[] = {
        {"fails again", false, LogOf({kFailed}), kAfterFailure},
        {"succeeds once mended", true, LogOf({kDone}), kAfterSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListedPlayer open({"song.mp3"});
        ASSERT_TRUE(open.listed);
        CRestoreDlg& dlg = open.dlg;
        const ScratchDir& player = open.player;
        std::filesystem::remove(player / "song.mp3");
        Click(Item(dlg, IDC_RESTORE));
        ASSERT_EQ(dlg.LogText(), LogOf({kFailed}));
        if (c.mended) {
            player.Write("song.mp3");
        }
        Click(Item(dlg, IDC_RESTORE));
        EXPECT_EQ(dlg.LogText(), c.log);
        EXPECT_EQ(ShownControls(dlg), c.shown);
    }
}

TEST(RestoreCommand, TheScrollBarStaysWhenTheLogIsCleared) {
    std::vector<std::string> songs;
    for (int i = 0; i < 20; ++i) {
        songs.push_back("song " + std::to_string(i) + ".mp3");
    }
    ListedPlayer open(songs);
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    EditControl& log = LogBox(dlg);
    ASSERT_TRUE(log.verticalScrollBar()->isVisible());
    Click(Item(dlg, IDC_RESTORE));
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(log.DisplayLineCount(), 2);
    EXPECT_TRUE(log.verticalScrollBar()->isVisible());
}

} // namespace
