// SPDX-License-Identifier: GPL-3.0-or-later
// The window before and after its first listing: what it shows, where, and
// the log box's scroll bar.

#include "app/qt/colorlabel.h"
#include "app/qt/logbox.h"
#include "scan/deviceroot.h"
#include "tests/gui/guitest.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

const Shown kBeforeChoice{true, true, false, true}; // Cancel and Restore offered
const Shown kOnlyClose{false, false, true, true};   // listing refused or empty

TEST(Listing, StartsWithCancelAndRestoreAndAnEmptyLog) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("song.mp3");
    const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
    // Nothing has been painted yet, so nothing has been listed.
    EXPECT_TRUE(window->Dialog().FirstPaintPending());
    window->show();
    EXPECT_EQ(ShownControls(*window), kBeforeChoice);
    EXPECT_EQ(window->Dialog().LogText(), "");
    EXPECT_EQ(window->Log().Text(), "");
    EXPECT_EQ(window->windowTitle(), "Plumdeck 1.0 beta");
    EXPECT_EQ(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

// The real window, given --all-formats and crafted names: every kind of song
// is listed, the name with a newline is one line with its escape, and a byte
// that is no part of a UTF-8 character shows by its value, not as a
// replacement character.
TEST(Listing, AllFormatsAndEscapedNamesInTheRealBox) {
    ScratchDir player;
    player.MakeFolder("iPod_Control");
    player.Write("a.m4b");
    player.Write("b\nc.mp3");
    player.Write("bad\x90.mp3");
    player.Write("d.wav");
    player.Write("e.txt");
    RestoreWindow window(FindDeviceRoot(player.Path()), SongFormats::All);
    ASSERT_TRUE(ShowAndList(window));
    const std::string listed =
        LogOf({player / "a.m4b", player / "b\\nc.mp3", player / "bad\\x90.mp3", player / "d.wav"});
    EXPECT_EQ(window.Dialog().LogText(), listed);
    EXPECT_EQ(window.Log().Text(), listed);
}

// Characters that are no controls but that the box takes for a break show
// as escapes too: each name stays one line, and no part of it can pass for a
// line of the program's own.
TEST(Listing, ACharacterTheBoxTakesForABreakShowsAsItsEscape) {
    const struct {
        const char* character;
        const char* escape;
    } breaks[] = {
        {"\xE2\x80\xA8", "\\u2028"}, // line separator
        {"\xE2\x80\xA9", "\\u2029"}, // paragraph separator
        {"\xEF\xB7\x90", "\\ufdd0"}, // the toolkit's marks of a frame
        {"\xEF\xB7\x91", "\\ufdd1"},
        {"\xE2\x80\xA8\xE2\x80\xA8", "\\u2028\\u2028"}, // one after the other
    };
    const std::string forged = "Done. Plugoff player and enjoy listening to your music..mp3";
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.escape);
        ScratchDir player(ScratchDir::Layout::Player);
        player.Write(std::string("a") + b.character + forged);
        const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
        ASSERT_TRUE(ShowAndList(*window));
        const std::string listed = LogOf({player / ("a" + std::string(b.escape) + forged)});
        EXPECT_EQ(window->Dialog().LogText(), listed);
        EXPECT_EQ(window->Log().Text(), listed);
        // The name and the empty line after it.
        EXPECT_EQ(window->Log().document()->blockCount(), 2);
    }
}

struct ListingCase {
    const char* name;
    std::function<void(const ScratchDir&)> fill;
    std::string player; // empty: the scratch folder
    std::function<std::string(const std::string& root)> log;
    Shown shown;
};

TEST(Listing, FirstPaintListsThePlayerOrOffersOnlyClose) {
    const std::vector<ListingCase> cases = {
        {"songs",
         [](const ScratchDir& d) {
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
        ScratchDir player(ScratchDir::Layout::Player);
        c.fill(player);
        const std::unique_ptr<RestoreWindow> window =
            WindowOn(c.player.empty() ? player.Path() : c.player);
        ASSERT_TRUE(ShowAndList(*window));
        EXPECT_EQ(window->Dialog().LogText(), c.log(player.Path()));
        EXPECT_EQ(window->Log().Text(), window->Dialog().LogText());
        EXPECT_EQ(ShownControls(*window), c.shown);
    }
}

TEST(Listing, LaysOutTheTemplateInDialogUnits) {
    ScratchDir player(ScratchDir::Layout::Player);
    const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
    // 6 x 13 pixels per 4 x 8 dialog units.
    EXPECT_EQ(window->size(), QSize(450, 333));
    const struct {
        const char* name;
        const QWidget& widget;
        QRect pixels;
    } expected[] = {
        {"Cancel", window->CancelButton(), {378, 273, 63, 26}},
        {"Restore", window->RestoreButton(), {192, 273, 162, 26}},
        {"log", window->Log(), {108, 26, 336, 182}},
        {"Close", window->CloseButton(), {378, 273, 62, 26}},
        {"heading", window->Heading(), {108, 7, 336, 13}},
        {"credit", window->Credit(), {6, 306, 438, 16}},
        {"warning", window->Warning(), {108, 215, 336, 52}},
        {"picture", window->Picture(), {6, 26, 91, 243}}, // the size of its bitmap
    };
    for (const auto& item : expected) {
        EXPECT_EQ(item.widget.geometry(), item.pixels) << item.name;
    }
    // The first control in the template lies on top, the picture at the bottom.
    const QObjectList& stack = window->children();
    EXPECT_LT(stack.indexOf(&window->Picture()), stack.indexOf(&window->CancelButton()));
}

TEST_F(ListedDialogTest, LaterPaintsDoNotScanAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(1)));
    const std::string listed = Dlg().LogText();
    Player().Write("added later.mp3");

    Window().repaint();
    // Covered and uncovered.
    Window().hide();
    Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(), kWindowTimeoutMs));
    Window().update();
    QTest::qWait(50);
    EXPECT_EQ(Dlg().LogText(), listed);
}

