// SPDX-License-Identifier: GPL-3.0-or-later
// The players' comings and goings as udisks2 tells them, and their eject,
// against python-dbusmock standing in for udisks2 on a private bus.
#include "platform/eject.h"
#include "scan/deviceroot.h"
#include "scan/playerwatch.h"
#include "tests/support/linux/mockudisks.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <poll.h>

namespace {

using Players = std::vector<std::string>;

// Waits (a few seconds at most) for the watch to report a change.
bool ChangeArrives(PlayerWatch& watch) {
    // The steady clock is not moved when the system time is set, so the limit holds. The ten
    // seconds are used up only when no change comes.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        // Descriptor and events are asked for again in each round, so the wait follows the watch
        // if either one changes.
        pollfd watched{watch.Descriptor(), watch.PollEvents(), 0};
        ::poll(&watched, 1, 100);
        // Process decides, not the result of poll: it is called after a timeout too, and a wake-up
        // that changes nothing for the watch just leads to another round.
        if (watch.Process()) {
            return true;
        }
    }
    return false;
}

TEST(DriveWatch, ListsAFatPlayerOnceMountedAndForgetsItWhenUnmountedOrPulled) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    // The watch is declared after the mock so that the bus is up before it connects, and so that
    // it is destroyed before the bus goes away.
    PlayerWatch watch;
    EXPECT_EQ(watch.Players(), Players{});

    udisks.AddDrive("sdb", "Generic", "Flash Disk", "vfat");
    // A new drive counts as a change even while the list stays empty. Each step waits for its own
    // change, or the next step could take this one for its own.
    ASSERT_TRUE(ChangeArrives(watch));
    EXPECT_EQ(watch.Players(), Players{}) << "not mounted yet";

    udisks.Mount("sdb", player.Path());
    ASSERT_TRUE(ChangeArrives(watch));
    EXPECT_EQ(watch.Players(), Players{player.Path()});

    // An empty path tells the mock that the drive is no longer mounted.
    udisks.Mount("sdb", "");
    ASSERT_TRUE(ChangeArrives(watch));
    EXPECT_EQ(watch.Players(), Players{});

    udisks.Mount("sdb", player.Path());
    ASSERT_TRUE(ChangeArrives(watch));
    // The drive is pulled while still mounted, and the player must go from the list without an
    // unmount being asked for first.
    udisks.Unplug("sdb");
    ASSERT_TRUE(ChangeArrives(watch));
    EXPECT_EQ(watch.Players(), Players{});
}

TEST(DriveWatch, TellsPlayersFromOtherDrives) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    const ScratchDir stick;
    const ScratchDir formatted;
    const ScratchDir linuxDisk(ScratchDir::Layout::Player);
    const ScratchDir exfat(ScratchDir::Layout::Player);
    // Either sign is enough on a format a player can have: an iPod_Control folder, or a drive that
    // names itself as a player. The ext4 disk has the folder and still does not count. The rows
    // refer to the scratch folders above, which outlive them.
    const struct {
        const char* name;
        const char* vendor;
        const char* model;
        const char* idType;
        const ScratchDir& folder;
        bool player;
    } cases[] = {
        {"sdb", "Generic", "Flash Disk", "vfat", player, true},
        {"sdc", "Generic", "Flash Disk", "vfat", stick, false},    // no iPod_Control
        {"sdd", "Apple", "iPod", "vfat", formatted, true},         // the drive says so
        {"sde", "Generic", "Hard Disk", "ext4", linuxDisk, false}, // not a player's format
        {"sdf", "Generic", "Card Reader", "exfat", exfat, true},
    };
    Players expected;
    for (const auto& c : cases) {
        udisks.AddDrive(c.name, c.vendor, c.model, c.idType);
        udisks.Mount(c.name, c.folder.Path());
        if (c.player) {
            expected.push_back(c.folder.Path());
        }
    }
    // The watch starts when the drives are already mounted, so this covers its first listing and
    // needs no wait for a change.
    PlayerWatch watch;
    Players found = watch.Players();
    // Scratch folder names and the order of the listing need not follow the table, so both sides
    // are sorted before they are compared.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

// Properties of types udisks2 never gives them, on one drive: they count
// as not given, and every other drive is listed and ejected as always.
TEST(DriveWatch, ADriveWithPropertiesOfOddTypesHidesNoOther) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    udisks.AddOddDrive("sda");
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", player.Path());
    PlayerWatch watch;
    EXPECT_EQ(watch.Players(), Players{player.Path()});
    EXPECT_EQ(watch.PollEvents() & POLLPRI, 0) << "udisks2 is watched, not the mount table";

    const EjectOutcome outcome = EjectDrive(player.Path());
    EXPECT_TRUE(outcome.ejected) << outcome.reason;
    // The calls are compared as a whole and in order, so a call to the odd drive would fail here
    // as well.
    EXPECT_EQ(udisks.Calls(), (std::vector<std::string>{
                                  "Unmount " + MockUdisks::BlockPath("sdb"),
                                  "PowerOff " + MockUdisks::DrivePath("sdb"),
                              }));
}

