// SPDX-License-Identifier: GPL-3.0-or-later
// Which roots are players, and which players are ours to write: real trees,
// the command line on them, and real mounts.

#include "scan/ipodmodels.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Checks which model numbers mean an early shuffle, then builds player trees and runs list, check
// and restore on them, and last repeats the question on real mounts. A refusal is expected as one
// line with the reason followed by the two lines of kRefusal, all on stderr with stdout empty.
// Refused trees are also examined for changes. Each case makes its own tree, so none depends on
// another, and those that need root are skipped without it.
const std::string kRefusal = "Plumdeck must run from the iPod device!\n..no mp3 files found :(\n";
// What a successful restore prints on stdout, and the whole of it.
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.\n";

// The reason in brackets is either "model" with the number as SysInfo spells it, or what the song
// list gave away. Callers add kRefusal after it.
std::string NotThisModel(const std::string& what) {
    return "This iPod is not a 1st or 2nd generation iPod shuffle (" + what +
           "): nothing was changed.\n";
}

ProgramResult Cli(const char* command, const std::string& player) {
    return RunProgram({CliPath(), command, player});
}

TEST(IpodModels, SayWhatAModelNumberIs) {
    // The leading sales letter may be missing, letter case does not count, and a region ending
    // such as LL/A is ignored. Unknown is kept apart from OtherIpod because it decides
    // differently: AcceptPlayer below restores a player with the unknown xZ999 but refuses one
    // with xA350.
    const struct {
        const char* number;
        ModelKind kind;
    } cases[] = {
        {"M9724", ModelKind::EarlyShuffle},     // 1st generation shuffle
        {"9725", ModelKind::EarlyShuffle},      // without the sales letter
        {"xA546", ModelKind::EarlyShuffle},     // 2nd generation, 2006
        {"MB518LL/A", ModelKind::EarlyShuffle}, // 2nd generation, 2008, with region
        {"xa947", ModelKind::EarlyShuffle},     // any letter case
        {"xA350", ModelKind::OtherIpod},        // nano
        {"xB867", ModelKind::OtherIpod},        // 3rd generation shuffle
        {"MC584", ModelKind::OtherIpod},        // 4th generation shuffle
        {"xB029", ModelKind::OtherIpod},        // classic
        {"xZ999", ModelKind::Unknown},
        {"", ModelKind::Unknown},
        {"A35", ModelKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfModel(c.number), c.kind) << c.number;
    }
}

