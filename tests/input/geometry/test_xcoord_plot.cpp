// The x-coordinate viewer's drawing: scale and width, the ruler, the dots, the read-outs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "input/geometry/XCoordPlot.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Plot = XCoordPlot;

// The scale as the window first chose it: 5, 10, 15, ... until length / scale drops below 100.
float LoopScale(float length) {
    // Lengths up to 100 keep a scale of 1; past that the step of 5 grows until fewer than 100
    // scale units fit, e.g. 1234 tries 5 (246.8), 10 (123.4) and stops at 15 (82.3).
    if (length <= 100) return 1;
    float scale = 5;
    while (length / scale >= 100.0f) scale += 5;
    return scale;
}

// Drawing coordinates match within one unit, so rounding in the plot's arithmetic doesn't fail a
// comparison.
bool Near(double a, double b) { return std::fabs(a - b) <= 1; }

// True if any ruler line has these ends, within Near, and exactly this color; the order of
// RulerLines doesn't matter.
bool HasLine(const Plot& p, double x1, double y1, double x2, double y2, Plot::Rgb color) {
    for (const Plot::Line& l : p.RulerLines)
        if (Near(l.x1, x1) && Near(l.y1, y1) && Near(l.x2, x2) && Near(l.y2, y2) &&
            l.color == color)
            return true;
    return false;
}

}  // namespace

// Each width is 1500 per scale unit of length plus 800, e.g. 100.5 at scale 5 gives 20.1 × 1500 +
// 800 = 30950; a length of 0 still gets 3675 rather than 800, so short rulers have a floor.
TEST(XCoordPlot, ScaleAndWidthFollowTheLength) {
    struct Case {
        float length;
        float scale;
        int width;
    };
    for (const Case& c :
         {Case{0, 1, 3675}, Case{12.4f, 1, 19400}, Case{100, 1, 150800}, Case{100.5f, 5, 30950},
          Case{499, 5, 150500}, Case{500, 10, 75800}, Case{1234, 15, 124200}}) {
        Plot p;
        p.DrawRuler(c.length);
        EXPECT_EQ(p.PlotScale, c.scale) << c.length;
        EXPECT_NEAR(p.Width, c.width, 1) << c.length;
    }
    // The closed form gives the loop's scale wherever the loop ends.
    for (float length = 90; length < 2e6f; length = length * 1.37f + 0.5f)
        EXPECT_EQ(Plot::ScaleFor(length), LoopScale(length)) << length;
    // Exact boundaries such as 500, where 500 / 5 reaches 100 and the scale must step to 10, and
    // values near float limits check that ScaleFor lands on the same step as the loop.
    for (float length : {500.0f, 1000.0f, 49999.99f, 50000.0f, 123456.7f, 1.6e9f})
        EXPECT_EQ(Plot::ScaleFor(length), LoopScale(length)) << length;
}

TEST(XCoordPlot, RulerOf12Point4) {
    Plot p;
    p.DrawRuler(12.4f);
    // At scale 1 the ruler has one label per whole unit from 0 to 12, 1500 apart; no label is
    // drawn at 12.4 itself.
    ASSERT_EQ(p.RulerLabels.size(), 13u);
    for (int i = 0; i <= 12; ++i) {
        EXPECT_EQ(p.RulerLabels[static_cast<std::size_t>(i)].text, std::to_string(i));
        EXPECT_EQ(p.RulerLabels[static_cast<std::size_t>(i)].x, 1500.0 * i);
        EXPECT_EQ(p.RulerLabels[static_cast<std::size_t>(i)].y, 10);
        const double x = 1500.0 * i;
        // Each labelled position gets a tall tick and three shorter ones at its quarters, the half
        // mark the longest of those.
        EXPECT_TRUE(HasLine(p, x, 180, x, 250, Plot::kBlack)) << i;
        EXPECT_TRUE(HasLine(p, x + 375, 90, x + 375, 125, Plot::kBlack)) << i;
        EXPECT_TRUE(HasLine(p, x + 750, 60, x + 750, 140, Plot::kBlack)) << i;
        EXPECT_TRUE(HasLine(p, x + 1125, 90, x + 1125, 125, Plot::kBlack)) << i;
    }
    // Red end marks: a vertical at the length's x, 12.4 × 1500 = 18600, with a 70-unit foot
    // pointing inward, and its mirror at 0.
    EXPECT_TRUE(HasLine(p, 18600, 160, 18600, 200, Plot::kRed));
    EXPECT_TRUE(HasLine(p, 18600, 200, 18530, 200, Plot::kRed));
    EXPECT_TRUE(HasLine(p, 0, 160, 0, 200, Plot::kRed));
    EXPECT_TRUE(HasLine(p, 0, 200, 70, 200, Plot::kRed));
    // Four lines per label plus the four red ones; the quarter ticks after label 12, past 18600,
    // are counted too.
    EXPECT_EQ(p.RulerLines.size(), 13u * 4 + 4);

    // Redrawing on the same plot replaces the labels: 100.5 at scale 5 labels 0, 5, ..., 100,
    // still 1500 apart.
    p.DrawRuler(100.5f);
    ASSERT_EQ(p.RulerLabels.size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(p.RulerLabels[i].text, std::to_string(5 * i));
        EXPECT_EQ(p.RulerLabels[i].x, 1500.0 * static_cast<double>(i));
    }
}

