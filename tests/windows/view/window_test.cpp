// SPDX-License-Identifier: GPL-3.0-or-later
// The window around the behaviour: first paint, what it shows and hides,
// the focus, Tab, Enter, Escape and the close box.
#include "app/resource.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <dbt.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Drives a real dialog with messages and keys, then checks which events it reported, which
// controls are visible, where the focus is and what result it ended with. The events object
// records the reports in order, so calls.back() is the latest one. Shown packs the visibility of
// four controls into one value, so that a single comparison covers them all. Sent messages are
// handled before the call returns, while posted ones wait in the queue, so those tests pump it
// before they check.
struct Shown {
    bool cancel, restore, close, info;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Shown. Without it a failed comparison would print raw bytes.
void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{cancel " << s.cancel << ", restore " << s.restore << ", close " << s.close
         << ", info " << s.info << "}";
}

Shown ShownControls(const ShownWindow& w) {
    // The order must follow the fields of Shown. IsWindowVisible also looks at the parents, so
    // with the dialog itself hidden all four come out false.
    return {IsWindowVisible(w.Control(IDCANCEL)) != 0, IsWindowVisible(w.Control(IDC_RESTORE)) != 0,
            IsWindowVisible(w.Control(IDC_CLOSE)) != 0, IsWindowVisible(w.Control(IDC_INFO)) != 0};
}

TEST(Window, StartsWithCancelFocusedAndListsAtTheFirstPaint) {
    ShownWindow shown({"E:\\a.mp3", "E:\\b.mp3"});
    ASSERT_TRUE(shown.created);
    // The whole list is compared, so a repeated report or a paint ahead of init fails too.
    EXPECT_EQ(shown.events.calls, (Calls{"init", "paint"}));
    EXPECT_EQ(ShownControls(shown), (Shown{true, true, false, true}));
    EXPECT_EQ(GetFocus(), shown.Control(IDCANCEL));
    EXPECT_EQ(WindowText(shown.Control(IDC_LOG)), L"E:\\a.mp3\r\nE:\\b.mp3\r\n");
    EXPECT_NE(SendMessageW(shown.Dialog(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageW(shown.Dialog(), WM_GETICON, ICON_SMALL, 0),
              SendMessageW(shown.Dialog(), WM_GETICON, ICON_BIG, 0));
    EXPECT_EQ(SendMessageW(shown.Dialog(), WM_QUERYDRAGICON, 0, 0),
              SendMessageW(shown.Dialog(), WM_GETICON, ICON_BIG, 0));
}

TEST(Window, LaterPaintsDoNotListAgain) {
    ShownWindow shown({"E:\\a.mp3"});
    ASSERT_TRUE(shown.created);
    // RDW_UPDATENOW has the painting done before the call returns. Hiding and showing the dialog
    // then exposes all of it a second time.
    RedrawWindow(shown.Dialog(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ShowWindow(shown.Dialog(), SW_HIDE);
    ShowWindow(shown.Dialog(), SW_SHOW);
    UpdateWindow(shown.Dialog());
    PumpPending(shown.Dialog());
    EXPECT_EQ(shown.events.paints, 1);
    EXPECT_EQ(WindowText(shown.Control(IDC_LOG)), L"E:\\a.mp3\r\n");
}

TEST(Window, ShowsAndHidesTheControlsTheDialogNames) {
    // Each case runs on a fresh window, which starts as {true, true, false, true}, so the steps
    // name only what changes. The failed restore hides Info alone and ends as {true, true, false,
    // false}.
    const struct {
        const char* after;
        std::vector<std::pair<DialogControl, bool>> steps;
        Shown shown;
    } cases[] = {
        {"a listing", {}, {true, true, false, true}},
        {"an empty or refused listing",
         {{DialogControl::Close, true},
          {DialogControl::Cancel, false},
          {DialogControl::Restore, false}},
         {false, false, true, true}},
        {"a restore",
         {{DialogControl::Close, true},
          {DialogControl::Cancel, false},
          {DialogControl::Restore, false},
          {DialogControl::Info, false}},
         {false, false, true, false}},
        {"a failed restore", {{DialogControl::Info, false}}, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        ShownWindow shown;
        ASSERT_TRUE(shown.created);
        for (const auto& [control, show] : c.steps) {
            shown.window.ShowControl(control, show);
        }
        PumpPending(shown.Dialog());
        EXPECT_EQ(ShownControls(shown), c.shown);
        // The warning, the picture and the credit are always there.
        EXPECT_TRUE(IsWindowVisible(shown.Control(IDC_PICTURE)));
        EXPECT_TRUE(IsWindowVisible(shown.Control(IDC_CREDIT)));
        // The warning has no id to look it up by; it is the next sibling after the credit.
        EXPECT_TRUE(IsWindowVisible(GetWindow(shown.Control(IDC_CREDIT), GW_HWNDNEXT)));
        EXPECT_TRUE(IsWindowVisible(shown.Control(IDC_LOG)));
    }
}

TEST(Window, TheLogGivesItsFocusToTheHeadingAndTabGoesOnFromTheLog) {
    ShownWindow shown({"E:\\a.mp3"});
    ASSERT_TRUE(shown.created);
    HWND cancel = shown.Control(IDCANCEL);
    HWND restore = shown.Control(IDC_RESTORE);
    HWND heading = shown.Control(IDC_INFO);

    ClickOn(shown.Dialog(), shown.Control(IDC_LOG));
    EXPECT_EQ(GetFocus(), heading);
    EXPECT_EQ(shown.events.calls.back(), "setfocus log");

    // The table below counts from Cancel, so the focus is put there first.
    SetFocus(cancel);
    // Each step starts where the one before left the focus. The ring has three stops, Cancel,
    // Restore and the heading, as the hidden Close is passed over. Five steps forward and five
    // back take it past its end in both directions: forward from the heading to Cancel, back from
    // Cancel to the heading.
    const struct {
        bool shift;
        HWND focus;
    } steps[] = {
        {false, restore}, {false, heading}, {false, cancel}, {false, restore}, {false, heading},
        {true, restore},  {true, cancel},   {true, heading}, {true, restore},  {true, cancel},
    };
    int step = 0;
    for (const auto& s : steps) {
        PressKey(shown.Dialog(), VK_TAB, s.shift);
        EXPECT_EQ(GetFocus(), s.focus) << "step " << step;
        ++step;
    }
}

TEST(Window, NothingTypedChangesTheLog) {
    ShownWindow shown({"E:\\a.mp3"});
    ASSERT_TRUE(shown.created);
    HWND log = shown.Control(IDC_LOG);
    ClickOn(shown.Dialog(), log);
    // After the click the focus is on the heading, so these characters go there and not to the
    // log.
    for (const wchar_t c : std::wstring(L"typed")) {
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
    }
    PressKey(shown.Dialog(), VK_BACK);
    PressKey(shown.Dialog(), VK_DELETE);
    // Typed into the box itself: it is read-only.
    for (const wchar_t c : std::wstring(L"typed")) {
        SendMessageW(log, WM_CHAR, c, 1);
    }
    // Sent straight to the control, past the focus and the dialog's key handling. Backspace goes
    // both as a key and as a character, because an edit control deletes on WM_CHAR.
    SendMessageW(log, WM_KEYDOWN, VK_BACK, 1);
    SendMessageW(log, WM_CHAR, VK_BACK, 1);
    // The clipboard may hold anything here; a read-only edit control takes no paste.
    SendMessageW(log, WM_PASTE, 0, 0);
    PumpPending(shown.Dialog());
    EXPECT_EQ(WindowText(log), L"E:\\a.mp3\r\n");
    EXPECT_EQ(shown.window.Log().Text(), "E:\\a.mp3\r\n");
    // None of the keys may have ended the dialog either.
    EXPECT_FALSE(shown.window.Result());
}

TEST(Window, EnterPressesTheFocusedButtonOrIsOk) {
    // Restore has no result because pressing it leaves the dialog open; the other two end it.
    const struct {
        int focus; // a control id, or IDC_LOG for a click into the log
        const char* call;
        std::optional<DialogResult> result;
    } cases[] = {
        {IDC_RESTORE, "restore", std::nullopt},
        {IDCANCEL, "cancel", DialogResult::Cancel},
        {IDC_LOG, "ok", DialogResult::Ok}, // the heading has the focus: no button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ShownWindow shown({"E:\\a.mp3"});
        ASSERT_TRUE(shown.created);
        // The focus passes Restore first, so the last button focused is not
        // taken for the default afterwards.
        SendMessageW(shown.Dialog(), WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(shown.Control(IDC_RESTORE)), TRUE);
        // The log can't keep the focus, so a click on it is the way to have the focus on something
        // that is no button.
        if (c.focus == IDC_LOG) {
            ClickOn(shown.Dialog(), shown.Control(IDC_LOG));
        } else {
            // Unlike SetFocus, WM_NEXTDLGCTL also moves the default button mark, which Enter goes
            // by. TRUE says that wParam is a window handle.
            SendMessageW(shown.Dialog(), WM_NEXTDLGCTL,
                         reinterpret_cast<WPARAM>(shown.Control(c.focus)), TRUE);
        }
        PressKey(shown.Dialog(), VK_RETURN);
        EXPECT_EQ(shown.events.calls.back(), c.call);
        EXPECT_EQ(shown.window.Result(), c.result);
    }
}

TEST(Window, EscapeAndTheCloseBoxCancelWhateverIsShown) {
    // All four pairings run, so cancelling is also tried while the Cancel button is hidden.
    for (const bool onlyClose : {false, true}) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "only Close " << onlyClose << ", close box " << closeBox);
            ShownWindow shown({"E:\\a.mp3"});
            ASSERT_TRUE(shown.created);
            if (onlyClose) {
                shown.window.ShowControl(DialogControl::Close, true);
                shown.window.ShowControl(DialogControl::Cancel, false);
                shown.window.ShowControl(DialogControl::Restore, false);
            }
            if (closeBox) {
                // The same command the close box and the system menu give.
                PostMessageW(shown.Dialog(), WM_SYSCOMMAND, SC_CLOSE, 0);
                PumpPending(shown.Dialog());
            } else {
                PressKey(shown.Dialog(), VK_ESCAPE);
            }
            EXPECT_EQ(shown.events.calls.back(), "cancel");
            EXPECT_EQ(shown.window.Result(), DialogResult::Cancel);
            EXPECT_FALSE(IsWindowVisible(shown.Dialog()));
        }
    }
}

TEST(Window, CloseEndsTheDialog) {
    ShownWindow shown({"E:\\a.mp3"});
    ASSERT_TRUE(shown.created);
    // Close is hidden at the start and has to be visible before it can be given the focus.
    shown.window.ShowControl(DialogControl::Close, true);
    SendMessageW(shown.Dialog(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(shown.Control(IDC_CLOSE)),
                 TRUE);
    // Space presses the button that has the focus, whichever is the default.
    PressKey(shown.Dialog(), VK_SPACE);
    EXPECT_EQ(shown.events.calls.back(), "close");
    // Close reports an event of its own but shares its result with Cancel, so only the recorded
    // call tells them apart.
    EXPECT_EQ(shown.window.Result(), DialogResult::Cancel);
}

TEST(Window, AFocusedButtonThatIsHiddenHandsTheFocusOn) {
    ShownWindow shown({"E:\\a.mp3"});
    ASSERT_TRUE(shown.created);
    SendMessageW(shown.Dialog(), WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(shown.Control(IDC_RESTORE)), TRUE);
    // As after a successful restore.
    shown.window.ShowControl(DialogControl::Close, true);
    // Close is already visible when the focused Restore goes, so there is a button left to take
    // the focus.
    shown.window.ShowControl(DialogControl::Cancel, false);
    shown.window.ShowControl(DialogControl::Restore, false);
    PumpPending(shown.Dialog());
    EXPECT_EQ(GetFocus(), shown.Control(IDC_CLOSE)) << "not the log, not a hidden button";
    // Enter now presses Close.
    PressKey(shown.Dialog(), VK_RETURN);
    EXPECT_EQ(shown.events.calls.back(), "close");
}

TEST(Window, RunModalEndsWithTheResult) {
    RestoreWindow window;
    RecordingEvents events(window);
    ASSERT_TRUE(window.Create(events));
    // Posted, so it waits in the queue until RunModal's loop takes it out. Sent, it would be
    // handled before the loop began.
    PostMessageW(window.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(window.RunModal(), DialogResult::Ok);
    // The window is gone by the time RunModal returns.
    EXPECT_EQ(window.Handle(), nullptr);
}

} // namespace

// What Windows sends every top-level window when a volume comes or goes: only
// a volume's arrival and its completed removal are the dialog's news.
TEST(Window, TellsOfVolumesArrivingAndLeavingOnly) {
    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof volume;
    volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
    // Bit 0 stands for drive A, so E is bit 4, a mask of 0x10.
    volume.dbcv_unitmask = 1u << ('E' - 'A');
    // Arrives with the same event code as the volume, so only the device type in the data tells
    // the two apart.
    DEV_BROADCAST_DEVICEINTERFACE_W device{};
    device.dbcc_size = sizeof device;
    device.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    // DBT_DEVNODES_CHANGED carries no data, so the pointer is null in that case.
    const struct {
        WPARAM event;
        const void* data;
        bool told;
    } cases[] = {
        {DBT_DEVICEARRIVAL, &volume, true},      {DBT_DEVICEREMOVECOMPLETE, &volume, true},
        {DBT_DEVICEQUERYREMOVE, &volume, false}, {DBT_DEVICEREMOVEPENDING, &volume, false},
        {DBT_DEVICEARRIVAL, &device, false},     {DBT_DEVNODES_CHANGED, nullptr, false},
    };
    for (const auto& c : cases) {
        ShownWindow shown;
        ASSERT_TRUE(shown.created);
        // Drops the reports from opening the window, so that an untold event leaves the list
        // empty.
        shown.events.calls.clear();
        SendMessageW(shown.Dialog(), WM_DEVICECHANGE, c.event, reinterpret_cast<LPARAM>(c.data));
        // Gives a report that comes by way of the queue time to arrive, which matters most where
        // none is expected.
        PumpPending(shown.Dialog());
        EXPECT_EQ(shown.events.calls, c.told ? Calls{"drives changed"} : Calls{}) << c.event;
    }
}
