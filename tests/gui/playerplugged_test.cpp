// SPDX-License-Identifier: GPL-3.0-or-later
// The window as players are plugged in and pulled out, told by
// python-dbusmock standing in for udisks2 on a private bus, or, with no
// udisks2 there, by the mount table (a tmpfs mounted in a private mount
// namespace).

#include "app/qt/logbox.h"
#include "tests/gui/guitest.h"
#include "tests/support/linux/mockudisks.h"
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const std::string kPlugIn = "Plug in the iPod shuffle: Plumdeck lists it as soon as it is there.";
const std::string kEjected = "The player was ejected: you can unplug it now.";
const std::string kRefusal1 = "Plumdeck must run from the iPod device!";
const std::string kRefusal2 = "..no mp3 files found :(";
const Shown kOnlyClose{false, false, true, true};
const Shown kBeforeChoice{true, true, false, true};
const std::string kTmpfsTest = "PlayerPlugged.WithoutUdisksTheMountTableTellsOfAPlayerMounted";

// The window as the program opens it: watching the players, ejecting after
// a restore.
std::unique_ptr<RestoreWindow> WatchingWindow(DeviceRoot root, bool eject = true) {
    auto window = std::make_unique<RestoreWindow>(std::move(root));
    CRestoreDlg::PlayerHandling handling;
    handling.waitForPlayer = true;
    handling.ejectAfterRestore = eject;
    window->WatchPlayers(std::move(handling));
    return window;
}

DeviceRoot NoPlayer() {
    return DeviceRoot{"/", {}, false, "/"};
}

// The window's one notifier of players' comings and goings is on the mount
// table's change.
bool WaitsOnTheMountTable(const RestoreWindow& window) {
    const QList<QSocketNotifier*> notifiers = window.findChildren<QSocketNotifier*>();
    return notifiers.size() == 1 && notifiers.front()->isEnabled() &&
           notifiers.front()->type() == QSocketNotifier::Exception;
}

bool LogBecomes(const RestoreWindow& window, const std::string& text) {
    return QTest::qWaitFor([&] { return window.Dialog().LogText() == text; }, kWindowTimeoutMs);
}

TEST(PlayerPlugged, TheWaitingWindowListsAPlayerThatAppearsAndEjectsItAfterTheRestore) {
    MockUdisks udisks;
    ScratchDir stick;
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("b.mp3");
    player.Write("A.mp3");
    const auto window = WatchingWindow(NoPlayer());
    ASSERT_TRUE(ShowAndList(*window));
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kRefusal1, kRefusal2, kPlugIn}));
    EXPECT_EQ(ShownControls(*window), kOnlyClose);

    udisks.AddDrive("sdb", "Generic", "Flash Disk", "vfat");
    udisks.Mount("sdb", stick.Path());
    QTest::qWait(300);
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kRefusal1, kRefusal2, kPlugIn}))
        << "a drive that is no player";

    udisks.AddDrive("sdc", "Generic", "Flash Disk", "vfat");
    udisks.Mount("sdc", player.Path());
    ASSERT_TRUE(LogBecomes(*window, LogOf({player / "A.mp3", player / "b.mp3"})))
        << window->Dialog().LogText();
    EXPECT_EQ(window->Log().Text(), window->Dialog().LogText());
    EXPECT_EQ(ShownControls(*window), kBeforeChoice);

    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kDone, kEjected}));
    EXPECT_EQ(udisks.Calls(), (std::vector<std::string>{
                                  "Unmount " + MockUdisks::BlockPath("sdc"),
                                  "PowerOff " + MockUdisks::DrivePath("sdc"),
                              }));
}

// A player mounted after the program looked for one but before the window's
// first listing: the window heard of it while nothing waited for a player,
// and lists it as soon as it would start waiting.
TEST(PlayerPlugged, APlayerMountedBeforeTheFirstListingIsListed) {
    MockUdisks udisks;
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("A.mp3");
    auto window = std::make_unique<RestoreWindow>(NoPlayer());
    udisks.AddDrive("sdc", "Generic", "Flash Disk", "vfat");
    udisks.Mount("sdc", player.Path());
    CRestoreDlg::PlayerHandling handling;
    handling.waitForPlayer = true;
    window->WatchPlayers(std::move(handling));
    ASSERT_TRUE(ShowAndList(*window));
    EXPECT_TRUE(LogBecomes(*window, LogOf({player / "A.mp3"}))) << window->Dialog().LogText();
    EXPECT_EQ(window->Log().Text(), window->Dialog().LogText());
    EXPECT_EQ(ShownControls(*window), kBeforeChoice);
}

TEST(PlayerPlugged, APlayerUnpluggedBeforeTheRestoreLeavesOnlyClose) {
    MockUdisks udisks;
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", player.Path());
    const auto window = WatchingWindow(FindDeviceRoot(player.Path()));
    ASSERT_TRUE(ShowAndList(*window));
    const std::string listed = window->Dialog().LogText();

    udisks.Unplug("sdb");
    ASSERT_TRUE(LogBecomes(*window, listed + LogOf({"The player was removed."})));
    EXPECT_EQ(ShownControls(*window), kOnlyClose);
    EXPECT_FALSE(fs::exists(player / "iPod_Control/iTunes"));
}

