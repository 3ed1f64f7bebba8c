#include "app/colorlabel.h"

#include "platform/dialog/dataexchange.h"
#include "platform/dialog/dc.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/syscolor.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr int kLabelId = 10;
constexpr const char* kText = "LABEL";

constexpr DialogItem kItems[] = {
    {kLabelId, ControlKind::StaticText, kText, 0, 4, 4, 60, 10, ws::kVisible},
};
constexpr DialogTemplate kTemplate = {
    1, "labels", "MS Sans Serif", 8, 0, 0, 80, 20, ws::kPopup | ws::kCaption, kItems,
};

// A dialog holding one coloured label, bound as the main dialog binds its own.
class LabelDialog final : public CDialog {
public:
    LabelDialog() : CDialog(kTemplate) {}
    CColorLabel label;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kLabelId, label); }
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

Rgb Of(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

bool Between(int value, int a, int b) {
    return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2;
}

// Each pixel blends the background with the text colour, and nothing else:
// no cell background of another colour behind the characters.
bool OnlyBlends(const QImage& image, Rgb background, Rgb text) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb p = At(image, x, y);
            if (!Between(p.r, background.r, text.r) || !Between(p.g, background.g, text.g) ||
                !Between(p.b, background.b, text.b)) {
                return false;
            }
        }
    }
    return true;
}

// Closest a pixel comes to the text colour, as the largest channel distance.
int NearestToText(const QImage& image, Rgb text) {
    int best = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb p = At(image, x, y);
            best = std::min(best, std::max({std::abs(p.r - text.r), std::abs(p.g - text.g),
                                            std::abs(p.b - text.b)}));
        }
    }
    return best;
}

// Columns between the first and the last that are not all background.
int InkWidth(const QImage& image, Rgb background) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (!(At(image, x, y) == background)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

class ColorLabelTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        dlg.GetSafeHwnd()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.GetSafeHwnd()));
    }
    QImage Rendered() { return dlg.label.GetSafeHwnd()->grab().toImage(); }

    LabelDialog dlg;
};

struct StyleCase {
    const char* style;
    std::optional<Rgb> background; // none: the dialog's own
    Rgb text;
    int weight;
    int cellHeight;
};

TEST_F(ColorLabelTest, StylesGiveTheirColoursAndFonts) {
    const Rgb dialogBackground =
        Of(ToColorRef(dlg.GetSafeHwnd()->palette().color(QPalette::Window)));
    const StyleCase cases[] = {
        {"LABEL", Rgb{181, 158, 140}, Rgb{255, 255, 255}, 400, 14},
        {"INFO", std::nullopt, Rgb{0, 0, 0}, 700, 16},
        {"label", Rgb{255, 255, 255}, Rgb{0, 0, 0}, 400, 14},
        {"", Rgb{255, 255, 255}, Rgb{0, 0, 0}, 400, 14},
        {"LABEL ", Rgb{255, 255, 255}, Rgb{0, 0, 0}, 400, 14},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.style + "\"");
        dlg.label.SetStyle(c.style);
        const Rgb background = c.background.value_or(dialogBackground);
        EXPECT_EQ(dlg.label.Brush() != nullptr, c.background.has_value());
        EXPECT_EQ(Of(dlg.label.TextColor()), c.text);
        EXPECT_STREQ(dlg.label.LogFont().lfFaceName, "Arial");
        EXPECT_EQ(dlg.label.LogFont().lfWeight, c.weight);
        EXPECT_EQ(dlg.label.LogFont().lfHeight, c.cellHeight);

        // Arial is Liberation Sans here, sized so that its cell is as tall as asked.
        const QFont font = dlg.label.GetSafeHwnd()->font();
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
        EXPECT_EQ(QFontMetrics(font).height(), c.cellHeight);
        EXPECT_EQ(font.weight(), c.weight);

        const QImage image = Rendered();
        EXPECT_EQ(At(image, 0, 0), background);
        EXPECT_EQ(At(image, image.width() - 1, image.height() - 1), background);
        EXPECT_TRUE(OnlyBlends(image, background, c.text));
        EXPECT_LE(NearestToText(image, c.text), 16); // the text is drawn, in its colour
        // ... and in the label's own font.
        EXPECT_NEAR(InkWidth(image, background), QFontMetrics(font).horizontalAdvance(kText), 3);
    }
}

