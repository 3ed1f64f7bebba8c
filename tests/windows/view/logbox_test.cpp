// SPDX-License-Identifier: GPL-3.0-or-later
// The log box: what it holds and shows, its display lines and scroll bar, the
// caret, and a long listing.
#include "app/resource.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Feeds UTF-8 text to the log box through the window's own methods, then reads the box back with
// plain Win32 messages, so the two views can be compared. Each test works on a ShownWindow of its
// own and stops at once if that was not created. Text goes in as bytes and is held as UTF-16
// units, which is why some expected numbers count bytes and others units. A text that ends in a
// line break leaves an empty last line, and the display line counts include it. Where a check
// depends on drawing or scrolling, the pending messages are run first.
bool ScrollBarShown(HWND log) {
    return (GetWindowLongPtrW(log, GWL_STYLE) & WS_VSCROLL) != 0;
}

// Passes pointers because the return value of EM_GETSEL packs both positions into 16 bits each,
// too few for the long listing below. Equal positions mean a bare caret.
std::pair<DWORD, DWORD> Selection(HWND log) {
    DWORD begin = 0;
    DWORD end = 0;
    SendMessageW(log, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
    return {begin, end};
}

// A path long enough to wrap onto a second line of the box, but not a third.
std::string TwoLinePath(HWND log) {
    HDC dc = GetDC(log);
    // A new device context starts with the system font; widths measured with that would not tell
    // where the box wraps.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(log, WM_GETFONT, 0, 0)));
    RECT client;
    GetClientRect(log, &client);
    std::string path = "E:\\Music";
    SIZE size{};
    // Stops at the first path at least 1.4 times as wide as the box: with a client width of 300,
    // at 420 or a little more. One short folder is added at a time, so the overshoot stays small
    // and the path ends well before a third line.
    do {
        path += "\\Long";
        const std::wstring wide(path.begin(), path.end());
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    } while (size.cx < client.right * 14 / 10);
    // The font belongs to the box, so it is taken out of the device context before that is
    // released.
    SelectObject(dc, old);
    ReleaseDC(log, dc);
    return path + ".mp3";
}

TEST(LogBox, DisplayLinesAndTheScrollBar) {
    std::string longPath;
    {
        // Measured in a window of its own, whose log is still empty and whose box has its full
        // width; it is gone before the cases start.
        ShownWindow probe;
        ASSERT_TRUE(probe.created);
        longPath = TwoLinePath(probe.Control(IDC_LOG));
    }
    const struct {
        int shortLines;
        bool longLine;
        int displayLines; // the empty line after the last break counts
    } cases[] = {
        {13, false, 14}, {14, false, 15}, {12, true, 15}, // the long path takes two
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shortLines << " short lines, long " << c.longLine);
        ShownWindow shown;
        ASSERT_TRUE(shown.created);
        HWND log = shown.Control(IDC_LOG);
        for (int i = 0; i < c.shortLines; ++i) {
            shown.window.AppendLogText("E:\\song " + std::to_string(i) + ".mp3\r\n");
        }
        if (c.longLine) {
            shown.window.AppendLogText(longPath + "\r\n");
        }
        shown.window.ScrollLogToEnd();
        PumpPending(shown.Dialog());
        // For the last case: 12 short lines, 2 for the wrapped path and the empty one make 15.
        EXPECT_EQ(shown.window.LogDisplayLineCount(), c.displayLines);
        // The box shows its bar by itself once the text does not fit its 14
        // lines, as the dialog would; never before.
        EXPECT_EQ(ScrollBarShown(log), c.displayLines > 14);
        // Asked for outright, the bar comes even in the case of 14 lines, where the text still
        // fits.
        shown.window.ShowLogScrollBar();
        PumpPending(shown.Dialog());
        EXPECT_TRUE(ScrollBarShown(log));
        // Once shown it stays, even when the log is cleared.
        shown.window.SetLogText("");
        PumpPending(shown.Dialog());
        EXPECT_TRUE(ScrollBarShown(log));
    }
}

TEST(LogBox, ABarShownFollowsTheText) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HWND log = shown.Control(IDC_LOG);
    for (int i = 0; i < 40; ++i) {
        shown.window.AppendLogText("line " + std::to_string(i) + "\r\n");
        // 15 lines are in and 25 are still to come, so the bar's range and thumb have to move with
        // text added after this call.
        if (i == 14) {
            shown.window.ShowLogScrollBar();
        }
        shown.window.ScrollLogToEnd();
    }
    PumpPending(shown.Dialog());
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(log, SB_VERT, &info));
    // The thumb is at the end, not stuck at the top.
    EXPECT_GT(info.nPos, 0);
    // A scroll bar's last position is nMax - nPage + 1, so this sum holds only at the very end.
    EXPECT_EQ(info.nPos + static_cast<int>(info.nPage), info.nMax + 1);
    // 40 lines and the empty one make 41; with 14 in view, the first visible one, counted from
    // zero, is 27.
    EXPECT_EQ(SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0), 41 - 14);
}