TEST(IpodModels, ReadTheModelNumberOfASysInfo) {
    // Blanks before the number and a carriage return after it are dropped, while the slash in
    // MA546LL/A belongs to it. Without a ModelNumStr line the result is empty, which KindOfModel
    // calls Unknown.
    const struct {
        const char* text;
        const char* number;
    } cases[] = {
        {"BoardHwName: iPod Q98\nModelNumStr: xA350\nbuildID: 0x1\n", "xA350"},
        {"ModelNumStr:   MA546LL/A \r\n", "MA546LL/A"},
        {"ModelNumStr: xA350\x1b[2J", "xA350"}, // nothing but the number reaches a log line
        {"pszSerialNumber: 123\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelNumberInSysInfo(c.text), c.number) << c.text;
    }
}

// A player tree, and what list, restore and check say of it. Refused players
// keep every file as it was. Each case makes its own iPod_Control, so that
// only one spelling of it is there.
struct PlayerCase {
    const char* what;
    // Called after the song has been written to a new scratch folder; it must make the
    // iPod_Control folder, in the spelling the case is about.
    std::function<void(const ScratchDir&)> fill;
    std::string refusal; // empty: the player is restored
};

TEST(AcceptPlayer, OnlyEarlyShufflesAreWritten) {
    const std::string library(2 * 1024 * 1024, 'T'); // an iTunesDB full of tracks
    // 64 bytes that begin like a song list of the later shuffles. The zeros come from the count
    // constructor, as a literal would end at the first of them.
    const std::string laterList = "bdhs" + std::string(60, '\0');
    const std::vector<PlayerCase> cases = {
        {"a nano",
         [&](const ScratchDir& d) {
             d.Write("iPod_Control/Device/SysInfo", "BoardHwName: iPod\nModelNumStr: xA350\n");
             // The big library is not what gets this player refused: the same file without a
             // SysInfo is accepted further down.
             d.Write("iPod_Control/iTunes/iTunesDB", library);
         },
         NotThisModel("model xA350")},
        {"a nano written by another system, in capitals",
         [&](const ScratchDir& d) {
             // Folder and file names are all capitals here, so on a file system that tells case
             // apart the SysInfo is found only by a search that ignores case.
             d.Write("IPOD_CONTROL/DEVICE/SYSINFO", "ModelNumStr: MA477\n");
             d.Write("IPOD_CONTROL/ITUNES/ITUNESDB", library);
         },
         NotThisModel("model MA477")},
        {"a 4th generation shuffle",
         [&](const ScratchDir& d) { d.Write("iPod_Control/iTunes/iTunesSD", laterList); },
         NotThisModel("its iTunesSD has the layout of the 3rd and 4th generation")},
        {"a plain 2nd generation shuffle",
         [&](const ScratchDir& d) {
             d.Write("iPod_Control/Device/SysInfo", "ModelNumStr: xA546\n");
         },
         ""},
        {"a shuffle whose SysInfo names it, whatever its list holds",
         [&](const ScratchDir& d) {
             d.Write("iPod_Control/Device/SysInfo", "ModelNumStr: M9724\n");
             // The same list gets a player without SysInfo refused above. Here the model number is
             // known to be an early shuffle, and it outweighs the list.
             d.Write("iPod_Control/iTunes/iTunesSD", laterList);
         },
         ""},
        {"no SysInfo at all", [&](const ScratchDir& d) { d.MakeFolder("iPod_Control"); }, ""},
        {"no SysInfo, an iTunesDB full of tracks",
         [&](const ScratchDir& d) { d.Write("iPod_Control/iTunes/iTunesDB", library); }, ""},
        {"a model number in neither table",
         [&](const ScratchDir& d) {
             // A number that no table knows does not refuse a player; only a number known to be
             // another iPod does.
             d.Write("iPod_Control/Device/SysInfo", "ModelNumStr: xZ999\n");
         },
         ""},
        {"a damaged song list",
         [&](const ScratchDir& d) { d.Write("iPod_Control/iTunes/iTunesSD", "garbage"); }, ""},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir player;
        player.Write("Music/song.mp3");
        c.fill(player);
        const ProgramResult list = Cli("list", player.Path());
        const ProgramResult check = Cli("check", player.Path());
        if (c.refusal.empty()) {
            // The newline is part of the joined text: list prints the one song's path and nothing
            // else.
            EXPECT_EQ(list.out, player / "Music/song.mp3\n");
            const ProgramResult restore = Cli("restore", player.Path());
            EXPECT_EQ(restore.exitCode, 0) << restore.err;
            EXPECT_EQ(restore.out, kDone);
            // The restored list must satisfy check, which ties the two commands together.
            EXPECT_EQ(Cli("check", player.Path()).exitCode, 0);
            continue;
        }
        // Taken before restore runs. Both spellings are read although a tree has only one of them;
        // what counts is that each reading is the same afterwards.
        std::vector<std::pair<std::string, std::string>> before;
        for (const char* file : {"iPod_Control/Device/SysInfo", "IPOD_CONTROL/DEVICE/SYSINFO",
                                 "iPod_Control/iTunes/iTunesDB", "IPOD_CONTROL/ITUNES/ITUNESDB",
                                 "iPod_Control/iTunes/iTunesSD"}) {
            before.emplace_back(file, ReadFileBytes(player / file));
        }
        EXPECT_EQ(list.exitCode, 1);
        EXPECT_EQ(list.err, c.refusal + kRefusal);
        EXPECT_EQ(list.out, "");
        // check names what it found instead of calling the list malformed.
        EXPECT_EQ(check.exitCode, 2);
        EXPECT_EQ(check.err, c.refusal + kRefusal);
        EXPECT_EQ(check.out, "");
        const ProgramResult restore = Cli("restore", player.Path());
        // The same refusal ends with 1 from list and restore but with 2 from check.
        EXPECT_EQ(restore.exitCode, 1);
        EXPECT_EQ(restore.err, c.refusal + kRefusal);
        EXPECT_EQ(restore.out, "");
        for (const auto& [file, bytes] : before) {
            EXPECT_EQ(ReadFileBytes(player / file), bytes) << file;
        }
        // Comparing the old files cannot show one that is new, so this name is looked for
        // separately, under both spellings of the folder.
        EXPECT_FALSE(PathExists(player / "iPod_Control/iTunes/iTunesControl"));
        EXPECT_FALSE(PathExists(player / "IPOD_CONTROL/ITUNES/iTunesControl"));
    }
}

#ifndef _WIN32
// A SysInfo that cannot be read might be a nano's: nothing may be written to
// such a player. Root reads every file, so the program runs as "nobody".
TEST(AcceptPlayer, AnUnreadableSysInfoIsRefusedWithItsReason) {
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root to run the program as another user (nobody)";
    }
    if (RunShell("command -v setpriv >/dev/null").exitCode != 0) {
        GTEST_SKIP() << "setpriv is missing: cannot drop root rights for this case";
    }
    ScratchDir player;
    player.Write("Music/song.mp3");
    player.Write("iPod_Control/Device/SysInfo", "ModelNumStr: xA350\n");
    player.Write("iPod_Control/iTunes/iTunesDB", std::string(4096, 'T'));
    // Everything is open to nobody but the SysInfo.
    ASSERT_EQ(RunShell("chmod -R a+rwX \"$1\" && chmod 000 \"$1/iPod_Control/Device/SysInfo\"",
                       {player.Path()})
                  .exitCode,
              0);
    // The user nobody may have no way into the folder where the program was built, so a copy is
    // run from a scratch folder opened to all.
    ScratchDir bin;
    ASSERT_EQ(RunShell("chmod 755 \"$1\"", {bin.Path()}).exitCode, 0);
    const std::string cli = bin / "plumdeck-cli";
    std::filesystem::copy_file(CliPath(), cli);
    const std::string refusal = "Cannot read " + (player / "iPod_Control/Device/SysInfo") +
                                ": Permission denied: nothing was changed.\n" + kRefusal;
    for (const char* command : {"list", "restore", "check"}) {
        SCOPED_TRACE(command);
        // 65534 is the usual number of nobody. The supplementary groups are cleared too, or the
        // program would keep root's groups and the rights that come with them.
        const ProgramResult result = RunProgram({"setpriv", "--reuid=65534", "--regid=65534",
                                                 "--clear-groups", cli, command, player.Path()});
        EXPECT_EQ(result.exitCode, std::string(command) == "check" ? 2 : 1) << result.err;
        EXPECT_EQ(result.err, refusal);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesDB"), std::string(4096, 'T'));
    // The tree had no iTunesSD, so one found here would have been written by the refused restore.
    EXPECT_FALSE(PathExists(player / "iPod_Control/iTunes/iTunesSD"));
}
#endif

// A root is a player when it holds iPod_Control, in any letter case, as a
// folder. Elsewhere nothing is listed and nothing created.
TEST(AcceptPlayer, AFolderWithoutIPodControlIsNoPlayer) {
    // An accepted root needs the entry at its own top level, and as a folder. The Music case names
    // a folder inside a real player, which must not lead the program up to the player around it.
    const struct {
        const char* what;
        std::string control; // made at the top of the scratch folder, if any
        bool controlIsFile;
        std::string named; // the PLAYER given, below the scratch folder
        bool accepted;
    } cases[] = {
        {"the player's top folder", "iPod_Control", false, "", true},
        {"iPod_Control in capitals", "IPOD_CONTROL", false, "", true},
        {"a subfolder of the player named by mistake", "iPod_Control", false, "Music", false},
        {"an ordinary folder on the system disk", "", false, "", false},
        {"a file named iPod_Control", "iPod_Control", true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir top;
        top.Write("Music/song.mp3");
        if (c.controlIsFile) {
            top.Write(c.control, "not a folder");
        } else if (!c.control.empty()) {
            top.MakeFolder(c.control);
        }
        const std::string player = c.named.empty() ? top.Path() : top / c.named;
        const ProgramResult list = Cli("list", player);
        const ProgramResult restore = Cli("restore", player);
        if (c.accepted) {
            EXPECT_EQ(list.exitCode, 0);
            EXPECT_EQ(restore.out, kDone);
            continue;
        }
        // The reason repeats the folder exactly as it was given on the command line.
        const std::string line = player +
                                 " is not the top folder of a player: name the folder that holds "
                                 "iPod_Control.\n";
        EXPECT_EQ(list.exitCode, 1);
        EXPECT_EQ(list.err, line + kRefusal);
        EXPECT_EQ(list.out, "");
        EXPECT_EQ(restore.exitCode, 1);
        EXPECT_EQ(restore.err, line + kRefusal);
        EXPECT_EQ(restore.out, "");
        EXPECT_EQ(Cli("check", player).err, line + kRefusal);
        if (c.controlIsFile) {
            // The file that had the folder's name must still be a file with its old content.
            EXPECT_EQ(ReadFileBytes(player + "/" + c.control), "not a folder");
        } else {
            // Looked for below the folder that was named: in the Music case that is
            // Music/iPod_Control, not the real one beside Music.
            EXPECT_FALSE(PathExists(player + "/iPod_Control"));
        }
    }
}

// Real drives: a /home-like tmpfs that is no player, a fresh one named as
// PLAYER, and the boot partition.
class AcceptMountedPlayer : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the scenarios need no check of
    // their own.
    void SetUp() override {
        if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
            GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
        }
    }
    static ProgramResult Scenario(const char* name) {
        return RunProgram(
            {std::string(PLUMDECK_TEST_SCRIPTS) + "/guard_mounts.sh", name, CliPath()});
    }
};

