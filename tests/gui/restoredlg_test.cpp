/*
 * Drives the main dialog as a user would and compares what it shows with the player folder it was
 * given. A test fills a scratch folder, points the window at it and then creates the dialog; the
 * first paint, not Create, lists the songs into the log. Tests that begin after the listing take a
 * ListedPlayer and check its listed flag before they touch the dialog. The log's text is held both
 * in the dialog's LogText and in the edit box, and the tests compare the two or change the box to
 * see when the member follows.
 */
#include "tests/gui/guitest.h"

#include "app/resource.h"
#include "platform/dialog/dialogtemplate.h"
#include "platform/dialog/editcontrol.h"
#include "tests/support/scratchdir.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fourth flag is true in both states: unlike the three buttons, it does not depend on what the
// listing found.
const Shown kBeforeChoice{true, true, false, true}; // Cancel and Restore offered
const Shown kOnlyClose{false, false, true, true};   // listing refused or empty

// Counting from 100 keeps the names equally long up to i = 899, so their order by name is their
// order by number: 0 gives "song 100.mp3", 12 gives "song 112.mp3".
std::string SongName(int i) {
    return "song " + std::to_string(100 + i) + ".mp3";
}

// A player holding n short song names at its top.
void AddSongs(const ScratchDir& player, int n) {
    for (int i = 0; i < n; ++i) {
        player.Write(SongName(i));
    }
}

// Gives the names only and creates no files; ListedPlayer takes them as the songs its player is to
// hold.
std::vector<std::string> Songs(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.push_back(SongName(i));
    }
    return names;
}

