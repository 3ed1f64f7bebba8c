// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/colorlabel.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kText = "LABEL";

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb At(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

Rgb Of(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

// The ends may come in either order, and two levels of slack are allowed beyond each. Between 181
// and 255, for example, 179 still passes and 178 does not.
bool Between(int value, int a, int b) {
    return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2;
}

// Each pixel blends the background with the text colour, and nothing else:
// no cell background of another colour behind the characters.
bool OnlyBlends(const QImage& image, Rgb background, Rgb text) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb p = At(image, x, y);
            // The channels are judged one by one, so this is a range test on each and not proof of
            // one common blend ratio.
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
            // A pixel is as far from the text colour as its worst channel. The smallest such
            // distance over the image is kept, so a single solid pixel of text is enough for a
            // result near 0.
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
                // first is set once, at the leftmost inked column, while last moves on with each
                // further one.
                first = first < 0 ? x : first;
                last = x;
                // One differing pixel settles the column.
                break;
            }
        }
    }
    // Both ends count: ink from column 4 to column 40 is 37 wide. An image of background alone
    // gives 0.
    return first < 0 ? 0 : last - first + 1;
}

// A window holding one coloured label, as the main dialog holds its own.
class ColorLabelTest : public testing::Test {
protected:
    // The label is a child of the window, so showing the window shows it too. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        window.resize(120, 40);
        label.setGeometry(6, 7, 90, 16);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    }
    QImage Rendered() { return label.grab().toImage(); }

    // The window must be declared before the label. Members are destroyed in reverse order, so the
    // label leaves its parent first. The other way round, the window would delete a child that was
    // not allocated with new.
    QWidget window;
    CColorLabel label{kText, false, &window};
};

struct StyleCase {
    const char* style;
    std::optional<Rgb> background; // none: the window's own
    Rgb text;
    int weight;
    int cellHeight;
};

TEST_F(ColorLabelTest, StylesGiveTheirColoursAndFonts) {
    // A style without a brush of its own lets the window show through, so its expected background
    // is read from the palette and not written as a number.
    const Rgb windowBackground = Of(window.palette().color(QPalette::Window));
    const StyleCase cases[] = {
        {"LABEL", Rgb{181, 158, 140}, Rgb{255, 255, 255}, 400, 14},
        {"INFO", std::nullopt, Rgb{0, 0, 0}, 700, 16},
        {"label", Rgb{255, 255, 255}, Rgb{0, 0, 0}, 400, 14},
        {"", Rgb{255, 255, 255}, Rgb{0, 0, 0}, 400, 14},
        {"LABEL ", Rgb{255, 255, 255}, Rgb{0, 0, 0}, 400, 14},
    };
    // The same label goes through all the styles, so each SetStyle must also replace what the one
    // before left: INFO has to drop the brush that LABEL set. The name must match exactly, as
    // lower case or a trailing space gives black on white.
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.style + "\"");
        label.SetStyle(c.style);
        const Rgb background = c.background.value_or(windowBackground);
        // An ASSERT, since the brush is dereferenced below when one is expected.
        ASSERT_EQ(label.OwnedBrush().has_value(), c.background.has_value());
        if (c.background) {
            EXPECT_EQ(Of(label.OwnedBrush()->color()), *c.background);
        }
        EXPECT_EQ(Of(label.TextColor()), c.text);

        // Arial is Liberation Sans here, sized so that its cell is as tall as asked.
        const QFont font = label.font();
        EXPECT_EQ(font, label.Font());
        // QFontInfo tells which family was really found, where the QFont itself would only repeat
        // the one asked for.
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
        EXPECT_EQ(QFontMetrics(font).height(), c.cellHeight);
        EXPECT_EQ(font.weight(), c.weight);

        const QImage image = Rendered();
        EXPECT_EQ(At(image, 0, 0), background);
        EXPECT_EQ(At(image, image.width() - 1, image.height() - 1), background);
        // The image checks need each other. A label with no text drawn would pass this one, and
        // the next two then fail: NearestToText stays far from the text colour and InkWidth gives
        // 0. The limit of 16 leaves room for smoothed edges that never reach the full colour.
        EXPECT_TRUE(OnlyBlends(image, background, c.text));
        EXPECT_LE(NearestToText(image, c.text), 16); // the text is drawn, in its colour
        // ... and in the label's own font.
        EXPECT_NEAR(InkWidth(image, background), QFontMetrics(font).horizontalAdvance(kText), 3);
    }
}

TEST(ColorLabel, ConstructedWithAWhiteBrushTheTextColourAndTheGuiFont) {
    const CColorLabel label(kText, false, nullptr);
    ASSERT_TRUE(label.OwnedBrush().has_value());
    // No SetStyle call comes before these checks, so they see what the constructor alone sets.
    EXPECT_EQ(label.OwnedBrush()->color(), QColor(255, 255, 255));
    EXPECT_EQ(label.TextColor(), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(label.Font(), GuiFont());
    // The sizes are compared through QFontInfo, because QFont::pixelSize() gives -1 for a font
    // whose size was set in points.
    EXPECT_EQ(QFontInfo(label.Font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
    EXPECT_EQ(label.Font().family(), QApplication::font().family());
}

TEST(CellFont, TheCellIsAsTallAsAskedAndTheWeightKept) {
    const struct {
        int cellHeight;
        int weight;
        int pixelSize;
    } cases[] = {
        {14, QFont::Normal, 12}, // a cell of 14 is Liberation Sans at 12
        {16, QFont::Bold, 14},
        {20, QFont::Normal, 0}, // 0: not checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cellHeight);
        const QFont font = CellFont("Arial", c.weight, c.cellHeight);
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
        // The cell is ascent plus descent, so it is taller than the pixel size: 14 against 12 in
        // the first case.
        EXPECT_EQ(QFontMetrics(font).height(), c.cellHeight);
        if (c.pixelSize != 0) {
            // This asks the QFont itself, so it also requires the size to have been set in pixels.
            EXPECT_EQ(font.pixelSize(), c.pixelSize);
        }
        EXPECT_EQ(font.weight(), c.weight);
    }
}

} // namespace
