// SPDX-License-Identifier: GPL-3.0-or-later
// The coloured label: its brush, font and text colour by style, its answer to
// the colour request, and that a new style leaves no old brush or font alive.
#include "app/resource.h"
#include "app/win32/colorlabel.h"
#include "tests/windows/view/dialogdriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

namespace {

// A null brush becomes an empty optional, so a table row can tell "no brush" apart from a real
// colour. The zeroed LOGBRUSH matters too: black is RGB(0, 0, 0), the same value a failed read
// would leave.
std::optional<COLORREF> BrushColour(HBRUSH brush) {
    if (brush == nullptr) {
        return std::nullopt;
    }
    LOGBRUSH info{};
    GetObjectW(brush, sizeof info, &info);
    return info.lbColor;
}

// The zeroed LOGFONTW makes a failed GetObjectW show as an empty face name and a height of 0,
// which the comparisons then report.
LOGFONTW FontOf(HFONT font) {
    LOGFONTW info{};
    GetObjectW(font, sizeof info, &info);
    return info;
}

TEST(ColorLabel, StylesGiveBrushFontAndColour) {
    // Style names count by case: "label" expects the same white brush and black text as the empty
    // style, not those of "LABEL". "INFO" is the one row that expects no brush.
    const struct {
        std::string style;
        std::optional<COLORREF> background;
        LONG weight;
        LONG height;
        COLORREF text;
    } cases[] = {
        {"LABEL", RGB(181, 158, 140), FW_NORMAL, 14, RGB(255, 255, 255)},
        {"INFO", std::nullopt, FW_BOLD, 16, RGB(0, 0, 0)},
        {"label", RGB(255, 255, 255), FW_NORMAL, 14, RGB(0, 0, 0)},
        {"", RGB(255, 255, 255), FW_NORMAL, 14, RGB(0, 0, 0)},
    };
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    // Declared after the window, so it is destroyed before the control it is attached to. The rows
    // share this label, so each style is also set over what the row before it left.
    CColorLabel label;
    label.Attach(shown.Control(IDC_CREDIT));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        label.SetStyle(c.style);
        EXPECT_EQ(BrushColour(label.Brush()), c.background);
        const LOGFONTW font = FontOf(label.Font());
        EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(label.TextColor(), c.text);
        // Asks the control which font it draws with. Font() alone would still match if SetStyle
        // made the font but never gave it to the control.
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label.Handle(), WM_GETFONT, 0, 0)),
                  label.Font());
    }
}

TEST(ColorLabel, BeforeItsStyleItHasTheSystemDefaults) {
    // Neither attached nor styled, so the getters must answer without a window.
    const CColorLabel label;
    EXPECT_EQ(BrushColour(label.Brush()), RGB(255, 255, 255));
    EXPECT_EQ(label.TextColor(), GetSysColor(COLOR_WINDOWTEXT));
    // The expected font is read from the stock object, since its face and height can differ from
    // one system to another.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    const LOGFONTW font = FontOf(label.Font());
    EXPECT_EQ(std::wstring(font.lfFaceName), gui.lfFaceName);
    EXPECT_EQ(font.lfHeight, gui.lfHeight);
}

TEST(ColorLabel, TheColourAnswerIsTheSameForEveryKind) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    CColorLabel& credit = shown.window.Credit(); // styled "LABEL" by the dialog
    // A memory DC keeps the background mode, text colour and font as a painting DC does, so the
    // answer can be checked without a paint.
    HDC dc = CreateCompatibleDC(nullptr);
    for (const unsigned kind :
         {unsigned{CTLCOLOR_STATIC}, unsigned{CTLCOLOR_EDIT}, unsigned{CTLCOLOR_BTN}, 0u, 99u}) {
        SCOPED_TRACE(kind);
        // Both are reset to values unlike the answer for each kind. Otherwise what the previous
        // kind left in the DC would pass for this one's work.
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, RGB(1, 2, 3));
        EXPECT_EQ(credit.CtlColor(dc, kind), credit.Brush());
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT); // no cell background behind the text
        EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), credit.Font());
    }
    // The DC goes before the window, whose label font is still selected into it.
    DeleteDC(dc);
}

TEST(ColorLabel, TheDialogReflectsTheColourRequest) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    HDC dc = CreateCompatibleDC(nullptr);
    // Sends what a static control sends its parent before it draws: its DC in wParam and its own
    // handle in lParam. The result is the brush for its background.
    const auto ask = [&](int id) {
        return reinterpret_cast<HBRUSH>(SendMessageW(shown.Dialog(), WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(shown.Control(id))));
    };
    EXPECT_EQ(ask(IDC_CREDIT), shown.window.Credit().Brush());
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255));
    // The heading has no brush of its own: the dialog's background, in its
    // own bold black text.
    EXPECT_EQ(ask(IDC_INFO), GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), shown.window.Heading().Font());
    // The read-only log keeps the look of a text box.
    EXPECT_EQ(ask(IDC_LOG), GetSysColorBrush(COLOR_WINDOW));
    DeleteDC(dc);
}

TEST(ColorLabel, ANewStyleReleasesTheOldBrushAndFont) {
    ShownWindow shown;
    ASSERT_TRUE(shown.created);
    CColorLabel label;
    label.Attach(shown.Control(IDC_CREDIT));
    label.SetStyle("LABEL");
    HBRUSH brush = label.Brush();
    HFONT font = label.Font();
    // The same style again, so the release must not depend on the style's name having changed.
    label.SetStyle("LABEL");
    // GetObjectType gives 0 for a handle that no longer names a GDI object. A leaked brush would
    // still give OBJ_BRUSH.
    EXPECT_EQ(GetObjectType(brush), 0u) << "the first brush is gone";
    EXPECT_EQ(GetObjectType(font), 0u) << "the first font is gone";
    EXPECT_EQ(GetObjectType(label.Brush()), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(label.Font()), static_cast<DWORD>(OBJ_FONT));
    label.SetStyle("INFO"); // no brush of its own, and the old one released
    EXPECT_EQ(label.Brush(), nullptr);
}

} // namespace