TEST(MainDialog, StartsWithCancelAndRestoreAndAnEmptyLog) {
    ScratchDir player;
    // One song is enough for a listing done too early to show up in the log below.
    AddSongs(player, 1);
    // Declared before the dialog, because locals are destroyed in reverse order: the dialog goes
    // while its player is still set.
    PlayerScope scope(player.Path());
    CRestoreDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Nothing has been painted yet, so nothing has been listed.
    EXPECT_TRUE(dlg.FirstPaintPending());
    EXPECT_EQ(ShownControls(dlg), kBeforeChoice);
    EXPECT_EQ(dlg.LogText(), "");
    EXPECT_EQ(LogBox(dlg).Text(), "");
    EXPECT_EQ(dlg.GetSafeHwnd()->windowTitle(), "Plumdeck 1.0 beta");
    EXPECT_FALSE(dlg.GetSafeHwnd()->windowIcon().isNull());
    EXPECT_EQ(dlg.Icon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // Dragging the minimised window shows the same icon.
    MessageParams params;
    ASSERT_TRUE(dlg.Dispatch(WM_QUERYDRAGICON, 0, 0, params));
    // Equal cache keys mean the very same icon, not just one that looks alike.
    EXPECT_EQ(params.hIcon.cacheKey(), dlg.Icon().cacheKey());
}

// fill prepares the scratch folder before the dialog exists. log builds the expected text from the
// folder's path, which is not known until the test runs.
struct ListingCase {
    const char* name;
    std::function<void(const ScratchDir&)> fill;
    std::string player; // empty: the scratch folder
    std::function<std::string(const std::string& root)> log;
    Shown shown;
};

TEST(MainDialog, FirstPaintListsThePlayerOrOffersOnlyClose) {
    const std::vector<ListingCase> cases = {
        {"songs",
         [](const ScratchDir& d) {
             // Written in another order than the log is to show: A.MP3 comes before b.mp3, the
             // capital extension counts, and notes.txt is left out.
             d.Write("Music/b.mp3");
             d.Write("Music/A.MP3");
             d.Write("top.mp3");
             d.Write("notes.txt");
         },
         "",
         [](const std::string& root) {
             return LogOf({root + "/Music/A.MP3", root + "/Music/b.mp3", root + "/top.mp3"});
         },
         kBeforeChoice},
        {"no songs", [](const ScratchDir& d) { d.Write("notes.txt"); }, "",
         [](const std::string&) { return LogOf({"no mp3 files found :("}); }, kOnlyClose},
        {"the system's own root", [](const ScratchDir&) {}, "/",
         [](const std::string&) {
             return LogOf({"Plumdeck must run from the iPod device!", "..no mp3 files found :("});
         },
         kOnlyClose},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir player;
        c.fill(player);
        // Each case gets a scratch folder of its own, and the window is pointed elsewhere only if
        // the case names a player.
        PlayerScope scope(c.player.empty() ? player.Path() : c.player);
        CRestoreDlg dlg;
        ASSERT_TRUE(OpenAndList(dlg));
        EXPECT_EQ(dlg.LogText(), c.log(player.Path()));
        EXPECT_EQ(LogBox(dlg).Text(), dlg.LogText());
        EXPECT_EQ(ShownControls(dlg), c.shown);
    }
}

TEST(MainDialog, LaysOutTheTemplateInDialogUnits) {
    ScratchDir player;
    PlayerScope scope(player.Path());
    CRestoreDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // 6 x 13 pixels per 4 x 8 dialog units.
    EXPECT_EQ(dlg.GetSafeHwnd()->size(), QSize(450, 333));
    // Widths are units * 6 / 4 and heights units * 13 / 8. A log box of 224 x 112 units gives 336
    // x 182 pixels; a window of 300 x 205 units gives 450 x 333, the fraction of 333.125 being
    // lost.
    const struct {
        int id;
        QRect pixels;
    } expected[] = {
        {IDCANCEL, {378, 273, 63, 26}},  {IDC_RESTORE, {192, 273, 162, 26}},
        {IDC_LOG, {108, 26, 336, 182}},  {IDC_CLOSE, {378, 273, 62, 26}},
        {IDC_INFO, {108, 7, 336, 13}},   {IDC_CREDIT, {6, 306, 438, 16}},
        {IDC_PICTURE, {6, 26, 91, 243}}, // the size of its bitmap
    };
    for (const auto& item : expected) {
        EXPECT_EQ(Item(dlg, item.id)->geometry(), item.pixels) << item.id;
    }
}

TEST(MainDialog, FocusStartsOnCancel) {
    ListedPlayer open(Songs(1));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    // The window system activates a window some time after it is shown, and until then no widget
    // of the application need have the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeHwnd()));
    EXPECT_EQ(QApplication::focusWidget(), Item(dlg, IDCANCEL));
}

TEST(MainDialog, TheLogGivesItsFocusToTheHeadingAndTabSkipsOnToTheButtons) {
    ListedPlayer open(Songs(1));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeHwnd()));
    QWidget* const cancel = Item(dlg, IDCANCEL);
    QWidget* const restore = Item(dlg, IDC_RESTORE);
    QWidget* const heading = Item(dlg, IDC_INFO);

    // The viewport covers the text area and is the widget that receives the mouse, so clicks go
    // there and not to the box itself.
    Click(LogBox(dlg).viewport());
    EXPECT_EQ(QApplication::focusWidget(), heading);

    // From Cancel around the tab order twice in each direction: the log
    // passes the focus on to the heading, and the next Tab goes on from the
    // log's place in the order.
    cancel->setFocus();
    // One round takes three presses: Restore, heading, Cancel. The sixth press turns back at the
    // heading and lands on Restore, the stop before the log, which shows that the order goes on
    // from the log's place and not from the heading's.
    const struct {
        Qt::KeyboardModifiers modifiers;
        QWidget* focus;
    } steps[] = {
        {Qt::NoModifier, restore},   {Qt::NoModifier, heading},    {Qt::NoModifier, cancel},
        {Qt::NoModifier, restore},   {Qt::NoModifier, heading},    {Qt::ShiftModifier, restore},
        {Qt::ShiftModifier, cancel}, {Qt::ShiftModifier, heading}, {Qt::ShiftModifier, restore},
        {Qt::ShiftModifier, cancel},
    };
    int step = 0;
    for (const auto& s : steps) {
        PressKey(Qt::Key_Tab, s.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), s.focus) << "step " << step;
        ++step;
    }
}

