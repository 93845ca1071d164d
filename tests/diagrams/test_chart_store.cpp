// The chart's data shared by its copies, the look kept per plot type, and the chart's text
// layout and hit test.
#include <gtest/gtest.h>

#include <utility>

#include "diagrams/ChartLayout.h"
#include "diagrams/ChartStore.h"
#include "workbook/common/Error.h"

using namespace fundara;

namespace {

TEST(ChartState, CopiesShareTheDataUntilOneChangesAColumn) {
    ChartState a;
    a.SetDataSize(4, 3);
    EXPECT_EQ(a.Data(4, 3), 0);
    a.SetColumn(1, {1, 2, 3});
    a.ShareColumn(3, 1);
    a.SetColumn(2, {4, 5, 6});
    const ChartState b = a;  // the view's copy
    EXPECT_EQ(&b.Column(2), &std::as_const(a).Column(2));
    a.SetData(3, 2, 9);  // a column shared within the state and with the copy
    EXPECT_EQ(a.Data(3, 2), 9);
    EXPECT_EQ(a.Data(1, 2), 2);
    EXPECT_EQ(b.Data(3, 2), 2);
    a.Column(2)[0] = 7;
    EXPECT_EQ(b.Data(2, 1), 4);
    EXPECT_EQ(a.Data(4, 1), 0);  // the other columns of zeros stay zeros
    EXPECT_THROW(a.SetColumn(2, {1, 2}), FundaraError);
}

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
    ASSERT_TRUE(store.msData[1].has_value());
    EXPECT_FALSE(store.msData[1]->msReadFlag);
}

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
    EXPECT_DOUBLE_EQ(y.box.top, 28 + (300 - 3 * 28 - 100) / 2.0);
    EXPECT_DOUBLE_EQ(y.originY, y.box.bottom());
    EXPECT_EQ(l.margins, (std::array<double, 4>{28, 28, g, 56}));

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

}  // namespace
