// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows window on a real player folder, with the dialog's own
// behaviour: the listing, and the log after a restore that succeeds, fails,
// or meets a file it cannot write and is pressed again.
#include "app/resource.h"
#include "app/restoredlg.h"
#include "app/win32/restoredlgevents.h"
#include "app/win32/restorewindow.h"
#include "scan/deviceroot.h"
#include "tests/support/scratchdir.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kProgress = "...in progress. Please, wait...";
const std::string kDone = "Done. Plugoff player and enjoy listening to your music.";
// The blank at the end belongs to the line and is compared with it.
const std::string kFailed = "Action failed. :( ";

// Every line ends in a break, the last one too, which is why the box counts one empty line more
// than the log has.
std::string LogOf(const std::vector<std::string>& lines) {
    std::string log;
    for (const std::string& line : lines) {
        log += line + "\r\n";
    }
    return log;
}

struct Shown {
    bool cancel, restore, close, info;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Shown.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{cancel " << s.cancel << ", restore " << s.restore << ", close " << s.close
         << ", info " << s.info << "}";
}

// The values stand for cancel, restore, close and info, in that order. The first and last sets
// differ only in the heading, and so do the middle two: once a restore has ended in success or
// failure, the heading is gone.
const Shown kBeforeChoice{true, true, false, true};
const Shown kOnlyClose{false, false, true, true};
const Shown kAfterSuccess{false, false, true, false};
const Shown kAfterFailure{true, true, false, false};

// The program's window on a player, shown and listed.
class PlayerWindow {
public:
    explicit PlayerWindow(const std::string& player) : dlg(window, FindDeviceRoot(player)) {
        listed = window.Create(events) &&
                 PumpUntil(window.Handle(), [this] { return !dlg.FirstPaintPending(); });
    }
    HWND Control(int id) const { return window.Control(id); }
    Shown Visible() const {
        return {IsWindowVisible(Control(IDCANCEL)) != 0, IsWindowVisible(Control(IDC_RESTORE)) != 0,
                IsWindowVisible(Control(IDC_CLOSE)) != 0, IsWindowVisible(Control(IDC_INFO)) != 0};
    }
    // "Restore and update database" clicked, and what it causes run.
    void PressRestore() {
        SendMessageW(Control(IDC_RESTORE), BM_CLICK, 0, 0);
        PumpPending(window.Handle());
    }
    // The log as the box shows it, back in UTF-8.
    std::string LogShown() const { return window.Log().Text(); }
    bool ScrollBar() const {
        return (GetWindowLongPtrW(Control(IDC_LOG), GWL_STYLE) & WS_VSCROLL) != 0;
    }

