// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog as players are plugged in, pulled out and ejected, on a
// recording view: the window reports the players mounted, the dialog answers.

#include "app/restoredlg.h"
#include "scan/deviceroot.h"
#include "tests/app/recordingview.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drives CRestoreDlg through the calls a window would make and compares its log, its buttons and
// the recorded ejects with what is expected. A test makes scratch folders that stand for players,
// then a RecordingView, then the dialog, and calls OnInitDialog, OnPaint, OnPlayersChanged and
// OnRestore in the order under test. OnPlayersChanged takes the list of mounted players, so
// leaving a folder out of it unplugs the player while its files stay on disk. Ejecting goes
// through a callback that only notes the path and returns a prepared outcome.
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
const std::string kPlugIn = "Plug in the iPod shuffle: Plumdeck lists it as soon as it is there.";
const std::string kEjected = "The player was ejected: you can unplug it now.";
const std::string kRemoved = "The player was removed.";
const std::vector<std::string> kRefusal = {"Plumdeck must run from the iPod device!",
                                           "..no mp3 files found :("};

// The last line gets its line break too, so results can be joined: listed + LogOf({kRemoved}) is
// the earlier log with one line more.
std::string LogOf(const std::vector<std::string>& lines) {
    std::string log;
    for (const std::string& line : lines) {
        log += line + "\r\n";
    }
    return log;
}

// lines is a copy, so the shared kRefusal stays as it is.
std::vector<std::string> Plus(std::vector<std::string> lines, const std::string& more) {
    lines.push_back(more);
    return lines;
}

// RecordingView starts with every control shown, so this holds only once the dialog has hidden
// Cancel and Restore.
bool OnlyClose(const RecordingView& view) {
    return view.Shown(DialogControl::Close) && !view.Shown(DialogControl::Cancel) &&
           !view.Shown(DialogControl::Restore);
}

bool OffersRestore(const RecordingView& view) {
    return !view.Shown(DialogControl::Close) && view.Shown(DialogControl::Cancel) &&
           view.Shown(DialogControl::Restore);
}

// Started from the system drive with no player mounted.
DeviceRoot NoPlayer() {
    return DeviceRoot{SystemTopFolder(), {}, false, SystemTopFolder()};
}

// What a dialog started on the folder shows once it has listed it.
std::string ListingOf(const std::string& folder) {
    // This dialog gets no PlayerHandling and never restores, so its text is what plainly starting
    // on the folder gives. Tests compare a player that comes later with it.
    RecordingView view;
    CRestoreDlg dlg(view, FindDeviceRoot(folder));
    dlg.OnInitDialog();
    dlg.OnPaint();
    return dlg.LogText();
}

struct Ejects {
    std::vector<std::string> asked;
    EjectOutcome outcome{true, ""};
};

// The callback keeps a reference to ejects, so ejects must outlive the dialog; the tests declare
// it first. An outcome set after this call is still the one returned.
CRestoreDlg::PlayerHandling Handling(Ejects& ejects) {
    CRestoreDlg::PlayerHandling handling;
    handling.waitForPlayer = true;
    handling.ejectAfterRestore = true;
    handling.eject = [&ejects](const std::string& top) {
        ejects.asked.push_back(top);
        return ejects.outcome;
    };
    return handling;
}

