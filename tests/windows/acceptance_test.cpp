// SPDX-License-Identifier: GPL-3.0-or-later
// Which roots the programs work on, with Windows' drives: a folder holding
// iPod_Control is a player; a drive's root without one only when it was
// named or is of the FAT family; any other folder without one is refused
// with the line that says what to name; drive C is never a player.
#include "scan/playeracceptance.h"
#include "tests/windows/guardfiles.h"
#include "tests/windows/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

const std::string kDrive = PLUMDECK_TEST_DRIVE_UTF8;

std::string NotTheTop(const std::string& root) {
    return root + " is not the top folder of a player: name the folder that holds iPod_Control.";
}

TEST(WinAcceptance, WhichRootsAreTakenAsPlayers) {
    ScratchFolder songs;
    ASSERT_TRUE(MakeFolder(songs.Path() + L"\\Music"));
    ScratchFolder player;
    ASSERT_TRUE(MakeFolder(player.Path() + L"\\IPOD_CONTROL"));
    const std::string plainSongs = PlainPath(songs.Path());
    const std::string plainPlayer = PlainPath(player.Path());
    const struct {
        std::string root;
        bool named;
        std::string refusal;
    } cases[] = {
        // The mapped drive holds iPod_Control.
        {kDrive, true, ""},
        {kDrive, false, ""},
        {kDrive + "\\iPod_Control", true, NotTheTop(kDrive + "\\iPod_Control")},
        // Any folder holding it, in any letter case.
        {plainPlayer, true, ""},
        {plainSongs, true, NotTheTop(plainSongs)},
        {plainSongs + "\\Music", true, NotTheTop(plainSongs + "\\Music")},
        // Wine's Z: is a drive's root without iPod_Control, of no FAT
        // family: a fresh player only when the user names it.
        {"Z:", true, ""},
        {"Z:", false, NotTheTop("Z:")},
    };
    for (const auto& c : cases) {
        const Result<void> refusal = PlayerRefusal({c.root, {}, c.named, {}});
        EXPECT_EQ(refusal ? std::string() : refusal.Reason(), c.refusal)
            << c.root << " " << c.named;
    }
}

TEST(WinAcceptance, TheSystemDriveIsRefusedWithTheUsualLines) {
    ScratchFolder player;
    ASSERT_TRUE(MakeFolder(player.Path() + L"\\iPod_Control"));
    const std::string onC = PlainPath(player.Path());
    ASSERT_EQ(onC.rfind("C:\\", 0), 0u);
    for (const std::string& root : {std::string("C:"), std::string("c:"), onC}) {
        RecordingLog log;
        EXPECT_FALSE(AcceptPlayer(log, {root, {}, true, {}}));
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Plumdeck must run from the iPod device!",
                                                       "..no mp3 files found :("}))
            << root;
    }
}

TEST(WinAcceptance, ARefusedFolderGetsItsLineBeforeTheUsualOnes) {
    // Off drive C, where every folder is refused with the usual lines alone.
    const std::string root = PlainPath(FromUnixPath(PLUMDECK_TEST_GUARD_TREE) + L"\\outside");
    RecordingLog log;
    EXPECT_FALSE(AcceptPlayer(log, {root, {}, true, {}}));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{NotTheTop(root), "Plumdeck must run from the iPod device!",
                                        "..no mp3 files found :("}));
    RecordingLog accepted;
    EXPECT_TRUE(AcceptPlayer(accepted, {kDrive, {}, false, {}}));
    EXPECT_TRUE(accepted.lines.empty());
}

} // namespace