TEST(MainDialog, NothingTheUserDoesChangesTheLog) {
    ListedPlayer open(Songs(3));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    const std::string listed = dlg.LogText();
    EditControl& log = LogBox(dlg);

    // Typing after a click into the box goes to the heading.
    Click(log.viewport());
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Delete);
    // Keys, paste and a drop sent to the box itself change nothing either.
    QTest::keyClicks(&log, "typed");
    QTest::keyClick(&log, Qt::Key_Backspace);
    QTest::keyClick(&log, Qt::Key_V, Qt::ControlModifier);
    QMimeData dropped;
    dropped.setText("dropped");
    // Both events are sent straight to the viewport, where a scroll area takes its drops, so no
    // real drag has to run. sendEvent delivers at once and takes no ownership, which lets the
    // events and their data live on the stack.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(log.viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(log.viewport(), &drop);

    EXPECT_EQ(log.Text(), listed);
    // The document on the screen is searched as well, so that the check does not rest on Text()
    // alone.
    EXPECT_EQ(log.toPlainText().toStdString().find("typed"), std::string::npos);
    EXPECT_EQ(log.toPlainText().toStdString().find("dropped"), std::string::npos);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

// One way to end the dialog: act runs on a listed and active window, and result is what GetResult
// must give once the window is hidden.
struct EndCase {
    const char* name;
    int songs; // 0: the listing offers only "Close"
    std::function<void(CRestoreDlg&)> act;
    int result;
};

TEST(MainDialog, EndsAsCancelOrAsOk) {
    // Return presses the button that has the focus and ends the dialog as IDOK if none has it.
    // Close ends it as IDCANCEL, just as Cancel does.
    const std::vector<EndCase> cases = {
        {"Escape", 1, [](CRestoreDlg&) { PressKey(Qt::Key_Escape); }, IDCANCEL},
        {"Cancel clicked", 1, [](CRestoreDlg& d) { Click(Item(d, IDCANCEL)); }, IDCANCEL},
        {"Enter on Cancel", 1,
         [](CRestoreDlg& d) {
             Item(d, IDCANCEL)->setFocus();
             PressKey(Qt::Key_Return);
         },
         IDCANCEL},
        {"the close box", 1, [](CRestoreDlg& d) { d.GetSafeHwnd()->close(); }, IDCANCEL},
        {"Close clicked", 0, [](CRestoreDlg& d) { Click(Item(d, IDC_CLOSE)); }, IDCANCEL},
        {"Enter on Close", 0,
         [](CRestoreDlg& d) {
             Item(d, IDC_CLOSE)->setFocus();
             PressKey(Qt::Key_Return);
         },
         IDCANCEL},
        {"Enter with no button focused", 1,
         [](CRestoreDlg& d) {
             // The log hands its focus to the heading, so this click takes the focus away from the
             // buttons.
             Click(LogBox(d).viewport());
             PressKey(Qt::Key_Return);
         },
         IDOK},
        {"keypad Enter with no button focused", 1,
         [](CRestoreDlg& d) {
             Click(LogBox(d).viewport());
             // The toolkit has a key code of its own for the Enter of the keypad, so handling
             // Key_Return alone would miss it.
             PressKey(Qt::Key_Enter, Qt::KeypadModifier);
         },
         IDOK},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListedPlayer open(Songs(c.songs));
        ASSERT_TRUE(open.listed);
        CRestoreDlg& dlg = open.dlg;
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeHwnd()));
        c.act(dlg);
        EXPECT_FALSE(dlg.IsWindowVisible());
        EXPECT_EQ(dlg.GetResult(), c.result);
    }
}

TEST(MainDialog, OkPullsTheLogBoxIntoTheMember) {
    ListedPlayer open(Songs(1));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeHwnd()));
    // The box changed behind the member's back; OK brings it over.
    LogBox(dlg).setPlainText("first\nsecond");
    // With the focus left on Cancel, Return would press that button and the dialog would not end
    // as IDOK.
    Click(LogBox(dlg).viewport());
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    // The single line feed set above arrives as CR LF, the line break the log's text uses.
    EXPECT_EQ(dlg.LogText(), "first\r\nsecond");
}

