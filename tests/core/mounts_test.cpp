// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/mountinfo.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

namespace {

// Checks how the Linux mount table is read, what it says about a given folder, and how the program
// finds a mounted player by itself. The first two tests work on tables written out as text, so
// they need no rights and depend on no real mount: ParseMountInfo makes the entries, and
// DescribeVolumeTopIn answers from them. The last one runs the program through a script on real
// tmpfs mounts and is skipped where those cannot be made.
TEST(ParseMountInfo, ReadsMountPointAndTypeWithEscapes) {
    // The fields before the lone dash vary in number: one tag, two, or none. Type and source must
    // therefore be found from the dash and not by counting columns.
    const std::string text =
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "95 22 8:17 / /media/me/MY\\040IPOD rw,nosuid shared:50 master:2 - vfat /dev/sdb1 rw\n"
        "96 22 8:18 / /media/tab\\011and\\134slash rw - vfat /dev/sdc1 rw\n"
        "97 22 0:5 / /proc rw - proc proc rw\n"
        "garbage line\n";
    const std::vector<MountEntry> mounts = ParseMountInfo(text);
    // Five lines give four entries, as the one without the right form is dropped. An ASSERT,
    // because the lines below index into the result.
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].fsType, "ext4");
    EXPECT_EQ(mounts[1].mountPoint, "/media/me/MY IPOD");
    EXPECT_EQ(mounts[1].fsType, "vfat");
    EXPECT_EQ(mounts[1].source, "/dev/sdb1");
    // The table writes such bytes as three octal digits: \011 is 9, a tab, and \134 is 92, a
    // backslash.
    EXPECT_EQ(mounts[2].mountPoint, "/media/tab\tand\\slash");
    EXPECT_TRUE(IsNeverAPlayer(mounts[3].fsType));
    EXPECT_FALSE(IsNeverAPlayer("vfat"));
}

// A drive without iPod_Control may be a freshly formatted player only when
// it is the top of a FAT family file system, and not the system's boot files.
TEST(DescribeVolumeTop, TellsTopFolderFatFamilyAndBootPartition) {
    const std::vector<MountEntry> mounts =
        ParseMountInfo("22 1 254:0 / / rw - ext4 /dev/vda rw\n"
                       "30 22 254:1 / /home rw - ext4 /dev/vdb rw\n"
                       "31 22 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
                       "32 22 8:2 / /boot rw - ext2 /dev/sda2 rw\n"
                       "33 22 8:3 / /boot/firmware rw - vfat /dev/sda3 rw\n"
                       "40 22 8:17 / /media/me/IPOD rw - vfat /dev/sdb1 rw\n"
                       "41 22 8:18 / /media/me/EXFAT rw - exfat /dev/sdb2 rw\n"
                       "42 22 8:19 / /media/me/OLD rw - msdos /dev/sdb3 rw\n"
                       "43 22 0:50 / /media/me/FUSEFAT rw - fuse.fusefat /dev/sdc1 rw\n"
                       "44 22 0:51 / /media/me/EXFUSE rw - fuseblk.exfat /dev/sdc2 rw\n"
                       "45 22 0:52 / /media/me/NTFS rw - fuseblk /dev/sdc3 rw\n"
                       "46 22 0:53 / /mnt/image rw - fuse fatfs#/srv/disk.img rw\n"
                       "47 22 0:54 / /mnt/sshfs rw - fuse.sshfs me@host:/ rw\n"
                       "50 22 8:33 / /media/me/SWAP rw - ext4 /dev/sdd1 rw\n"
                       "51 50 8:34 / /media/me/SWAP rw - vfat /dev/sdd2 rw\n");
    const struct {
        const char* folder;
        // In this table a folder that is no top has the other two flags false as well, even
        // /media/me/IPOD/Music on a FAT drive. The root folder is a mount point and still no top.
        // systemBoot does not depend on the type: /boot is ext2 here. /bootstrap guards against
        // matching /boot as a mere text prefix.
        bool isTop, fatFamily, systemBoot;
    } cases[] = {
        {"/", false, false, false},
        {"/home", true, false, false},
        {"/home/me", false, false, false},
        {"/boot/efi", true, true, true},
        {"/boot", true, false, true},
        {"/boot/firmware", true, true, true},
        {"/media/me/IPOD", true, true, false},
        {"/media/me/IPOD/Music", false, false, false},
        {"/media/me/EXFAT", true, true, false},
        {"/media/me/OLD", true, true, false},
        {"/media/me/FUSEFAT", true, true, false},
        {"/media/me/EXFUSE", true, true, false},
        {"/media/me/NTFS", true, false, false}, // a plain fuseblk says nothing
        {"/mnt/image", true, true, false},      // the FUSE server named in the source
        {"/mnt/sshfs", true, false, false},
        {"/media/me/SWAP", true, true, false}, // the later mount is what shows
        {"/bootstrap", false, false, false},
    };
    for (const auto& c : cases) {
        const VolumeTop top = DescribeVolumeTopIn(mounts, c.folder);
        EXPECT_EQ(top.isTop, c.isTop) << c.folder;
        EXPECT_EQ(top.fatFamily, c.fatFamily) << c.folder;
        EXPECT_EQ(top.systemBoot, c.systemBoot) << c.folder;
    }
}

TEST(FindPlayer, ProgramOnTheSystemDriveTakesTheOneMountedPlayer) {
    // Being root is not enough, for instance in a container, so a private mount namespace is tried
    // out first.
    if (!IsRoot() || RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
    }
    const ProgramResult result = RunProgram(
        {std::string(PLUMDECK_TEST_SCRIPTS) + "/tmpfs_player.sh", "1m", "detect", CliPath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The script can also give up by itself with exit code 0 and a reason, so this comes after the
    // check of the exit code.
    if (result.out.starts_with("skip=")) {
        GTEST_SKIP() << result.out;
    }
    // The script's last line names its scratch root. From "root=/tmp/x\n" root becomes "/tmp/x\n",
    // newline included, and base drops that newline so that paths can be built on it.
    const std::string root = result.out.substr(result.out.rfind("root=") + 5);
    const std::string base = root.substr(0, root.size() - 1);
    const std::string refusal =
        "exit=1\nerr: Plumdeck must run from the iPod device!\nerr: ..no mp3 files found :(\n";
    // No player is named in any stage. With none mounted the program refuses, with one it lists
    // that player's song, and with two it names both and refuses instead of choosing.
    EXPECT_EQ(result.out, "--none\n" + refusal + "--one\n" + base + "/My Player/Music/Song.mp3\n" +
                              "--two\nexit=1\nerr: Several players are mounted: " + base +
                              "/My Player, " + base +
                              "/second. Name one as PLAYER.\nerr: Plumdeck must run from the iPod "
                              "device!\nerr: ..no mp3 files found :(\nroot=" +
                              root);
}

} // namespace