TEST(PlayerComes, WithoutAPlayerTheDialogWaitsAndListsTheFirstOneThatComes) {
    ScratchDir first(ScratchDir::Layout::Player);
    ScratchDir second(ScratchDir::Layout::Player);
    first.Write("b.mp3");
    first.Write("A.mp3");
    second.Write("other.mp3");
    Ejects ejects;
    RecordingView view;
    CRestoreDlg dlg(view, NoPlayer());
    dlg.SetPlayerHandling(Handling(ejects));
    dlg.OnInitDialog();
    dlg.OnPlayersChanged({});
    dlg.OnPaint();
    EXPECT_EQ(dlg.LogText(), LogOf(Plus(kRefusal, kPlugIn)));
    EXPECT_TRUE(OnlyClose(view));
    EXPECT_TRUE(dlg.WaitingForPlayer());

    dlg.OnPlayersChanged({}); // another drive came or went
    EXPECT_EQ(dlg.LogText(), LogOf(Plus(kRefusal, kPlugIn)));

    // Both players come in one report, and the first in the list is taken.
    dlg.OnPlayersChanged({first.Path(), second.Path()});
    EXPECT_FALSE(dlg.WaitingForPlayer());
    EXPECT_EQ(dlg.LogText(), ListingOf(first.Path()));
    // The dialog's own text and the text it sent to the view are kept apart, so both are checked.
    EXPECT_EQ(view.LogText(), ListingOf(first.Path()));
    EXPECT_TRUE(OffersRestore(view));

    dlg.OnPlayersChanged({second.Path(), first.Path()}); // the other waits its turn
    EXPECT_EQ(dlg.LogText(), ListingOf(first.Path()));

    dlg.OnRestore();
    // The restore's lines replace the listing instead of following it.
    EXPECT_EQ(dlg.LogText(), LogOf({kDone, kEjected}));
    EXPECT_EQ(ejects.asked, std::vector<std::string>{first.Path()});
    EXPECT_TRUE(PathExists(first / "iPod_Control/iTunes/iTunesSD"));
    EXPECT_FALSE(PathExists(second / "iPod_Control/iTunes/iTunesSD"));
}

TEST(PlayerComes, APlayerWithNothingToListComesLikeOneStartedOn) {
    ScratchDir empty(ScratchDir::Layout::Player);
    Ejects ejects;
    RecordingView view;
    CRestoreDlg dlg(view, NoPlayer());
    dlg.SetPlayerHandling(Handling(ejects));
    dlg.OnInitDialog();
    dlg.OnPaint();
    dlg.OnPlayersChanged({empty.Path()});
    EXPECT_EQ(dlg.LogText(), ListingOf(empty.Path()));
    EXPECT_TRUE(OnlyClose(view));
    // A player without songs ends the wait as well; the dialog does not go on to look for a fuller
    // one.
    EXPECT_FALSE(dlg.WaitingForPlayer());
}

TEST(PlayerComes, NoWaitingUnlessAskedNorWhenAFolderWasNamedOrSeveralAreMounted) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    ScratchDir notAPlayer;
    Ejects ejects;
    // In turn: no player, but no handling set, so waiting was never asked for; a named folder that
    // is no player; two mounted folders, between which the dialog does not choose.
    const struct {
        DeviceRoot root;
        bool handled;
    } cases[] = {
        {NoPlayer(), false},
        {FindDeviceRoot(notAPlayer.Path()), true},
        {DeviceRoot{
             SystemTopFolder(), {player.Path(), notAPlayer.Path()}, false, SystemTopFolder()},
         true},
    };
    for (const auto& c : cases) {
        RecordingView view;
        CRestoreDlg dlg(view, c.root);
        if (c.handled) {
            dlg.SetPlayerHandling(Handling(ejects));
        }
        dlg.OnInitDialog();
        dlg.OnPaint();
        // Kept to show that a good player arriving afterwards changes nothing.
        const std::string refused = dlg.LogText();
        EXPECT_EQ(refused.find(kPlugIn), std::string::npos) << refused;
        EXPECT_FALSE(dlg.WaitingForPlayer());
        dlg.OnPlayersChanged({player.Path()});
        EXPECT_EQ(dlg.LogText(), refused);
        EXPECT_TRUE(OnlyClose(view));
    }
}

TEST(PlayerGoes, UnpluggedBeforeTheRestoreOnlyCloseIsLeft) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    Ejects ejects;
    RecordingView view;
    CRestoreDlg dlg(view, FindDeviceRoot(player.Path()));
    dlg.SetPlayerHandling(Handling(ejects));
    dlg.OnInitDialog();
    // The player has to be reported mounted once before its absence can count as a removal; the
    // next test leaves this out.
    dlg.OnPlayersChanged({player.Path()});
    dlg.OnPaint();
    const std::string listed = dlg.LogText();
    dlg.OnPlayersChanged({player.Path()});
    EXPECT_EQ(dlg.LogText(), listed);

    dlg.OnPlayersChanged({});
    EXPECT_EQ(dlg.LogText(), listed + LogOf({kRemoved}));
    EXPECT_TRUE(OnlyClose(view));
    // The scratch folder still exists, so a restore could write to it. That iTunes is not created
    // shows that the dialog itself holds back after the removal.
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), listed + LogOf({kRemoved}));
    EXPECT_FALSE(PathExists(player / "iPod_Control/iTunes"));

    dlg.OnPlayersChanged({player.Path()}); // plugged in again: still only Close
    EXPECT_EQ(dlg.LogText(), listed + LogOf({kRemoved}));
    EXPECT_TRUE(ejects.asked.empty());
}

