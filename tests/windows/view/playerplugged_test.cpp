// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window as a player's volume arrives, on the folder mapped as
// removable drive R: (the wine_drive_r fixture), and the eject of that drive
// as far as Wine carries it out.
#include "app/resource.h"
#include "app/restoredlg.h"
#include "app/win32/restoredlgevents.h"
#include "platform/eject.h"
#include "platform/win32/systemreason.h"
#include "scan/deviceroot.h"
#include "scan/playerwatch.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <dbt.h>

#include <string>

namespace {

const std::string kDrive = PLUMDECK_TEST_DRIVE;
const std::string kPlugIn = "Plug in the iPod shuffle: Plumdeck lists it as soon as it is there.";

// The window as the program makes it: watching the players.
class WatchingWindow {
public:
    explicit WatchingWindow(DeviceRoot root) : dlg(window, std::move(root)) {
        CRestoreDlg::PlayerHandling handling;
        handling.waitForPlayer = true;
        dlg.SetPlayerHandling(std::move(handling));
        listed = window.Create(events) &&
                 PumpUntil(window.Handle(), [this] { return !dlg.FirstPaintPending(); });
    }
    // What Windows sends when the drive's volume comes.
    void VolumeArrives(char letter) {
        DEV_BROADCAST_VOLUME volume{};
        volume.dbcv_size = sizeof volume;
        volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
        volume.dbcv_unitmask = 1u << (letter - 'A');
        SendMessageW(window.Handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL,
                     reinterpret_cast<LPARAM>(&volume));
        PumpPending(window.Handle());
    }

    RestoreWindow window;
    CRestoreDlg dlg;
    PlayerWatch players;
    RestoreDlgEvents events{dlg, &players};
    bool listed = false;
};

std::string ListingOf(const std::string& player) {
    RestoreWindow window;
    CRestoreDlg dlg(window, FindDeviceRoot(player));
    RestoreDlgEvents events(dlg);
    if (!window.Create(events) ||
        !PumpUntil(window.Handle(), [&dlg] { return !dlg.FirstPaintPending(); })) {
        return "(not listed)";
    }
    return dlg.LogText();
}

TEST(PlayerPlugged, TheWaitingWindowListsTheDriveWhoseVolumeArrived) {
    WatchingWindow waiting(DeviceRoot{"C:", {}, false, "C:"});
    ASSERT_TRUE(waiting.listed);
    EXPECT_EQ(waiting.dlg.LogText(), "Plumdeck must run from the iPod device!\r\n"
                                     "..no mp3 files found :(\r\n" +
                                         kPlugIn + "\r\n");
    EXPECT_TRUE(waiting.dlg.WaitingForPlayer());

    waiting.VolumeArrives(kDrive[0]);
    EXPECT_FALSE(waiting.dlg.WaitingForPlayer());
    EXPECT_EQ(waiting.dlg.LogText(), ListingOf(kDrive));
    EXPECT_EQ(waiting.window.Log().Text(), waiting.dlg.LogText());
}

// Eject opens the drive's volume (\\.\R:), locks it, dismounts it and ejects
// its medium. Wine opens and locks a folder mapped as a drive but does not
// implement the dismount: eject stops there with the system's reason, and
// the drive stays as it was, its lock given back.
TEST(PlayerEjected, AMappedDriveCannotBeEjectedUnderWineAndSaysWhy) {
    const EjectOutcome outcome = EjectDrive(kDrive);
    EXPECT_FALSE(outcome.ejected);
    EXPECT_EQ(outcome.reason, SystemReason(ERROR_NOT_SUPPORTED));
    EXPECT_NE(GetFileAttributesW(L"" PLUMDECK_TEST_DRIVE_W L"\\iPod_Control"),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(EjectDrive(kDrive).reason, outcome.reason) << "the lock was kept";

    const EjectOutcome notADrive = EjectDrive("Z:\\tmp");
    EXPECT_FALSE(notADrive.ejected);
    EXPECT_EQ(notADrive.reason, "not the top folder of a drive: Z:\\tmp");
}

} // namespace
