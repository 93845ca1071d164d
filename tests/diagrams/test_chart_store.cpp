// The chart's data shared by its copies, the look kept per plot type, the chart's text
// layout and hit test, and the values of an axis's ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "diagrams/ChartLayout.h"
#include "diagrams/ChartStore.h"
#include "workbook/common/Error.h"

using namespace fundara;

namespace {

// SetDataSize(4, 3) makes four columns of three zeros, addressed (column, row) from 1. Column 3 is
// set to share column 1's storage, and the copy b shares the columns' storage, as the equal
// addresses show.
TEST(ChartState, CopiesShareTheDataUntilOneChangesAColumn) {
    ChartState a;
    a.SetDataSize(4, 3);
    EXPECT_EQ(a.Data(4, 3), 0);
    a.SetColumn(1, {1, 2, 3});
    a.ShareColumn(3, 1);
    a.SetColumn(2, {4, 5, 6});
    const ChartState b = a;  // the view's copy
    EXPECT_EQ(&b.Column(2), &std::as_const(a).Column(2));
    // Writing through a shared column gives that column its own copy first: a's column 3 becomes
    // 1, 9, 3, while a's column 1 and b's column 3 still read 2 at row 2.
    a.SetData(3, 2, 9);  // a column shared within the state and with the copy
    EXPECT_EQ(a.Data(3, 2), 9);
    EXPECT_EQ(a.Data(1, 2), 2);
    EXPECT_EQ(b.Data(3, 2), 2);
    // The non-const Column(2) also detaches before handing out a reference, so b's column 2 keeps
    // 4.
    a.Column(2)[0] = 7;
    EXPECT_EQ(b.Data(2, 1), 4);
    EXPECT_EQ(a.Data(4, 1), 0);  // the other columns of zeros stay zeros
    // A column of 2 values in a 3-row chart is refused with FundaraError.
    EXPECT_THROW(a.SetColumn(2, {1, 2}), FundaraError);
}

// Applying a kind that has no stored look resets every look setting to the default, with type 16,
// white fill and no title, hidden axis or legend, while the data cells stay as they were.
TEST(ChartStore, FirstShowResetsToTheDefaultLookAndKeepsTheData) {
    DiagramsState store;
    ChartState chart;
    chart.chartType = 1;
    chart.backdrop.fill = {10, 20, 30};
    chart.title.text = "Old";
    chart.axis(ChartAxisId::X).hidden = true;
    chart.SetDataSize(2, 3);
    chart.SetData(2, 3, 4.5);
    store.ApplyGraphProps(chart, PlotKind::Moment);
    EXPECT_EQ(chart.chartType, 16);
    EXPECT_EQ(chart.backdrop.fill, (ChartColor{255, 255, 255}));
    EXPECT_TRUE(chart.title.text.empty());
    EXPECT_FALSE(chart.axis(ChartAxisId::X).hidden);
    EXPECT_EQ(chart.axis(ChartAxisId::X).majorPen, kPenSolid);
    EXPECT_EQ(chart.axis(ChartAxisId::Y).minorPen, kPenNone);
    EXPECT_FALSE(chart.legendShown);
    EXPECT_EQ(chart.Data(2, 3), 4.5);
    // That first apply also creates the kind's slot (Moment is slot 1) with msReadFlag false.
    ASSERT_TRUE(store.msData[1].has_value());
    EXPECT_FALSE(store.msData[1]->msReadFlag);
}

// Each kind's saved look is restored only for that kind, so switching between Shear and Moment
// brings back each title, font and X-axis visibility.
TEST(ChartStore, EachPlotTypeKeepsItsOwnLook) {
    DiagramsState store;
    ChartState chart;
    store.ApplyGraphProps(chart, PlotKind::Shear);
    chart.title.text = "Shear Diagram";
    chart.title.fontName = "Courier";
    chart.title.fontSize = 20;
    chart.axis(ChartAxisId::X).hidden = true;
    store.SaveGraphProps(chart, PlotKind::Shear);

    store.ApplyGraphProps(chart, PlotKind::Moment);  // first show of Moment
    chart.title.text = "Moment Diagram";
    chart.title.fontName = "Serif";
    store.SaveGraphProps(chart, PlotKind::Moment);

    store.ApplyGraphProps(chart, PlotKind::Shear);
    EXPECT_EQ(chart.title.text, "Shear Diagram");
    EXPECT_EQ(chart.title.fontName, "Courier");
    EXPECT_EQ(chart.title.fontSize, 20);
    EXPECT_TRUE(chart.axis(ChartAxisId::X).hidden);  // the hidden X scale comes back
    store.ApplyGraphProps(chart, PlotKind::Moment);
    EXPECT_EQ(chart.title.fontName, "Serif");
    EXPECT_FALSE(chart.axis(ChartAxisId::X).hidden);
}

// Apply takes the stored backdrop fill (1, 2, 3) for every backdrop colour: fill, frame and shadow
// of the chart and plot backdrops, and the title, footnote and legend backdrops. It also marks
// both backdrops filled, whatever the chart held before.
TEST(ChartStore, EveryColourTakesTheStoredBackdrop) {
    DiagramsState store;
    ChartState chart;
    chart.backdrop.fill = {1, 2, 3};
    store.SaveGraphProps(chart, PlotKind::Displacement);
    const ChartColor odd{200, 0, 0};
    chart.backdrop = {false, odd, odd, odd};
    chart.plotBackdrop = {false, odd, odd, odd};
    chart.title.backdrop = chart.footnote.backdrop = chart.legendBackdrop = odd;
    store.ApplyGraphProps(chart, PlotKind::Displacement);
    const ChartColor c{1, 2, 3};
    for (const ChartBackdrop* b : {&chart.backdrop, &chart.plotBackdrop}) {
        EXPECT_TRUE(b->filled);
        EXPECT_EQ(b->fill, c);
        EXPECT_EQ(b->frame, c);
        EXPECT_EQ(b->shadow, c);
    }
    EXPECT_EQ(chart.title.backdrop, c);
    EXPECT_EQ(chart.legendBackdrop, c);
    EXPECT_EQ(chart.footnote.backdrop, c);
}

// Font sizes are saved as whole points with halves rounded to even (10.5 gives 10, 11.5 gives 12).
// Styles, orientation, alignment, pens and tag are kept as they are and come back on another
// chart.
TEST(ChartStore, SizesToWholePointsHalvesToEvenAndStylesKeptWhole) {
    DiagramsState store;
    ChartState chart;
    chart.title.fontSize = 10.5;
    chart.footnote.fontSize = 11.5;
    chart.axis(ChartAxisId::X).title.fontStyle = 5;  // bold and outline
    chart.axis(ChartAxisId::Y).title.orientation = TextOrientation::Down;
    chart.axis(ChartAxisId::Y).title.hAlign = HorzAlignment::Flush;
    chart.axis(ChartAxisId::Y).minorPen = kPenDot;
    chart.tag = "Shear1";
    store.SaveGraphProps(chart, PlotKind::Shear);
    EXPECT_EQ(store.msData[0]->msSizeTitle, 10);
    EXPECT_EQ(store.msData[0]->msSizeFootnote, 12);
    ChartState other;
    store.ApplyGraphProps(other, PlotKind::Shear);
    EXPECT_EQ(other.title.fontSize, 10);
    EXPECT_EQ(other.footnote.fontSize, 12);
    EXPECT_EQ(other.axis(ChartAxisId::X).title.fontStyle, 5);
    EXPECT_EQ(other.axis(ChartAxisId::Y).title.orientation, TextOrientation::Down);
    EXPECT_EQ(other.axis(ChartAxisId::Y).title.hAlign, HorzAlignment::Flush);
    EXPECT_EQ(other.axis(ChartAxisId::Y).minorPen, kPenDot);
    EXPECT_EQ(other.tag, "Shear1");
}

// A chart 400 x 300; every text 100 x 20 on one line, 10 x 120 stacked.
ChartLayout LaidOut(const ChartState& chart) {
    ChartTextSize s;
    s.line = {100, 20};
    s.stacked = {10, 120};
    return LayOutChart(chart, 400, 300, {s, s, s, s});
}

// Title left is (400 - 100) / 2 = 150. Each text band is 28 high. The footnote and X title stack
// at the bottom, so the bottom margin is 56. The margins run left, top, right, bottom.
TEST(ChartLayout, TextsInTheirBandsByAlignmentAndOrientation) {
    ChartState chart;
    chart.title.text = "T";
    chart.footnote.text = "F";
    chart.footnote.hAlign = HorzAlignment::Left;
    chart.axis(ChartAxisId::X).title.text = "X";
    chart.axis(ChartAxisId::X).title.hAlign = HorzAlignment::Right;
    chart.axis(ChartAxisId::Y).title.text = "Y";  // up by default
    ChartLayout l = LaidOut(chart);
    const double g = kChartTextGap;
    // Title top centre; footnote bottom left; X title right, above the footnote.
    EXPECT_DOUBLE_EQ(l.texts[0].box.left, 150);
    EXPECT_DOUBLE_EQ(l.texts[0].box.top, g);
    EXPECT_DOUBLE_EQ(l.texts[1].box.left, g);
    EXPECT_DOUBLE_EQ(l.texts[1].box.bottom(), 300 - g);
    EXPECT_DOUBLE_EQ(l.texts[2].box.right(), 400 - g);
    EXPECT_DOUBLE_EQ(l.texts[2].box.bottom(), 300 - 28 - g);
    // Y title turned counter-clockwise: 20 wide, 100 high, centred between the bands.
    const PlacedText& y = l.texts[3];
    EXPECT_DOUBLE_EQ(y.rotation, -90);
    EXPECT_DOUBLE_EQ(y.box.width, 20);
    EXPECT_DOUBLE_EQ(y.box.height, 100);
    // The turned Y title is 100 high, centred between the top band and the two bottom bands: 28 +
    // (300 - 84 - 100) / 2 = 86.
    EXPECT_DOUBLE_EQ(y.box.top, 28 + (300 - 3 * 28 - 100) / 2.0);
    EXPECT_DOUBLE_EQ(y.originY, y.box.bottom());
    EXPECT_EQ(l.margins, (std::array<double, 4>{28, 28, g, 56}));

    // Turned down, the text rotates +90 and takes its origin at the box's right edge. Top
    // alignment puts the box at the top margin of 28. Fill lays out like centre and Flush like
    // left.
    chart.axis(ChartAxisId::Y).title.orientation = TextOrientation::Down;
    chart.axis(ChartAxisId::Y).title.vAlign = VertAlignment::Top;
    chart.title.hAlign = HorzAlignment::Fill;      // as centre
    chart.footnote.hAlign = HorzAlignment::Flush;  // as left
    l = LaidOut(chart);
    EXPECT_DOUBLE_EQ(l.texts[3].rotation, 90);
    EXPECT_DOUBLE_EQ(l.texts[3].originX, l.texts[3].box.right());
    EXPECT_DOUBLE_EQ(l.texts[3].box.top, 28);
    EXPECT_DOUBLE_EQ(l.texts[0].box.left, 150);
    EXPECT_DOUBLE_EQ(l.texts[1].box.left, g);

    // A Vertical text is stacked and takes the stacked size, 10 x 120.
    chart.axis(ChartAxisId::Y).title.orientation = TextOrientation::Vertical;  // stacked
    l = LaidOut(chart);
    EXPECT_TRUE(l.texts[3].stacked);
    EXPECT_DOUBLE_EQ(l.texts[3].box.width, 10);
    EXPECT_DOUBLE_EQ(l.texts[3].box.height, 120);

    chart.title.text.clear();  // an empty text takes no room
    l = LaidOut(chart);
    EXPECT_FALSE(l.texts[0].shown);
    EXPECT_DOUBLE_EQ(l.margins[1], 0);
}

// Points are 1-based per series. Distances of 5 or less count, and the nearest point wins: at (11,
// 10), (10, 10) is 1 away against 2 for (13, 10); at (12.6, 10) it is 2.6 against 0.4. (53, 54) is
// exactly 5 from (50, 50) and hits, while (54, 54) is about 5.66 away and misses.
TEST(ChartLayout, HitTestFindsTheNearestPointWithinFivePixels) {
    const std::vector<std::vector<ChartPoint>> pts = {{{10, 10}, {50, 50}}, {{13, 10}, {100, 100}}};
    struct Case {
        ChartPoint mouse;
        int series, point;  // 0: none
    };
    const Case cases[] = {{{11, 10}, 1, 1},
                          {{12.6, 10}, 2, 1},
                          {{53, 54}, 1, 2},
                          {{54, 54}, 0, 0},
                          {{200, 200}, 0, 0}};
    for (const Case& c : cases) {
        const auto hit = HitTest(pts, c.mouse);
        if (c.series == 0) {
            EXPECT_FALSE(hit) << c.mouse.x;
        } else {
            ASSERT_TRUE(hit) << c.mouse.x;
            EXPECT_EQ(hit->series, c.series);
            EXPECT_EQ(hit->point, c.point);
        }
    }
}

// Tick labels as the chart writes them ("%g").
std::vector<std::string> Labels(const AxisTicks& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", TickValue(t, i));
        out.emplace_back(text);
    }
    return out;
}