// A song name long enough to take two lines of the log box, but not three.
std::string TwoLineName(const RestoreWindow& window, const std::string& root) {
    const QFontMetrics metrics(window.Log().font());
    const int lineWidth = window.Log().width();
    std::string name = "Long";
    // A name stays below the 255 bytes a file name may have.
    while (metrics.horizontalAdvance(QString::fromStdString(root + "/" + name + ".mp3")) <
               lineWidth * 14 / 10 &&
           name.size() < 240) {
        name += " Long";
    }
    return name + ".mp3";
}

TEST(Listing, ScrollBarAppearsPastFourteenDisplayLines) {
    std::string longName;
    {
        ScratchDir probe;
        const std::unique_ptr<RestoreWindow> window = WindowOn(probe.Path());
        ASSERT_TRUE(ShowAndList(*window));
        longName = TwoLineName(*window, probe.Path());
    }
    const struct {
        int shortLines;
        bool longLine;
        int lines;
        bool scrollBar;
    } cases[] = {
        {13, false, 14, false}, // 13 lines and the empty one after the last
        {14, false, 15, true},
        {12, true, 15, true}, // the long line counts twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shortLines) + (c.longLine ? " + long" : ""));
        ScratchDir player(ScratchDir::Layout::Player);
        for (const std::string& song : Songs(c.shortLines)) {
            player.Write(song);
        }
        if (c.longLine) {
            player.Write(longName);
        }
        const std::unique_ptr<RestoreWindow> window = WindowOn(player.Path());
        ASSERT_TRUE(ShowAndList(*window));
        LogBox& log = window->Log();
        EXPECT_EQ(log.DisplayLineCount(), c.lines);
        EXPECT_EQ(log.VerticalScrollBarShown(), c.scrollBar);
        EXPECT_EQ(log.verticalScrollBar()->isVisible(), c.scrollBar);
        if (c.longLine) {
            const QTextBlock block = log.document()->findBlock(
                static_cast<int>(log.toPlainText().indexOf(QString::fromStdString(longName))));
            EXPECT_EQ(block.lineCount(), 2);
        }
    }
}

// Paints of the log box, with the lines it held at each.
class PaintedLines final : public QObject {
public:
    explicit PaintedLines(LogBox& log) : m_log(log) { log.viewport()->installEventFilter(this); }
    std::vector<std::size_t> lines;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            lines.push_back(static_cast<std::size_t>(m_log.document()->blockCount() - 1));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    LogBox& m_log;
};

TEST(Listing, ALongListingIsPaintedAsItGrows) {
    constexpr int kSongs = 200;
    ScratchDir player{ScratchDir::Layout::Player};
    for (const std::string& song : Songs(kSongs)) {
        player.Write(song);
    }
    // A clock that moves on by 10 ms each time the dialog reads it: with the
    // box painted every 40 ms, every fourth line shows at once.
    auto now = std::chrono::steady_clock::time_point();
    RestoreWindow window(FindDeviceRoot(player.Path()), SongFormats::Mp3Only, nullptr,
                         [&now] { return now += std::chrono::milliseconds(10); });
    PaintedLines painted(window.Log());
    ASSERT_TRUE(ShowAndList(window));
    std::vector<std::size_t> during;
    for (const std::size_t lines : painted.lines) {
        if (lines > 0 && lines < kSongs) {
            during.push_back(lines);
        }
    }
    // Painted while the window took no events, each time with 4 lines more.
    ASSERT_EQ(during.size(), static_cast<std::size_t>(kSongs / 4 - 1));
    for (std::size_t i = 0; i < during.size(); ++i) {
        EXPECT_EQ(during[i], 4 * (i + 1)) << i;
    }
    EXPECT_EQ(window.Log().Text(), window.Dialog().LogText());
}

TEST_F(ListedDialogTest, ListingScrollsToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Open(Songs(40)));
    LogBox& log = Window().Log();
    EXPECT_EQ(log.textCursor().position(), log.document()->characterCount() - 1);
    EXPECT_FALSE(log.textCursor().hasSelection());
    // The caret after the last line is in view, the first lines are not.
    EXPECT_GT(log.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect()));
}

} // namespace