TEST(DriveWatch, WithoutUdisksOnTheBusTheMountTableTells) {
    const PrivateSystemBus bus; // a bus, and no udisks2 on it
    PlayerWatch watch;
    // The machine running the test may have a player mounted, so the expected list is taken from
    // the mount table itself and not assumed to be empty.
    EXPECT_EQ(watch.Players(), FindMountedPlayers());
    // The kernel signals a change of the mount table as a priority event, which is why nothing
    // else is waited for.
    EXPECT_EQ(watch.PollEvents(), POLLPRI);
}

TEST(Eject, UnmountsThenPowersOffTheDriveTheFolderIsOn) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    const ScratchDir other(ScratchDir::Layout::Player);
    udisks.AddDrive("sdb", "Generic", "Flash Disk", "vfat");
    // Two players are mounted and the second one is ejected, so picking the first drive found
    // would show in the calls.
    udisks.AddDrive("sdc", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", other.Path());
    udisks.Mount("sdc", player.Path());

    const EjectOutcome outcome = EjectDrive(player.Path());
    EXPECT_TRUE(outcome.ejected) << outcome.reason;
    EXPECT_EQ(udisks.Calls(), (std::vector<std::string>{
                                  "Unmount " + MockUdisks::BlockPath("sdc"),
                                  "PowerOff " + MockUdisks::DrivePath("sdc"),
                              }));
}

TEST(Eject, EjectsADriveThatCannotBePoweredOff) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    // With these two flags the drive gets Eject where the others get PowerOff, still after Unmount
    // and on the same drive path.
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat", false, true);
    udisks.Mount("sdb", player.Path());

    const EjectOutcome outcome = EjectDrive(player.Path());
    EXPECT_TRUE(outcome.ejected) << outcome.reason;
    EXPECT_EQ(udisks.Calls(), (std::vector<std::string>{
                                  "Unmount " + MockUdisks::BlockPath("sdb"),
                                  "Eject " + MockUdisks::DrivePath("sdb"),
                              }));
}

TEST(Eject, SaysWhyInUdisksOwnWords) {
    // The last column holds the calls expected after Unmount. When Unmount fails it is empty,
    // since a drive still in use must not lose power. When PowerOff fails the unmounting has been
    // done, yet the outcome is still not ejected.
    const struct {
        const char* method;
        const char* error;
        const char* message;
        std::vector<std::string> calls; // beyond Unmount
    } cases[] = {
        {"Unmount",
         "org.freedesktop.UDisks2.Error.DeviceBusy",
         "Error unmounting /dev/sdb1: target is busy",
         {}},
        {"Unmount",
         "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain",
         "Not authorized to perform operation",
         {}},
        {"PowerOff",
         "org.freedesktop.UDisks2.Error.Failed",
         "Error powering off drive: the device is in use",
         {"PowerOff"}},
    };
    for (const auto& c : cases) {
        // A new mock for each row starts with an empty list of calls and no failure left over from
        // the row before.
        MockUdisks udisks;
        const ScratchDir player(ScratchDir::Layout::Player);
        udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
        udisks.Mount("sdb", player.Path());
        udisks.FailNext(c.method, c.error, c.message);

        const EjectOutcome outcome = EjectDrive(player.Path());
        EXPECT_FALSE(outcome.ejected) << c.message;
        // The reason is the message alone, without the D-Bus error name.
        EXPECT_EQ(outcome.reason, c.message);
        std::vector<std::string> expected = {"Unmount " + MockUdisks::BlockPath("sdb")};
        for (const std::string& call : c.calls) {
            expected.push_back(call + " " + MockUdisks::DrivePath("sdb"));
        }
        EXPECT_EQ(udisks.Calls(), expected) << c.message;
    }
}

TEST(Eject, AFolderUdisksDoesNotKnowIsNotEjected) {
    MockUdisks udisks;
    const ScratchDir player(ScratchDir::Layout::Player);
    const EjectOutcome outcome = EjectDrive(player.Path());
    EXPECT_FALSE(outcome.ejected);
    EXPECT_EQ(outcome.reason, "udisks2 knows no drive mounted on " + player.Path());
    // Without a drive for the folder nothing is called, not even Unmount.
    EXPECT_EQ(udisks.Calls(), std::vector<std::string>{});
}

TEST(Eject, NeedsUdisks) {
    const PrivateSystemBus bus;
    const ScratchDir player(ScratchDir::Layout::Player);
    const EjectOutcome outcome = EjectDrive(player.Path());
    EXPECT_FALSE(outcome.ejected);
    // A missing service has a message of its own, apart from the one for a folder that udisks2
    // does not know.
    EXPECT_EQ(outcome.reason, "ejecting needs the udisks2 service, which does not answer");
}

} // namespace