TEST(XCoordPlot, LengthsThatAreNotFiniteDrawAsZeroAndHugeOnesEnd) {
    for (float length :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Plot p;
        p.DrawRuler(length);
        // Infinity and NaN take the zero-length path: scale 1, the floor width and a lone "0"
        // label.
        EXPECT_EQ(p.PlotScale, 1);
        EXPECT_EQ(p.Width, 3675);
        ASSERT_EQ(p.RulerLabels.size(), 1u);
        EXPECT_EQ(p.RulerLabels[0].text, "0");
        EXPECT_TRUE(HasLine(p, 0, 200, -70, 200, Plot::kRed));  // the right end mark at 0
    }
    // Sections summing beyond single precision give an infinite length, drawn as 0.
    EXPECT_EQ(Plot::AsSingle(1e39), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Plot::AsSingle(-1e39), -std::numeric_limits<float>::infinity());
    // Values within float range only narrow, so 12.4 comes back as the float nearest 12.4.
    EXPECT_EQ(Plot::AsSingle(12.4), 12.4f);
    // Even at these sizes the scale leaves between 99 and 100 units on the ruler, so width and
    // label count stay at or below those of length 100.
    for (float length : {2e10f, 1e30f, std::numeric_limits<float>::max()}) {
        Plot p;
        p.DrawRuler(length);
        const float ratio = length / p.PlotScale;
        EXPECT_GT(ratio, 99) << length;
        EXPECT_LT(ratio, 100) << length;
        EXPECT_LE(p.Width, 150800) << length;
        EXPECT_LE(p.RulerLabels.size(), 101u) << length;
    }
    Plot p;
    p.DrawRuler(2e10f);
    // The last label is the scale times its index; it must not pass the length, and its text is
    // that value as a whole number.
    const double last = static_cast<double>(p.PlotScale) * (p.RulerLabels.size() - 1);
    EXPECT_EQ(p.RulerLabels.back().text, std::to_string(static_cast<long long>(last)));
    EXPECT_LE(last, 2e10);
}

TEST(XCoordPlot, DotsForEveryPositionInListOrder) {
    test::ScopedPlatform platform;
    Book& data = RurururDataBook();
    LoadBuiltinBook(data, kProjectTemplateBook);
    const int sections = data.SheetIndex(kSectionsSheet);
    for (int r : {1, 2}) {
        for (int c : {kSectionStartWidth, kSectionEndWidth})
            data.SetSheetCellNumber(sections, r, c, 7);
        data.SetSheetCellNumber(sections, r, kSectionThickness, 24);
    }
    data.SetSheetCellNumber(sections, 1, kSectionLength, 4);
    data.SetSheetCellNumber(sections, 2, kSectionLength, 6);
    const int supports = data.SheetIndex(kSupportsSheet);
    data.SetSheetCellNumber(supports, 1, kSupportX, 4);
    data.SetSheetCellText(supports, 1, kSupportType, kPinnedSupport);
    data.SetSheetCellNumber(data.SheetIndex(kIntervalsSheet), 1, kLocationX, 7);
    SetCellInt(data, kEnableLocations, 1);
    SetCellInt(data, kEnableSpacing, 0);

    Plot p;
    // Scale 1 here, so a position of x ft lands at 1500 × x.
    p.DrawRuler(10);
    p.DrawEachPoint();
    struct Expected {
        double x, y;
        Plot::Rgb color;
    };
    // The template's columns at 4.25 and 9.75 ft follow the location, in the locations' row.
    const std::vector<Expected> expected = {{0, 180, Plot::kRed},        {6000, 180, Plot::kRed},
                                            {15000, 180, Plot::kRed},    {0, 180, Plot::kRed},
                                            {10500, 405, Plot::kYellow}, {6375, 405, Plot::kYellow},
                                            {14625, 405, Plot::kYellow}, {6000, 630, Plot::kGreen}};
    // Red dots at y 180 lie at 0, 4, 10 and 0 ft; yellow at 405 at 7, 4.25 and 9.75 ft; the one
    // green at 630 at the support's 4 ft.
    ASSERT_EQ(p.Dots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(p.Dots[i].x, expected[i].x, 1e-9) << i;
        EXPECT_EQ(p.Dots[i].y, expected[i].y) << i;
        EXPECT_TRUE(p.Dots[i].color == expected[i].color) << i;
    }
    EXPECT_EQ(Plot::kDotRadius, 40);

    // Kinds the plot does not know and x beyond the plot's range draw nothing; intervals are
    // blue.
    Book calc;
    // Two numbers per row of calc; the row at 1e306 lies outside the plot's range.
    const double rows[][2] = {{1e306, 2}, {3, 7}, {3, 2}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) calc.SetCellNumber(r, c, rows[r - 1][c - 1]);
    // The plot's earlier dots are replaced by those from calc; the second of the two lands at 3
    // ft, 4500, in the blue row at 855.
    p.DrawEachPoint(calc);
    ASSERT_EQ(p.Dots.size(), 2u);
    EXPECT_EQ(p.Dots[1].x, 4500);
    EXPECT_EQ(p.Dots[1].y, 855);
    EXPECT_TRUE(p.Dots[1].color == Plot::kBlue);
}

TEST(XCoordPlot, ReadOuts) {
    Plot p;
    p.DrawRuler(300);
    ASSERT_EQ(p.PlotScale, 5);
    // Read-outs map drawing x back through 1500 per scale unit: 3000 / 1500 × 5 = 10, four
    // decimals for the mouse and three for the key, so 3015 gives 10.05 and -120 gives -0.4.
    EXPECT_EQ(p.MouseText(3000), "10.0000");
    EXPECT_EQ(p.KeyText(3015), "10.050");
    EXPECT_EQ(p.MouseText(-120), "-0.4000");
}