TEST(PlayerPlugged, AnEjectUdisksRefusesGivesItsMessage) {
    MockUdisks udisks;
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", player.Path());
    udisks.FailNext("Unmount", "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain",
                    "Not authorized to perform operation");
    const auto window = WatchingWindow(FindDeviceRoot(player.Path()));
    ASSERT_TRUE(ShowAndList(*window));
    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(),
              LogOf({kDone, "The player could not be ejected (Not authorized to perform "
                            "operation): eject it before you unplug it."}));
}

TEST(PlayerPlugged, NoEjectKeepsThePlayerMounted) {
    MockUdisks udisks;
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    udisks.AddDrive("sdb", "Apple", "iPod", "vfat");
    udisks.Mount("sdb", player.Path());
    const auto window = WatchingWindow(FindDeviceRoot(player.Path()), false);
    ASSERT_TRUE(ShowAndList(*window));
    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kDone}));
    EXPECT_EQ(udisks.Calls(), std::vector<std::string>{});
}

// A bus with no udisks2 on it, and a player folder that is no mounted drive:
// the window lists and restores as it always did, and ejects nothing.
TEST(PlayerPlugged, WithoutUdisksAFolderIsListedAndRestoredAsBefore) {
    const PrivateSystemBus noUdisks;
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    const auto window = WatchingWindow(FindDeviceRoot(player.Path()));
    ASSERT_TRUE(ShowAndList(*window));
    EXPECT_EQ(window->Dialog().LogText(), LogOf({player / "a.mp3"}));
    Click(window->RestoreButton());
    EXPECT_EQ(window->Dialog().LogText(), LogOf({kDone}));
    EXPECT_EQ(ShownControls(*window), (Shown{false, false, true, false}));
}

// Runs inside a private mount namespace: the player is made on a tmpfs
// aside, then moved to where the desktop would mount it, so that it shows
// there whole, as a player plugged in does. Aside, it is no player until the
// window waits: one mounted before would be listed at once. The window
// watching udisks2 when the bus goes away watches the mount table from then
// on, as one started without udisks2 does.
void MountAPlayerWhileTheWindowWaits(bool busGoes) {
    std::unique_ptr<PrivateSystemBus> bus =
        busGoes ? std::make_unique<MockUdisks>() : std::make_unique<PrivateSystemBus>();
    ScratchDir aside;
    ScratchDir target;
    ASSERT_EQ(RunShell("mount -t tmpfs -o size=4m plumdeck-player \"$1\" && "
                       "touch \"$1/song.mp3\"",
                       {aside.Path()})
                  .exitCode,
              0);
    const auto window = WatchingWindow(NoPlayer());
    ASSERT_TRUE(ShowAndList(*window));
    ASSERT_EQ(window->Dialog().LogText(), LogOf({kRefusal1, kRefusal2, kPlugIn}));
    if (busGoes) {
        ASSERT_EQ(RunShell("kill \"$1\"", {std::to_string(bus->DaemonPid())}).exitCode, 0);
    }
    // Only then is the player mounted: the window is told of it by the
    // table's change alone, and is not kept busy by anything else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return WaitsOnTheMountTable(*window); }, kWindowTimeoutMs));
    ASSERT_TRUE(fs::create_directory(aside / "iPod_Control"));
    ASSERT_EQ(RunShell("mount --move \"$1\" \"$2\"", {aside.Path(), target.Path()}).exitCode, 0);
    EXPECT_TRUE(LogBecomes(*window, LogOf({target / "song.mp3"}))) << window->Dialog().LogText();
    Click(window->RestoreButton());
    // The mount table tells of players, but only udisks2 ejects them.
    EXPECT_EQ(window->Dialog().LogText(),
              LogOf({kDone, "The player could not be ejected (ejecting needs the udisks2 "
                            "service, which does not answer): eject it before you unplug it."}));
    EXPECT_TRUE(fs::exists(target / "iPod_Control/iTunes/iTunesSD"));
    RunShell("umount \"$1\"", {target.Path()});
}

TEST(PlayerPlugged, WithoutUdisksTheMountTableTellsOfAPlayerMounted) {
    if (std::getenv("PLUMDECK_IN_MOUNT_NAMESPACE") != nullptr) {
        for (const bool busGoes : {false, true}) {
            SCOPED_TRACE(busGoes ? "udisks2 until the bus goes" : "a bus without udisks2");
            MountAPlayerWhileTheWindowWaits(busGoes);
        }
        return;
    }
    if (!IsRoot()) {
        GTEST_SKIP() << "needs root for private tmpfs mounts (unshare -m)";
    }
    if (RunShell("unshare -m true").exitCode != 0) {
        GTEST_SKIP() << "unshare -m is not permitted here";
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const ProgramResult child =
        RunShell("PLUMDECK_IN_MOUNT_NAMESPACE=1 exec unshare -m sh -c "
                 "'mount --make-rprivate / && exec \"$0\" \"$1\"' \"$1\" \"$2\"",
                 {self, "--gtest_filter=" + kTmpfsTest});
    EXPECT_EQ(child.exitCode, 0) << child.out << child.err;
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
    EXPECT_EQ(child.out.find("SKIPPED"), std::string::npos) << child.out;
}

} // namespace