// Ranges as nice numbers give them (whole multiples of a step of 1, 2 or 5 times a power of
// ten): the tick at 0 reads 0, every other tick as before, and each end of the range moves by
// less than a part in 1e9.
TEST(AxisTicks, ATickAtZeroIsZeroNotRoundingNoise) {
    struct Case {
        AxisTicks ticks;
        const char* noise;  // the zero tick's label before, "" when it read 0 already
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{-3 * 0.2, 2 * 0.2, 6}, "-1.11022e-16", {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4"}},
        {{-1 * 0.1, 5 * 0.1, 7}, "-1.38778e-17", {"-0.1", "0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        {{-1 * 0.05, 2 * 0.05, 4}, "6.93889e-18", {"-0.05", "0", "0.05", "0.1"}},
        {{-7 * 0.1, 3 * 0.1, 11},
         "-1.11022e-16",
         {"-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
        {{-3 * 0.02, 2 * 0.02, 6}, "1.38778e-17", {"-0.06", "-0.04", "-0.02", "0", "0.02", "0.04"}},
        {{-1 * 0.5, 3 * 0.5, 5}, "", {"-0.5", "0", "0.5", "1", "1.5"}},
        {{-2 * 2e-4, 3 * 2e-4, 6}, "", {"-0.0004", "-0.0002", "0", "0.0002", "0.0004", "0.0006"}},
        {{0, 14, 8}, "", {"0", "2", "4", "6", "8", "10", "12", "14"}},
        {{-30, 20, 6}, "", {"-30", "-20", "-10", "0", "10", "20"}},
        {{-5 * 50.0, 0, 6}, "", {"-250", "-200", "-150", "-100", "-50", "0"}},
    };
    for (const Case& c : cases) {
        const AxisTicks& before = c.ticks;
        SCOPED_TRACE(Labels(before).front() + " .. " + Labels(before).back());
        // For the first case the step is (0.4 - -0.6) / 5 = 0.2 and the zero tick is round(0.6 /
        // 0.2) = 3.
        const double step = (before.max - before.min) / (before.count - 1);
        const int zero = static_cast<int>(std::lround(-before.min / step));
        // The raw tick at zero must first print as the given noise, so each case shows a real
        // before-and-after.
        if (*c.noise != 0) EXPECT_EQ(Labels(before)[static_cast<std::size_t>(zero)], c.noise);
        const AxisTicks after = ExactTicks(before);
        EXPECT_EQ(after.count, before.count);
        EXPECT_NEAR(after.min, before.min, 1e-9 * std::fabs(before.min));
        EXPECT_NEAR(after.max, before.max, 1e-9 * std::fabs(before.max));
        EXPECT_EQ(Labels(after), c.labels);
        // The zero tick must compare equal to 0 and carry no sign bit, so that "%g" prints "0" and
        // not "-0".
        EXPECT_EQ(TickValue(after, zero), 0.0);
        EXPECT_FALSE(std::signbit(TickValue(after, zero)));  // not "-0"
    }
}

TEST(AxisTicks, TicksWithoutAZeroTickOrOutOfReachStay) {
    const AxisTicks cases[] = {
        {0.05, 1.05, 3},    // not whole multiples of 0.5
        {-0.3, 0.5, 1},     // one tick
        {0.5, 0.5, 5},      // no range
        {-INFINITY, 1, 5},  // not finite
        {-1, 1, 300},       // too many ticks
        {5000, 5002, 3},    // multiples past 2^12
    };
    // In each case ExactTicks must return the input exactly, field by field, with no tolerance.
    for (const AxisTicks& t : cases) {
        const AxisTicks got = ExactTicks(t);
        EXPECT_EQ(got.min, t.min) << t.min << " " << t.max << " " << t.count;
        EXPECT_EQ(got.max, t.max) << t.min << " " << t.max << " " << t.count;
        EXPECT_EQ(got.count, t.count);
    }
}

}  // namespace