    // The order of these members matters: dlg is built from window and events from dlg, and they
    // are destroyed the other way round.
    RestoreWindow window;
    CRestoreDlg dlg;
    RestoreDlgEvents events{dlg};
    bool listed = false;
};

std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

TEST(PlayerWindow, ListsThePlayerOrOffersOnlyClose) {
    // Two of these names test the filter: "A.MP3" must be listed in spite of its capitals, and
    // "notes.txt" must not.
    ScratchDir songs(ScratchDir::Layout::Player);
    songs.Write("Music/b.mp3");
    songs.Write("Music/A.MP3");
    songs.Write("top.mp3");
    songs.Write("notes.txt");
    ScratchDir none(ScratchDir::Layout::Player);
    none.Write("notes.txt");
    // Songs in a folder that is neither a player nor the top of a drive.
    ScratchDir folder;
    folder.Write("song.mp3");
    // The last two rows differ in their first line. A folder that is not a player is told which
    // folder to name, while the top of the system drive gets only the general message.
    const struct {
        const char* name;
        std::string player;
        std::string log;
        Shown shown;
    } cases[] = {
        {"songs", songs.Path(),
         LogOf({songs / "Music/A.MP3", songs / "Music/b.mp3", songs / "top.mp3"}), kBeforeChoice},
        {"no songs", none.Path(), LogOf({"no mp3 files found :("}), kOnlyClose},
        {"no iPod_Control", folder.Path(),
         LogOf({folder.Path() + " is not the top folder of a player: name the folder that holds "
                                "iPod_Control.",
                "Plumdeck must run from the iPod device!", "..no mp3 files found :("}),
         kOnlyClose},
        {"the system drive", SystemTopFolder(),
         LogOf({"Plumdeck must run from the iPod device!", "..no mp3 files found :("}), kOnlyClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerWindow window(c.player);
        ASSERT_TRUE(window.listed);
        // Three views of one log have to agree: the dialog's own copy, the window's UTF-8 and the
        // text in the control.
        EXPECT_EQ(window.dlg.LogText(), c.log);
        EXPECT_EQ(window.LogShown(), c.log);
        EXPECT_EQ(WindowText(window.Control(IDC_LOG)), Wide(c.log));
        EXPECT_EQ(window.Visible(), c.shown);
    }
}

// A song name that makes its path take two lines of the log box, not three.
std::string TwoLineName(HWND log, const std::string& folder) {
    // Measures with the log's own font, since a fresh DC has the system's default one.
    HDC dc = GetDC(log);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(log, WM_GETFONT, 0, 0)));
    RECT client;
    GetClientRect(log, &client);
    std::string name = "Long";
    SIZE size{};
    // The bound ends the loop even if measuring fails and the width stays 0.
    for (int words = 0; words < 100; ++words) {
        const std::wstring path = Wide(folder + "\\" + name + ".mp3");
        GetTextExtentPoint32W(dc, path.c_str(), static_cast<int>(path.size()), &size);
        // With a client width of 300 this stops at 420 or more: too wide for one line, with most
        // of the second line's other half to spare.
        if (size.cx >= client.right * 14 / 10) {
            break;
        }
        name += " Long";
    }
    SelectObject(dc, old);
    ReleaseDC(log, dc);
    return name + ".mp3";
}

TEST(PlayerWindow, TheScrollBarComesPastFourteenDisplayLines) {
    std::string longName;
    {
        // The name is measured under this folder but used under another scratch folder, so it
        // relies on the two paths being about equally wide.
        ScratchDir probe(ScratchDir::Layout::Player);
        PlayerWindow window(probe.Path());
        ASSERT_TRUE(window.listed);
        longName = TwoLineName(window.Control(IDC_LOG), probe.Path());
    }
    const struct {
        int songs;
        bool longSong;
        bool bar;
    } cases[] = {
        {13, false, false}, // 13 lines and the empty one after the last: 14
        {14, false, true},  // 15
        {12, true, true},   // the long path takes two lines: 15
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.songs << " songs, a long one " << c.longSong);
        ScratchDir player(ScratchDir::Layout::Player);
        for (int i = 0; i < c.songs; ++i) {
            // Starting at 10 gives every name two digits, s10 to s23, so all the short lines are
            // about the same width.
            player.Write("s" + std::to_string(10 + i) + ".mp3");
        }
        if (c.longSong) {
            player.Write(longName);
        }
        PlayerWindow window(player.Path());
        ASSERT_TRUE(window.listed);
        // With the bar, the box is narrower and long paths may wrap once more.
        if (c.bar) {
            EXPECT_GT(window.window.LogDisplayLineCount(), 14);
        } else {
            EXPECT_EQ(window.window.LogDisplayLineCount(), 14);
        }
        EXPECT_EQ(window.ScrollBar(), c.bar);
    }
}