TEST_F(ColorLabelTest, OtherFieldsOfTheFontKeepTheDefaultGuiFont) {
    const LOGFONT original = DefaultGuiLogFont();
    dlg.label.SetStyle("LABEL");
    const LOGFONT& styled = dlg.label.LogFont();
    EXPECT_EQ(styled.lfWidth, original.lfWidth);
    EXPECT_EQ(styled.lfEscapement, original.lfEscapement);
    EXPECT_EQ(styled.lfOrientation, original.lfOrientation);
    EXPECT_EQ(styled.lfItalic, original.lfItalic);
    EXPECT_EQ(styled.lfUnderline, original.lfUnderline);
    EXPECT_EQ(styled.lfStrikeOut, original.lfStrikeOut);
    EXPECT_EQ(styled.lfCharSet, original.lfCharSet);
    EXPECT_EQ(styled.lfQuality, original.lfQuality);
    EXPECT_EQ(styled.lfPitchAndFamily, original.lfPitchAndFamily);
}

TEST_F(ColorLabelTest, AnswerToTheColourRequestIgnoresTheKindOfControl) {
    dlg.label.SetStyle("LABEL");
    for (const unsigned kind : {CTLCOLOR_STATIC, CTLCOLOR_EDIT, CTLCOLOR_BTN, CTLCOLOR_DLG,
                                CTLCOLOR_MSGBOX, CTLCOLOR_LISTBOX, CTLCOLOR_SCROLLBAR}) {
        SCOPED_TRACE(kind);
        CDC dc(QFont("DejaVu Sans"), RGB(1, 2, 3), RGB(4, 5, 6));
        MessageParams params;
        params.pDC = &dc;
        params.nCtlColor = kind;
        ASSERT_TRUE(dlg.label.Dispatch(WM_CTLCOLOR_REFLECT, 0, 0, params));
        EXPECT_EQ(params.hBrush, dlg.label.Brush());
        EXPECT_EQ(dc.TextColor(), RGB(255, 255, 255));
        EXPECT_EQ(dc.BkMode(), TRANSPARENT);
        EXPECT_EQ(dc.BkColor(), RGB(4, 5, 6)); // left alone: transparent text needs none
        EXPECT_EQ(dc.Font(), dlg.label.Font()->font);
    }
}

TEST(ColorLabel, ConstructedWithAWhiteBrushTheTextColourAndTheGuiFont) {
    CColorLabel label;
    ASSERT_NE(label.Brush(), nullptr);
    EXPECT_EQ(label.Brush()->colour, QColor(255, 255, 255));
    EXPECT_EQ(label.TextColor(), GetSysColor(COLOR_WINDOWTEXT));
    const LOGFONT gui = DefaultGuiLogFont();
    EXPECT_EQ(std::memcmp(&label.LogFont(), &gui, sizeof gui), 0);
    ASSERT_NE(label.Font(), nullptr);
    EXPECT_EQ(label.Font()->font, FontFromLogFont(gui));
}

TEST(ColorLabel, OwnsOneBrushAndOneFontAtMost) {
    const int brushes = CBrush::LiveCount();
    const int fonts = CFont::LiveCount();
    {
        LabelDialog dlg;
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(CBrush::LiveCount(), brushes + 1);
        EXPECT_EQ(CFont::LiveCount(), fonts + 1);
        dlg.label.SetStyle("LABEL");
        dlg.label.SetStyle("LABEL");
        EXPECT_EQ(CBrush::LiveCount(), brushes + 1);
        EXPECT_EQ(CFont::LiveCount(), fonts + 1);
        dlg.label.SetStyle("INFO"); // releases its brush and makes none
        EXPECT_EQ(CBrush::LiveCount(), brushes);
        EXPECT_EQ(CFont::LiveCount(), fonts + 1);
        dlg.label.SetStyle("other");
        EXPECT_EQ(CBrush::LiveCount(), brushes + 1);
        EXPECT_EQ(CFont::LiveCount(), fonts + 1);
    }
    EXPECT_EQ(CBrush::LiveCount(), brushes);
    EXPECT_EQ(CFont::LiveCount(), fonts);
}

} // namespace