TEST(LogBox, ATwentyThousandLineListingIsKeptWhole) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HWND log = shown.Control(IDC_LOG);
    std::string expected;
    constexpr int kLines = 20000;
    // In batches, as the dialog hands a listing on.
    constexpr int kBatch = 2048;
    std::string batch;
    for (int i = 0; i < kLines; ++i) {
        batch += "E:\\Music\\Folder " + std::to_string(i / 100) + "\\Song number " +
                 std::to_string(i) + ".mp3\r\n";
        // 20000 is no multiple of 2048: nine full batches hold 18432 lines, and the second
        // condition hands on the remaining 1568.
        if ((i + 1) % kBatch == 0 || i + 1 == kLines) {
            expected += batch;
            shown.window.AppendLogText(batch);
            shown.window.ScrollLogToEnd();
            batch.clear();
        }
    }
    // Makes sure the listing is many times the 32,767 characters an edit control takes by default;
    // a shorter one would prove little.
    ASSERT_GT(expected.size(), 32767u * 20);
    EXPECT_EQ(shown.window.Log().Text(), expected);
    const std::wstring shownText = WindowText(log);
    EXPECT_EQ(shownText, std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(shown.window.LogDisplayLineCount(), kLines + 1);
    const auto [begin, end] = Selection(log);
    // Begin and end both at the length of the text: nothing is selected and the caret stands after
    // the last break.
    EXPECT_EQ(begin, shownText.size());
    EXPECT_EQ(end, shownText.size());
}

TEST(LogBox, NamesFromAnyScriptShowAsTheirUnits) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HWND log = shown.Control(IDC_LOG);
    const struct {
        const char* utf8;
        const wchar_t* shown;
        const char* readBack = nullptr; // nullptr: utf8 again
    } cases[] = {
        {"Caf\xC3\xA9.mp3", L"Caf\u00E9.mp3"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.mp3", L"\u65E5\u672C.mp3"},
        {"\xF0\x9F\x98\x80.mp3", L"\U0001F600.mp3"},
        {"half \xED\xA0\x80.mp3", L"half \xD800.mp3"}, // a surrogate without its partner
        // The box holds what it shows; the dialog keeps the bytes themselves.
        {"bad \xFF.mp3", L"bad \uFFFD.mp3", "bad \xEF\xBF\xBD.mp3"},
        {"cr\rlf\n.mp3", L"cr\u240Dlf\u240A.mp3"}, // no line breaks on their own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        shown.window.SetLogText("");
        shown.window.AppendLogText(std::string(c.utf8) + "\r\n");
        EXPECT_EQ(WindowText(log), std::wstring(c.shown) + L"\r\n");
        EXPECT_EQ(shown.window.Log().Text(),
                  std::string(c.readBack != nullptr ? c.readBack : c.utf8) + "\r\n");
        // The name and the empty line after it. For the name with a lone CR and a lone LF this
        // also shows that neither one broke the line.
        EXPECT_EQ(shown.window.LogDisplayLineCount(), 2);
    }
}

TEST(LogBox, SelectionsInBytesBecomeUnits) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HWND log = shown.Control(IDC_LOG);
    // 2 + 3 + 4 bytes: one unit, one unit, two units.
    shown.window.SetLogText("\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\r\nx");
    // Byte ranges, end not included, with the units they cover. The text is 12 bytes but 7 units:
    // the characters start at bytes 0, 2 and 5 and at units 0, 1 and 2, the break at byte 9 and
    // unit 4, the x at byte 11 and unit 6.
    const struct {
        std::size_t begin, end;
        DWORD units_begin, units_end;
    } cases[] = {{0, 2, 0, 1}, {2, 5, 1, 2}, {5, 9, 2, 4}, {9, 11, 4, 6}, {0, 12, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begin);
        shown.window.Log().Select(c.begin, c.end);
        EXPECT_EQ(Selection(log), std::make_pair(c.units_begin, c.units_end));
    }
    shown.window.ScrollLogToEnd();
    EXPECT_EQ(Selection(log), std::make_pair(DWORD{7}, DWORD{7}));
}

TEST(LogBox, ALineBreakSplitOverTwoAppendsIsOne) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    shown.window.AppendLogText("one\r");
    // A CR at the end of an append shows as its symbol for now, since nothing has followed it yet.
    EXPECT_EQ(WindowText(shown.Control(IDC_LOG)), L"one\u240D");
    // The LF that opens this text completes the pair, so the symbol already shown has to give way
    // to a real break.
    shown.window.AppendLogText("\ntwo\r\n");
    EXPECT_EQ(WindowText(shown.Control(IDC_LOG)), L"one\r\ntwo\r\n");
    EXPECT_EQ(shown.window.LogDisplayLineCount(), 3);
    shown.window.ScrollLogToEnd();
    // Two lines of 3 letters and a break of 2 units each: 10. A symbol left behind would shift
    // this.
    EXPECT_EQ(Selection(shown.Control(IDC_LOG)), std::make_pair(DWORD{10}, DWORD{10}));
}

TEST(LogBox, AppendingGoesOnAfterAChangeFromOutside) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    shown.window.AppendLogText("ours\r\n");
    HWND log = shown.Control(IDC_LOG);
    // Goes to the control directly, past the window's methods. "ours" and its break are 6 units,
    // so 6 is the end of the text.
    SendMessageW(log, EM_SETSEL, 6, 6);
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"theirs \u00E9"));
    EXPECT_EQ(shown.window.Log().Text(), "ours\r\ntheirs \xC3\xA9");
    // The next append has to land after the foreign text; a position remembered from the first
    // append would put it in front.
    shown.window.AppendLogText("\r\nmore\r\n");
    EXPECT_EQ(WindowText(log), L"ours\r\ntheirs \u00E9\r\nmore\r\n");
}

} // namespace

namespace {

TEST(LogBox, RepaintLogPaintsTheBoxAtOnce) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HWND log = shown.Control(IDC_LOG);
    shown.window.AppendLogText("E:\\new line.mp3\r\n");
    // No messages are pumped between the append and the second check, so only RepaintLog can have
    // emptied the update region.
    ASSERT_TRUE(GetUpdateRect(log, nullptr, FALSE)) << "the new line waits to be painted";
    shown.window.RepaintLog();
    EXPECT_FALSE(GetUpdateRect(log, nullptr, FALSE)) << "painted without the message loop";
}

} // namespace