TEST(PlayerWindow, ARestoreLeavesOnlyItsResultAndOffersClose) {
    ScratchDir player(ScratchDir::Layout::Player);
    // 20 songs and the empty line make at least 21 display lines, so the bar is up before the
    // restore shortens the log.
    for (int i = 0; i < 20; ++i) {
        player.Write("Music/song " + std::to_string(i) + ".mp3");
    }
    PlayerWindow window(player.Path());
    ASSERT_TRUE(window.listed);
    EXPECT_GT(window.window.LogDisplayLineCount(), 14);
    EXPECT_TRUE(window.ScrollBar());
    // With TRUE, wParam is the control itself. Unlike a bare SetFocus, the message also updates
    // the default button, so the Enter that follows presses "Restore".
    SendMessageW(window.window.Handle(), WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(window.Control(IDC_RESTORE)), TRUE);
    PressKey(window.window.Handle(), VK_RETURN);
    EXPECT_EQ(window.dlg.LogText(), LogOf({kDone}));
    EXPECT_EQ(WindowText(window.Control(IDC_LOG)), Wide(LogOf({kDone})));
    EXPECT_EQ(window.Visible(), kAfterSuccess);
    EXPECT_TRUE(window.ScrollBar()) << "once shown, the bar stays";
    // The button that had the focus is hidden by now. The Enter below closes the window only
    // because the focus has moved here.
    EXPECT_EQ(GetFocus(), window.Control(IDC_CLOSE));
    // A header of 18 bytes and an entry of 558 for each of the 20 songs, 11178 in all.
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesSD").size(), 18u + 20 * 558u);
    PressKey(window.window.Handle(), VK_RETURN);
    EXPECT_EQ(window.window.Result(), DialogResult::Cancel);
}

// A song whose name the player cannot hold is left out; its line stays above
// the result line of the success, so the window never drops it without a word.
TEST(PlayerWindow, ASuccessKeepsTheLinesOfTheSongsItLeftOut) {
    ScratchDir player(ScratchDir::Layout::Player);
    std::string deep;
    for (int level = 0; level < 9; ++level) {
        deep += std::string(30, static_cast<char>('a' + level)) + "/";
    }
    const std::string longSong = deep + "song.mp3"; // 9 x 31 + 8 = 287 bytes
    player.Write(longSong);
    player.Write("top.mp3");
    PlayerWindow window(player.Path());
    ASSERT_TRUE(window.listed);
    ASSERT_EQ(window.dlg.LogText(), LogOf({player / longSong, player / "top.mp3"}));
    window.PressRestore();
    const std::string log =
        LogOf({"Name too long for the player (288 characters, at most 261), left out: /" + longSong,
               kDone});
    EXPECT_EQ(window.dlg.LogText(), log);
    EXPECT_EQ(window.LogShown(), log);
    EXPECT_EQ(window.Visible(), kAfterSuccess);
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesSD").size(), 18u + 558u);
}

// A line that holds bytes which are no part of a UTF-8 character (a name
// from another system's encoding) or a surrogate without its partner (a name
// Windows allows): the box shows each by its value, never as a replacement
// character.
TEST(PlayerWindow, BytesThatAreNoCharacterShowByTheirValue) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    PlayerWindow window(player.Path());
    ASSERT_TRUE(window.listed);
    const std::string listed = LogOf({player / "song.mp3"});
    window.dlg.AppendLine("bad \x90\xFF.mp3");
    window.dlg.AppendLine("half \xED\xA0\x80.mp3");
    const std::string shown = listed + LogOf({"bad \\x90\\xff.mp3", "half \\xed\\xa0\\x80.mp3"});
    EXPECT_EQ(window.dlg.LogText(), shown);
    EXPECT_EQ(WindowText(window.Control(IDC_LOG)), Wide(shown));
}

TEST(PlayerWindow, AFailedRestoreMayBeTriedAgain) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    PlayerWindow window(player.Path());
    ASSERT_TRUE(window.listed);
    // Deleted after the listing, so the window still shows a song that the restore will not find.
    // The failure expected below shows that the restore looks at the disk again.
    ASSERT_TRUE(DeleteFileW(Wide(player / "song.mp3").c_str()));
    // The reason stays above the result line; a second press replaces both.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        window.PressRestore();
        EXPECT_EQ(window.dlg.LogText(), LogOf({"no mp3 files found", kFailed}));
        EXPECT_EQ(window.LogShown(), LogOf({"no mp3 files found", kFailed}));
        EXPECT_EQ(window.Visible(), kAfterFailure);
    }
    // With the song back, the same window must succeed; a failure may leave nothing behind that
    // blocks the next press.
    player.Write("song.mp3");
    window.PressRestore();
    EXPECT_EQ(window.LogShown(), LogOf({kDone}));
    EXPECT_EQ(window.Visible(), kAfterSuccess);
}

