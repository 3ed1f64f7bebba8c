// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of more dots per inch: Wine's LogPixels, set by
// scripts/dpi.sh before this program starts, is the system's DPI, which
// PLUMDECK_TEST_DPI names. Every control keeps its place in proportion to the
// window at 96 dpi, texts fit their controls, and the side picture grows with
// the window.
#include "app/resource.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

int ExpectedDpi() {
    const char* named = std::getenv("PLUMDECK_TEST_DPI");
    return named != nullptr ? std::atoi(named) : 0;
}

RECT PlaceOf(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The font a control draws with, measured on its own device context.
struct Measured {
    SIZE text; // the control's text on one line
    TEXTMETRICW metrics;
};

Measured Measure(HWND control, HFONT font) {
    const std::wstring text = WindowText(control);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    Measured measured{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measured.text);
    GetTextMetricsW(dc, &measured.metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return measured;
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

int AtDpi(int pixelsAt96, int dpi) {
    return MulDiv(pixelsAt96, dpi, 96);
}

// Within a pixel of the place at 96 dpi, scaled.
void ExpectScaled(const RECT& got, const RECT& at96, int dpi) {
    EXPECT_NEAR(got.left, AtDpi(at96.left, dpi), 1);
    EXPECT_NEAR(got.top, AtDpi(at96.top, dpi), 1);
    EXPECT_NEAR(got.right, AtDpi(at96.right, dpi), 1);
    EXPECT_NEAR(got.bottom, AtDpi(at96.bottom, dpi), 1);
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

class Dpi : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(dpi, 0) << "PLUMDECK_TEST_DPI names the prefix's DPI (run by scripts/dpi.sh)";
        ASSERT_TRUE(shown.created);
        ASSERT_EQ(GetDpiForWindow(shown.Dialog()), static_cast<UINT>(dpi))
            << "the prefix's LogPixels did not take";
    }

    const int dpi = ExpectedDpi();
    ShownWindow shown{{"T:\\Music\\Ambient Mornings\\01 first light.mp3"}};
};

// Every control where the template puts it at 96 dpi, scaled to dpi.
void ExpectPlacesAt(const ShownWindow& shown, int dpi) {
    HWND dialog = shown.Dialog();
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_NEAR(client.right, AtDpi(450, dpi), 1);
    EXPECT_NEAR(client.bottom, AtDpi(333, dpi), 1);
    // The places at 96 dpi, as the template test has them.
    const struct {
        int id;
        RECT at96;
    } places[] = {
        {IDCANCEL, {378, 273, 441, 299}}, {IDC_RESTORE, {192, 273, 354, 299}},
        {IDC_LOG, {108, 26, 444, 208}},   {IDC_CLOSE, {378, 273, 440, 299}},
        {IDC_INFO, {108, 7, 444, 20}},    {IDC_CREDIT, {6, 306, 444, 322}},
        {IDC_PICTURE, {6, 26, 97, 269}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.id);
        ExpectScaled(PlaceOf(dialog, shown.Control(place.id)), place.at96, dpi);
    }
    HWND warning = GetWindow(shown.Control(IDC_CREDIT), GW_HWNDNEXT);
    ASSERT_NE(warning, nullptr);
    ExpectScaled(PlaceOf(dialog, warning), {108, 215, 444, 267}, dpi);
}

// The texts fit their controls at dpi, in fonts of that DPI's size.
void ExpectTextsAt(const ShownWindow& shown, int dpi) {
    // The heading's letters stand on its line, none go below it: its ascent
    // is what must fit, as at 96 dpi.
    HWND heading = shown.Control(IDC_INFO);
    const Measured info = Measure(heading, FontOf(heading));
    const RECT infoPlace = PlaceOf(shown.Dialog(), heading);
    EXPECT_LE(info.metrics.tmAscent, infoPlace.bottom - infoPlace.top);
    EXPECT_LE(info.text.cx, infoPlace.right - infoPlace.left);
    EXPECT_NEAR(info.metrics.tmHeight, AtDpi(16, dpi), 1);

    for (const int id : {IDCANCEL, IDC_RESTORE, IDC_CLOSE, IDC_CREDIT}) {
        SCOPED_TRACE(id);
        HWND control = shown.Control(id);
        const Measured measured = Measure(control, FontOf(control));
        const RECT place = PlaceOf(shown.Dialog(), control);
        EXPECT_LE(measured.metrics.tmHeight, place.bottom - place.top);
        EXPECT_LE(measured.text.cx, place.right - place.left);
        // The font grows with the window: its cell is at least 13 pixels at
        // 96 dpi, scaled, less a pixel of rounding.
        EXPECT_GE(measured.metrics.tmHeight, AtDpi(13, dpi) - 1);
    }
    // The log box still holds 14 lines.
    HWND log = shown.Control(IDC_LOG);
    const RECT logPlace = PlaceOf(shown.Dialog(), log);
    const Measured lines = Measure(log, FontOf(log));
    EXPECT_EQ((logPlace.bottom - logPlace.top) / lines.metrics.tmHeight, 14);
}

// The side picture at dpi: the resource's, its size scaled by dpi / 96.
void ExpectPictureAt(const ShownWindow& shown, int dpi) {
    HWND picture = shown.Control(IDC_PICTURE);
    auto shownBitmap =
        reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(shownBitmap, nullptr);
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(shownBitmap, sizeof bitmap, &bitmap), 0);
    EXPECT_EQ(bitmap.bmWidth, AtDpi(91, dpi));
    EXPECT_EQ(bitmap.bmHeight, AtDpi(243, dpi));
    const RECT place = PlaceOf(shown.Dialog(), picture);
    EXPECT_EQ(place.right - place.left, bitmap.bmWidth);
    EXPECT_EQ(place.bottom - place.top, bitmap.bmHeight);

    // The same picture: its colours where the resource has them.
    auto original =
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_SIDE),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(original, nullptr);
    for (const POINT at : {POINT{45, 20}, POINT{45, 121}, POINT{10, 230}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        const COLORREF want = PixelOf(original, at.x, at.y);
        const COLORREF got = PixelOf(shownBitmap, AtDpi(at.x, dpi), AtDpi(at.y, dpi));
        EXPECT_NEAR(GetRValue(got), GetRValue(want), 48);
        EXPECT_NEAR(GetGValue(got), GetGValue(want), 48);
        EXPECT_NEAR(GetBValue(got), GetBValue(want), 48);
    }
    DeleteObject(original);
}

TEST_F(Dpi, EveryControlKeepsItsPlaceInProportion) {
    ExpectPlacesAt(shown, dpi);
}

TEST_F(Dpi, TextsFitTheirControlsAndGrowWithTheWindow) {
    ExpectTextsAt(shown, dpi);
}

TEST_F(Dpi, TheSidePictureGrowsWithTheWindow) {
    ExpectPictureAt(shown, dpi);
}

// As the system tells a per-monitor aware window that it moved to a screen
// of another DPI: the new DPI, and the place it suggests.
void MoveToDpi(const ShownWindow& shown, int dpi, POINT corner) {
    RECT suggested{corner.x, corner.y, corner.x + AtDpi(460, dpi), corner.y + AtDpi(360, dpi)};
    SendMessageW(shown.Dialog(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    PumpPending(shown.Dialog());
}

TEST_F(Dpi, FollowsAMoveToAScreenOfAnotherDpiAndBack) {
    const HFONT startFont = FontOf(shown.Control(IDCANCEL));
    for (const int other : {96, 120, 144, 192}) {
        if (other == dpi) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "moved to " << other << " dpi");
        MoveToDpi(shown, other, {40, 30});
        RECT frame;
        GetWindowRect(shown.Dialog(), &frame);
        EXPECT_EQ(frame.left, 40);
        EXPECT_EQ(frame.top, 30);
        ExpectPlacesAt(shown, other);
        ExpectTextsAt(shown, other);
        ExpectPictureAt(shown, other);

        SCOPED_TRACE("and back");
        MoveToDpi(shown, dpi, {50, 20});
        ExpectPlacesAt(shown, dpi);
        ExpectTextsAt(shown, dpi);
        ExpectPictureAt(shown, dpi);
        if (dpi == 96) {
            // Back where it opened: the template's own font again.
            EXPECT_EQ(FontOf(shown.Control(IDCANCEL)), startFont);
        }
    }
}

} // namespace