// A folder named as PLAYER that no drive is mounted on is never taken for
// removed, nor ejected.
TEST(PlayerGoes, AFolderThatWasNeverAMountedDriveStays) {
    ScratchDir folder(ScratchDir::Layout::Player);
    folder.Write("a.mp3");
    Ejects ejects;
    RecordingView view;
    CRestoreDlg dlg(view, FindDeviceRoot(folder.Path()));
    dlg.SetPlayerHandling(Handling(ejects));
    dlg.OnInitDialog();
    dlg.OnPlayersChanged({});
    dlg.OnPaint();
    dlg.OnPlayersChanged({});
    EXPECT_TRUE(OffersRestore(view));
    // Handling asks for an eject after a restore, yet none may follow, because no report ever
    // named this folder.
    dlg.OnRestore();
    EXPECT_EQ(dlg.LogText(), LogOf({kDone}));
    EXPECT_TRUE(ejects.asked.empty());
}

TEST(PlayerEjected, AfterSuccessOnlyAndAsAsked) {
    // lines is the whole log after the restore. A failed eject leaves kDone first, since the
    // restore itself succeeded, and puts the outcome's message in the brackets of the next line.
    const struct {
        bool eject;
        EjectOutcome outcome;
        std::vector<std::string> lines;
    } cases[] = {
        {true, {true, ""}, {kDone, kEjected}},
        {true,
         {false, "Error unmounting /dev/sdb1: target is busy"},
         {kDone, "The player could not be ejected (Error unmounting /dev/sdb1: target is "
                 "busy): eject it before you unplug it."}},
        {false, {true, ""}, {kDone}}, // --no-eject
    };
    for (const auto& c : cases) {
        ScratchDir player(ScratchDir::Layout::Player);
        player.Write("a.mp3");
        Ejects ejects;
        ejects.outcome = c.outcome;
        CRestoreDlg::PlayerHandling handling = Handling(ejects);
        handling.ejectAfterRestore = c.eject;
        RecordingView view;
        CRestoreDlg dlg(view, FindDeviceRoot(player.Path()));
        dlg.SetPlayerHandling(handling);
        dlg.OnInitDialog();
        dlg.OnPlayersChanged({player.Path()});
        dlg.OnPaint();
        dlg.OnRestore();
        EXPECT_EQ(dlg.LogText(), LogOf(c.lines));
        // Exactly one eject, of the restored player, or none when not asked for; a failed one is
        // not tried again.
        EXPECT_EQ(ejects.asked,
                  c.eject ? std::vector<std::string>{player.Path()} : std::vector<std::string>{});
        // Holds for the failed eject too: once restored, only closing is left.
        EXPECT_TRUE(OnlyClose(view));
        dlg.OnPlayersChanged({}); // the ejected player goes: nothing more to say
        EXPECT_EQ(dlg.LogText(), LogOf(c.lines));
    }
}

TEST(PlayerEjected, AFailedRestoreEjectsNothing) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    Ejects ejects;
    RecordingView view;
    CRestoreDlg dlg(view, FindDeviceRoot(player.Path()));
    dlg.SetPlayerHandling(Handling(ejects));
    dlg.OnInitDialog();
    dlg.OnPlayersChanged({player.Path()});
    dlg.OnPaint();
    // Deleted after the listing, so Restore is still on offer, but the restore searches again and
    // finds no song. The player's folders stay, so it is still accepted as a player.
    std::filesystem::remove(player / "a.mp3");
    dlg.OnRestore();
    // Compared to the character, including the space that ends the second line.
    EXPECT_EQ(dlg.LogText(), LogOf({"no mp3 files found", "Action failed. :( "}));
    EXPECT_TRUE(ejects.asked.empty());
}

} // namespace
