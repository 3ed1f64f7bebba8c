#include "platform/posix/mountinfo.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseMountInfo, ReadsMountPointAndTypeWithEscapes) {
    const std::string text =
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "95 22 8:17 / /media/me/MY\\040IPOD rw,nosuid shared:50 master:2 - vfat /dev/sdb1 rw\n"
        "96 22 8:18 / /media/tab\\011and\\134slash rw - vfat /dev/sdc1 rw\n"
        "97 22 0:5 / /proc rw - proc proc rw\n"
        "garbage line\n";
    const std::vector<MountEntry> mounts = ParseMountInfo(text);
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].fsType, "ext4");
    EXPECT_EQ(mounts[1].mountPoint, "/media/me/MY IPOD");
    EXPECT_EQ(mounts[1].fsType, "vfat");
    EXPECT_EQ(mounts[2].mountPoint, "/media/tab\tand\\slash");
    EXPECT_TRUE(IsNeverAPlayer(mounts[3].fsType));
    EXPECT_FALSE(IsNeverAPlayer("vfat"));
}

TEST(FindPlayer, ProgramOnTheSystemDriveTakesTheOneMountedPlayer) {
    if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
    }
    const ProgramResult result = RunProgram(
        {std::string(PLUMDECK_TEST_SCRIPTS) + "/tmpfs_player.sh", "1m", "detect", CliPath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    if (result.out.starts_with("skip=")) {
        GTEST_SKIP() << result.out;
    }
    const std::string root = result.out.substr(result.out.rfind("root=") + 5);
    const std::string base = root.substr(0, root.size() - 1);
    const std::string refusal =
        "Plumdeck must run from the iPod device!\n..no mp3 files found :(\nexit=1\n";
    EXPECT_EQ(result.out, "--none\n" + refusal + "--one\n" + base + "/My Player/Music/Song.mp3\n" +
                              "--two\nSeveral players are mounted: " + base + "/My Player, " +
                              base + "/second. Name one as PLAYER.\n" + refusal + "root=" + root);
}

} // namespace