TEST_F(AcceptMountedPlayer, ADriveWithoutIPodControlIsAPlayerOnlyWhenNamed) {
    const ProgramResult result = Scenario("home");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The script's first line names its root. In "root=/tmp/x\n" the newline is at 11, so 6
    // characters from position 5 give "/tmp/x", without the newline.
    const std::string root = result.out.substr(5, result.out.find('\n') - 5);
    const auto refused = [](const std::string& folder) {
        return "exit=1\nerr: " + folder +
               " is not the top folder of a player: name the folder that holds iPod_Control.\n"
               "err: Plumdeck must run from the iPod device!\nerr: ..no mp3 files found :(\n"
               "control=0\n";
    };
    // The three stages differ in how the program comes to the drive. Found without being named, or
    // through a subfolder, it is refused; named as PLAYER, the drive is accepted without an
    // iPod_Control and restored.
    EXPECT_EQ(result.out, "root=" + root + "\n--found\n" + refused(root) + "--subfolder\n" +
                              refused(root + "/me") + "--named\nexit=0\nout: " + kDone +
                              "sd=576\n");
}

TEST_F(AcceptMountedPlayer, TheBootPartitionIsNeverAPlayer) {
    const ProgramResult result = Scenario("boot");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The script can end well and still report that this scenario cannot be played here, so the
    // skip is looked for after the exit code.
    if (result.out.starts_with("skip=")) {
        GTEST_SKIP() << result.out;
    }
    // The boot partition gets the same words as any folder without iPod_Control; the message does
    // not mention that it is the boot partition.
    EXPECT_EQ(result.out, "exit=1\nerr: /boot is not the top folder of a player: name the folder "
                          "that holds iPod_Control.\nerr: Plumdeck must run from the iPod "
                          "device!\nerr: ..no mp3 files found :(\ncontrol=0\n");
}

} // namespace