TEST(MainDialog, EnterOnRestorePressesIt) {
    ListedPlayer open(Songs(1));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeHwnd()));
    Item(dlg, IDC_RESTORE)->setFocus();
    PressKey(Qt::Key_Return);
    // Return went to the focused button: the restore ran, and the dialog did not end as IDOK.
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.LogText(), LogOf({"Done. Plugoff player and enjoy listening to your music."}));
}

TEST(MainDialog, LaterPaintsDoNotScanAgain) {
    ListedPlayer open(Songs(1));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    const ScratchDir& player = open.player;
    const std::string listed = dlg.LogText();
    // A second scan would give itself away by adding this song to the log.
    player.Write("added later.mp3");

    QWidget* window = dlg.GetSafeHwnd();
    // repaint() paints before it returns, while update() further down only asks for a paint, which
    // the short wait then lets happen.
    window->repaint();
    // Covered and uncovered.
    window->hide();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->update();
    QTest::qWait(50);
    EXPECT_EQ(dlg.LogText(), listed);
}

// A song name long enough to take two lines of the log box, but not three.
std::string TwoLineName(const CRestoreDlg& dlg, const std::string& root) {
    const QFontMetrics metrics(LogBox(dlg).font());
    // For a box 336 pixels wide the name grows until the whole path measures at least 470. That is
    // more than one line, and as a step adds only five characters it stays well short of two full
    // ones. The spaces give the line places to wrap.
    const int lineWidth = LogBox(dlg).width();
    std::string name = "Long";
    while (metrics.horizontalAdvance(QString::fromStdString(root + "/" + name + ".mp3")) <
           lineWidth * 14 / 10) {
        name += " Long";
    }
    return name + ".mp3";
}

struct LineCountCase {
    int shortLines;
    bool longLine;
    int lines;
    bool scrollBar;
};

TEST(MainDialog, ScrollBarAppearsPastFourteenDisplayLines) {
    std::string longName;
    {
        // A dialog of its own supplies the font and width to measure with. The block ends its
        // PlayerScope before the cases below set players of their own.
        ScratchDir probe;
        PlayerScope scope(probe.Path());
        CRestoreDlg dlg;
        ASSERT_TRUE(OpenAndList(dlg));
        longName = TwoLineName(dlg, probe.Path());
    }
    // The first two cases lie on either side of the limit. The third gets past it with only 13
    // songs, by wrapping: 12 + 2 + 1 = 15.
    const LineCountCase cases[] = {
        {13, false, 14, false}, // 13 lines and the empty one after the last
        {14, false, 15, true},
        {12, true, 15, true}, // the long line counts twice
    };
    for (const LineCountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.shortLines) + (c.longLine ? " + long" : ""));
        ScratchDir player;
        AddSongs(player, c.shortLines);
        if (c.longLine) {
            player.Write(longName);
        }
        PlayerScope scope(player.Path());
        CRestoreDlg dlg;
        ASSERT_TRUE(OpenAndList(dlg));
        EditControl& log = LogBox(dlg);
        EXPECT_EQ(log.DisplayLineCount(), c.lines);
        EXPECT_EQ(log.VerticalScrollBarShown(), c.scrollBar);
        // The box's own record of the bar and the bar the toolkit really shows have to agree.
        EXPECT_EQ(log.verticalScrollBar()->isVisible(), c.scrollBar);
        if (c.longLine) {
            // toPlainText has one character for each break between blocks, so an index into it is
            // also a position in the document.
            const QTextBlock block = log.document()->findBlock(
                static_cast<int>(log.toPlainText().indexOf(QString::fromStdString(longName))));
            // Makes sure the long name took exactly two lines, so that the total of 15 comes from
            // the wrapping it is meant to test.
            EXPECT_EQ(block.lineCount(), 2);
        }
    }
}

TEST(MainDialog, ListingScrollsToItsEnd) {
    ListedPlayer open(Songs(40));
    ASSERT_TRUE(open.listed);
    CRestoreDlg& dlg = open.dlg;
    EditControl& log = LogBox(dlg);
    // characterCount includes the separator that ends the last block, so the last place for the
    // caret is one less.
    EXPECT_EQ(log.textCursor().position(), log.document()->characterCount() - 1);
    // The caret after the last line is in view, the first lines are not.
    EXPECT_GT(log.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect()));
}

} // namespace