TEST(PlayerWindow, AFileThatCannotBeWrittenIsNamedAndTheRestoreMayBeTriedAgain) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    // Known content, so that the check after the failed restore can tell whether the old file was
    // left whole.
    player.Write("iPod_Control/iTunes/iTunesSD", "old list");
    PlayerWindow window(player.Path());
    ASSERT_TRUE(window.listed);
    // Another program holds the song list open and lets nobody replace it.
    const std::wstring list = Wide(player / "iPod_Control/iTunes/iTunesSD");
    // Sharing for reading only: while this handle is open, nobody else can open the file for
    // writing, delete it or rename another over it.
    HANDLE held = CreateFileW(list.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    window.PressRestore();
    // Closed before any check, so an early end of the test cannot leave the file locked, and the
    // second restore below finds it free.
    CloseHandle(held);
    const std::string log = window.dlg.LogText();
    const std::string start =
        LogOf({kProgress}) + "Cannot write " + (player / "iPod_Control/iTunes/iTunesSD") + ": ";
    EXPECT_EQ(log.rfind(start, 0), 0u) << log;
    // The 2 is the closing line break, so at least one character of reason has to stand between it
    // and the colon.
    EXPECT_GT(log.size(), start.size() + 2) << "the system's reason follows";
    // The first break found after the prefix must be the one that ends the log; a reason with a
    // break inside would be found earlier.
    EXPECT_EQ(log.find("\r\n", start.size()), log.size() - 2) << "one line after the progress";
    EXPECT_EQ(window.LogShown(), log);
    // The buttons and the heading stay as they were.
    EXPECT_EQ(window.Visible(), kBeforeChoice);

    // The failed restore must not have emptied or cut the list that was there.
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesSD"), "old list");
    window.PressRestore();
    EXPECT_EQ(window.LogShown(), LogOf({kDone}));
    EXPECT_EQ(window.Visible(), kAfterSuccess);
}

TEST(PlayerWindow, AListingOfThousandsOfSongsIsKeptWhole) {
    ScratchDir player(ScratchDir::Layout::Player);
    constexpr int kSongs = 3000;
    // 3000 / 500 gives six folders, f10 to f15. They are made first because CreateFileW below does
    // not create missing folders.
    for (int folder = 0; folder < kSongs / 500; ++folder) {
        player.MakeFolder("f" + std::to_string(10 + folder));
    }
    std::vector<std::string> lines;
    for (int i = 0; i < kSongs; ++i) {
        // Names sort as numbered, within each folder.
        const std::string name =
            "f" + std::to_string(10 + i / 500) + "/s" + std::to_string(10000 + i) + ".mp3";
        // CREATE_NEW fails if the file exists, so a name made twice would stop the test here. The
        // files stay empty, as the listing goes by name and not by content.
        HANDLE file = CreateFileW(Wide(player / name).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        // Collected in the order of creation, which is also the expected order of the listing. The
        // last, i = 2999, is f15/s12999.mp3.
        lines.push_back(player / name);
    }
    PlayerWindow window(player.Path());
    ASSERT_TRUE(window.listed);
    EXPECT_EQ(window.dlg.LogText(), LogOf(lines));
    EXPECT_EQ(WindowText(window.Control(IDC_LOG)), Wide(LogOf(lines)));
    // Only a lower bound, since long paths may wrap: 3000 lines and the empty one already make
    // 3001.
    EXPECT_GT(window.window.LogDisplayLineCount(), kSongs);
    EXPECT_TRUE(window.ScrollBar());
}

} // namespace
