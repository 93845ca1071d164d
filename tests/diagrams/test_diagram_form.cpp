// The diagrams window's logic: combination items, plot commands, the scale factor, the
// read-out and the status help, on hand-made plot data and on the data of a real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "diagrams/DiagramForm.h"
#include "report/ReportRunFixture.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/common/NumberText.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Each test starts and ends with a default-constructed diagrams state and no recorded plot-data
// combinations. Plot type, ticks and combination names would otherwise pass from one test to the
// next through that shared state.
class DiagramFormTest : public ReportTest {
protected:
    DiagramFormTest() {
        diagramsState() = DiagramsState{};
        SetPlotDataCombinations({});
    }
    ~DiagramFormTest() override { diagramsState() = DiagramsState{}; }

    // Names the three combinations of the template C1, C2, C3, makes them active and runs, so
    // the plot data record C1, C2, C3 in columns B, C, D.
    void RecordThree() {
        Book& p = project();
        // Combinations occupy columns 1 to 3 of the combinations sheet, with the name in one row
        // and the active flag in another.
        const int c = p.SheetIndex(project::kCombinationsSheet);
        for (int i = 1; i <= 3; ++i) {
            p.SetSheetCellEntry(c, project::kCombinationNameRow, i, "C" + std::to_string(i));
            p.SetSheetCellEntry(c, project::kCombinationActiveRow, i, "TRUE");
        }
        // Every later column index rests on this order: C1 is read from plot column B, C2 from C
        // and C3 from D.
        Run(0);
        ASSERT_EQ(PlotDataCombinations(), (std::vector<std::string>{"C1", "C2", "C3"}));
    }

    // Replaces a plot-data sheet by rows of numbers.
    void SetPlotRows(const char* sheet, const std::vector<std::vector<double>>& rows) {
        Book& b = plot();
        const int s = b.SheetIndex(sheet);
        // A fatal assertion in a void helper returns only from the helper, so a missing sheet
        // fails the test but the caller's next lines still run.
        ASSERT_GT(s, 0);
        // The sheet is made current because ClearSheet is given only the book.
        b.SetCurrentSheet(s);
        ClearSheet(b, ClearKind::All);
        // The vectors are 0-based and the sheet is 1-based, so rows[r][c] lands in row r + 1,
        // column c + 1. Column A holds x and the later columns hold one combination each.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                b.SetSheetCellNumber(s, static_cast<int>(r) + 1, static_cast<int>(c) + 1,
                                     rows[r][c]);
    }

    // The fixture "Shear": two elements of length 1, C1, C2, C3 in B, C, D.
    void ShearFixture() {
        RecordThree();
        // Every inner x appears twice, giving the shear its vertical jump at x = 1. C1 goes from 5
        // to -5, C2 from 400 to -100 and C3 from 2 to -3, so the spreads are 10, 500 and 5.
        SetPlotRows("Shear", {{0, 0, 0, 0},
                              {0, 5, 400, 2},
                              {1, 5, 400, 2},
                              {1, -5, -100, -3},
                              {2, -5, -100, -3},
                              {2, 0, 0, 0}});
    }

    // A form opened through View > Diagrams with the given items ticked.
    DiagramForm Opened(std::initializer_list<int> ticked) {
        DiagramForm f;
        f.Display();
        // Item indices are 0-based in the order the form lists them, and .at throws
        // std::out_of_range on an index past the list.
        for (int j : ticked) f.items.at(static_cast<std::size_t>(j)).checked = true;
        return f;
    }

    std::vector<std::string> Captions(const DiagramForm& f) {
        std::vector<std::string> out;
        for (const auto& it : f.items) out.push_back(it.caption);
        return out;
    }
};

// The expected factors are float powers of ten, so ten reads back as 9.999999046325684. A ratio of
// 2.68 or 5 gives about 10, 250 gives about 1000 and 0.057 gives about 0.1. Zero, negative,
// non-finite, tiny or float-overflowing cases all fall back to 1.
TEST(GetScaleFactor, PowersOfTenByFloatProducts) {
    struct Case {
        float range, length;
        double factor;
    };
    const Case cases[] = {
        {37.5F, 14, 9.999999046325684},   // ratio 2.68
        {0.8F, 14, 0.09999999403953552},  // ratio 0.057
        {10, 2, 9.999999046325684},       // ratio 5
        {500, 2, 999.9999389648438},      // ratio 250
        {0, 14, 1},                       // zero spread
        {5, 0, 1},                        // no length
        {3E38F, 1, 1},                    // the power past the float range
        {-5, 1, 1},                       // a negative ratio
        {1E-14F, 1, 1},                   // below 1E-13
        {std::nanf(""), 1, 1},            // not finite
    };
    // The comparison is exact, so a factor worked out in double instead of float would fail here.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(DiagramForm::GetScaleFactor(c.range, c.length)), c.factor)
            << c.range << " / " << c.length;
}

// C1 and C3 span 5 down to -5, a spread of 10 over a length of 2, which is a ratio of 5 and a
// factor of about 10. Each ticked series takes two chart columns, x then the scaled y, so two
// series make four.
TEST_F(DiagramFormTest, ShearOfTwoTickedCombinationsScaledByTheirSpread) {
    ShearFixture();
    DiagramForm f = Opened({0, 2});  // C1 and C3
    f.ChoosePlotType(PlotKind::Shear);
    EXPECT_TRUE(platform.prompter.shown.empty());
    ASSERT_EQ(f.chart.ColumnCount(), 4);
    ASSERT_EQ(f.chart.RowCount(), 6);
    const double fac = 9.999999046325684;  // spread 10 over length 2
    // The status shows the factor with two decimals and an exponent.
    EXPECT_EQ(f.statusScale, "Scale Factor = 1.00E1");
    const double x[] = {0, 0, 1, 1, 2, 2};
    const double b[] = {0, 5, 5, -5, -5, 0};
    const double d[] = {0, 2, 2, -3, -3, 0};
    for (int r = 1; r <= 6; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        EXPECT_EQ(f.chart.Data(1, r), x[i]);
        EXPECT_EQ(f.chart.Data(3, r), x[i]);
        EXPECT_NEAR(f.chart.Data(2, r), b[i] / fac, 1e-12) << r;
        EXPECT_NEAR(f.chart.Data(4, r), d[i] / fac, 1e-12) << r;
    }
    // 5 / 9.999999046 is 0.5000000477, which shows the float factor itself divides the data, not
    // an exact 10.
    EXPECT_NEAR(f.chart.Data(2, 2), 0.50000004768372, 1e-14);
    EXPECT_EQ(f.caption, "Shear Diagram");
    EXPECT_EQ(f.chart.title.text, "Shear Diagram");
    EXPECT_EQ(f.chart.axis(ChartAxisId::X).title.text, "Length");
    EXPECT_EQ(f.chart.axis(ChartAxisId::Y).title.text, "Shear");

    // C2 joins as the second series, so chart column 4 now holds C2. The spread becomes 400 -
    // (-100) = 500 over 2, a ratio of 250 and a factor of about 1000.
    f.items[1].checked = true;  // all three: spread 500
    f.RedrawPlot();
    EXPECT_EQ(f.statusScale, "Scale Factor = 1.00E3");
    ASSERT_EQ(f.chart.ColumnCount(), 6);
    EXPECT_NEAR(f.chart.Data(4, 2), 400 / 999.9999389648438, 1e-12);
}

TEST_F(DiagramFormTest, ReadOutTakesXAndYOfTheSameSeries) {
    ShearFixture();
    DiagramForm f = Opened({0, 2});
    f.ChoosePlotType(PlotKind::Shear);
    f.PressLeft();
    EXPECT_TRUE(f.readOutShown);
    // Series 2, point 4 is the row with x = 1 after the jump. With C1 and C3 ticked that is C3's
    // -3 / 10. Y is shown with two decimals.
    EXPECT_EQ(f.SelectPoint(2, 4), "   X = 1\r\n   Y = -0.30");  // -3 / 10
    f.Release();
    EXPECT_FALSE(f.readOutShown);
    f.items[1].checked = true;
    f.RedrawPlot();
    // The same indices now reach C2, because the series follow item order and not the earlier
    // plot.
    EXPECT_EQ(f.SelectPoint(2, 4), "   X = 1\r\n   Y = -0.10");  // C2: -100 / 1000
}

// Both refusals leave the earlier chart data as they were and answer with an information message.
TEST_F(DiagramFormTest, NothingTickedOrNoDataKeepsTheChart) {
    DiagramForm f = Opened({});
    f.chart.SetDataSize(2, 3);
    f.chart.SetData(2, 2, 7);
    f.ChoosePlotType(PlotKind::Moment);
    ASSERT_EQ(platform.prompter.shown.size(), 1U);
    EXPECT_EQ(platform.prompter.shown[0].text, "Select Combination(s) to be displayed.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    f.items[0].checked = true;
    f.ChoosePlotType(PlotKind::Moment);  // nothing has run: the plot data are empty
    ASSERT_EQ(platform.prompter.shown.size(), 2U);
    EXPECT_EQ(platform.prompter.shown[1].text, "There is no data to plot. Run analysis.");
    EXPECT_EQ(platform.prompter.shown[1].icon, MsgIcon::Information);
    EXPECT_EQ(f.chart.ColumnCount(), 2);
    EXPECT_EQ(f.chart.Data(2, 2), 7);
    // The command still sets the caption and the empty titles.
    EXPECT_EQ(f.caption, "Moment Diagram");
    EXPECT_EQ(f.chart.axis(ChartAxisId::Y).title.text, "Moment");
}

// The template run records two combinations, so each plot has two series in four columns. The row
// counts differ per sheet.
TEST_F(DiagramFormTest, TemplateRunPlotsEverySheetOfBothCombinations) {
    Run(0);
    DiagramForm f = Opened({});
    EXPECT_EQ(Captions(f), (std::vector<std::string>{"DLLL", "DLLLWLD"}));
    f.SelectAll();
    EXPECT_TRUE(platform.prompter.shown.empty());  // no plot type ticked but the plan view
    struct Case {
        PlotKind kind;
        const char* sheet;
        int rows;
    };
    for (const Case& c : {Case{PlotKind::Shear, "Shear", 34}, Case{PlotKind::Moment, "Moment", 32},
                          Case{PlotKind::Displacement, "Displacement", 17}}) {
        SCOPED_TRACE(c.sheet);
        f.ChoosePlotType(c.kind);
        ASSERT_EQ(f.chart.ColumnCount(), 4);
        ASSERT_EQ(f.chart.RowCount(), c.rows);
        // The factor is read back from the status text. For example, "1.00E1" has its 'E' at index
        // 4 replaced, giving "1.00e1", which std::stod reads as 10. The relative tolerance covers
        // both the three shown digits and the float power against an exact ten.
        const double fac = std::stod(
            f.statusScale.substr(std::string("Scale Factor = ").size()).replace(4, 1, "e"));
        const int s = plot().SheetIndex(c.sheet);
        for (int r = 1; r <= c.rows; ++r) {
            const double b = plot().SheetCellNumber(s, r, 2);
            EXPECT_NEAR(f.chart.Data(2, r) * fac, b, 1e-12 + 1e-6 * std::fabs(b)) << r;
        }
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The factor exactly: a column times the factor gives the plot data back.
TEST_F(DiagramFormTest, TemplateShearTimesTheFactorIsThePlotData) {
    Run(0);
    DiagramForm f = Opened({0, 1});
    f.ChoosePlotType(PlotKind::Shear);
    const int s = plot().SheetIndex("Shear");
    // These are float bounds near the float range, min and max taken over columns B and C, with
    // the length taken from column A of row 30. This mirrors how the form builds the factor, so
    // the 1e-12 tolerance can hold.
    float largest = -3.4E+38F, smallest = 3.4E+38F;
    for (int col : {2, 3})
        for (int r = 1; r <= 30; ++r) {
            const auto v = static_cast<float>(plot().SheetCellNumber(s, r, col));
            largest = std::max(largest, v);
            smallest = std::min(smallest, v);
        }
    const double fac = DiagramForm::GetScaleFactor(
        largest - smallest, static_cast<float>(plot().SheetCellNumber(s, 30, 1)));
    for (int r = 1; r <= 30; ++r)
        EXPECT_NEAR(f.chart.Data(2, r) * fac, plot().SheetCellNumber(s, r, 2), 1e-12) << r;
}

TEST_F(DiagramFormTest, AnItemPlotsTheColumnRecordedUnderItsName) {
    Run(0);  // records DLLL, DLLLWLD
    Book& p = project();
    const int c = p.SheetIndex(project::kCombinationsSheet);
    // The first combination is made active without running, so it gets an item but no recorded
    // column.
    p.SetSheetCellEntry(c, project::kCombinationActiveRow, 1, "TRUE");  // activated, no run
    DiagramForm f = Opened({1});
    // The unnamed active combination shows as "COMBINATION 1", ahead of the two recorded names.
    EXPECT_EQ(Captions(f), (std::vector<std::string>{"COMBINATION 1", "DLLL", "DLLLWLD"}));
    f.ChoosePlotType(PlotKind::Shear);
    EXPECT_TRUE(platform.prompter.shown.empty());
    const int s = plot().SheetIndex("Shear");
    ASSERT_EQ(f.chart.ColumnCount(), 2);
    // The factor is recovered from row 2, with 1 taken when the plotted value is zero so the
    // division cannot fail.
    const double fac =
        f.chart.Data(2, 2) == 0 ? 1 : plot().SheetCellNumber(s, 2, 2) / f.chart.Data(2, 2);
    for (int r = 1; r <= 30; ++r)
        EXPECT_NEAR(f.chart.Data(2, r) * fac, plot().SheetCellNumber(s, r, 2), 1e-9) << r;

    f.items[1].checked = false;
    f.items[0].checked = true;
    const double kept = f.chart.Data(2, 2);
    // An item whose name the run never recorded has no data. The message is shown and the chart
    // keeps its earlier values.
    f.RedrawPlot();
    ASSERT_EQ(platform.prompter.shown.size(), 1U);
    EXPECT_EQ(platform.prompter.shown[0].text, "There is no data to plot. Run analysis.");
    EXPECT_EQ(f.chart.Data(2, 2), kept);

    for (int i = 1; i <= 3; ++i) p.SetSheetCellEntry(c, project::kCombinationActiveRow, i, "FALSE");
    DiagramForm none = Opened({0});
    // With no combination active, a single "Combo1" item is listed, and it too has no data.
    EXPECT_EQ(Captions(none), (std::vector<std::string>{"Combo1"}));
    none.ChoosePlotType(PlotKind::Shear);
    ASSERT_EQ(platform.prompter.shown.size(), 2U);
    EXPECT_EQ(platform.prompter.shown[1].text, "There is no data to plot. Run analysis.");
}

// An item is matched to a recorded column by name and by how many equal names come before it. The
// second "X" of the project therefore takes the second "X" of the plot data, column D, whatever
// the project's order.
TEST_F(DiagramFormTest, ItemsOfEqualNamesTakeTheirColumnsInOrder) {
    Book& p = project();
    const int c = p.SheetIndex(project::kCombinationsSheet);
    for (int i = 1; i <= 3; ++i) {
        p.SetSheetCellEntry(c, project::kCombinationNameRow, i, i == 1 ? "Y" : "X");
        p.SetSheetCellEntry(c, project::kCombinationActiveRow, i, "TRUE");
    }
    SetPlotRows("Moment", {{0, 1, 2, 3}, {1, 1, 2, 3}});
    SetPlotDataCombinations({"X", "Y", "X"});  // the run saw another order
    DiagramForm f = Opened({2});               // the second "X"
    EXPECT_EQ(Captions(f), (std::vector<std::string>{"Y", "X", "X"}));
    f.percentTick = true;  // factor 1
    f.ChoosePlotType(PlotKind::Moment);
    ASSERT_EQ(f.chart.ColumnCount(), 2);
    EXPECT_EQ(f.chart.Data(2, 1), 3);  // column D
    f.items[2].checked = false;
    f.items[0].checked = true;  // "Y"
    f.RedrawPlot();
    EXPECT_EQ(f.chart.Data(2, 1), 2);  // column C
}

// The uplift footing's line loads: W in DOWN (x1) and HEAVY (x1.5), U in LIFT (x20, unstable):
// LIFT is listed as unstable and never plotted; ticked alone it empties the chart and says so
// in status panel 1, beside the others it leaves them and their scale factor alone.
TEST_F(DiagramFormTest, AnUnstableCombinationIsListedButNotPlotted) {
    UpliftFooting(true);
    UpliftCombinations({"DOWN", "HEAVY", "LIFT"}, Row(3, "TRUE"), {"FALSE", "FALSE", "TRUE"},
                       {"1", "1.5", "20"});
    Run(0);
    // The run itself marks LIFT as unstable, the third entry matching the third combination.
    ASSERT_EQ(PlotDataUnstable(), (std::vector<bool>{false, false, true}));
    DiagramForm f = Opened({2});
    EXPECT_EQ(Captions(f), (std::vector<std::string>{"DOWN", "HEAVY", "LIFT (Unstable)"}));
    // Giving the chart an earlier size makes the emptying below observable.
    f.chart.SetDataSize(2, 3);  // an earlier plot
    for (PlotKind kind : {PlotKind::Shear, PlotKind::Moment, PlotKind::Displacement}) {
        f.ChoosePlotType(kind);
        // Every plot kind empties the chart rather than keeping the old plot, unlike the no-data
        // case, and it shows no message box.
        EXPECT_EQ(f.chart.ColumnCount(), 0);
        EXPECT_EQ(f.statusHelp,
                  "Unstable combination(s) are not plotted. Select a stable combination.");
        EXPECT_EQ(f.statusScale, "Scale Factor = 1.00E0");
    }
    EXPECT_TRUE(platform.prompter.shown.empty());

    // All three: DOWN and HEAVY (columns B and C), scaled by their own spread, which LIFT's
    // would change.
    f.SelectAll();
    f.ChoosePlotType(PlotKind::Shear);
    ASSERT_EQ(f.chart.ColumnCount(), 4);
    EXPECT_EQ(f.statusHelp, "");
    const int s = plot().SheetIndex("Shear");
    const int R = f.chart.RowCount();
    // Repeats the form's scale-factor computation over the chosen plot columns, with float bounds
    // and the length from column A of the last row.
    auto factor = [&](std::initializer_list<int> cols) {
        float largest = -3.4E+38F, smallest = 3.4E+38F;
        for (int col : cols)
            for (int r = 1; r <= R; ++r) {
                const auto v = static_cast<float>(plot().SheetCellNumber(s, r, col));
                largest = std::max(largest, v);
                smallest = std::min(smallest, v);
            }
        return DiagramForm::GetScaleFactor(largest - smallest,
                                           static_cast<float>(plot().SheetCellNumber(s, R, 1)));
    };
    const double fac = factor({2, 3});
    // This guards the test: if LIFT's column did not change the factor, plotting it by mistake
    // would go unnoticed.
    ASSERT_NE(fac, factor({2, 3, 4}));
    EXPECT_EQ(f.statusScale, "Scale Factor = " + FormatNumber(fac, "0.00E-"));
    for (int r = 1; r <= R; ++r) {
        EXPECT_NEAR(f.chart.Data(2, r) * fac, plot().SheetCellNumber(s, r, 2), 1e-9) << r;
        // HEAVY is the second series, so it lies in chart column 4 and comes from plot column C.
        EXPECT_NEAR(f.chart.Data(4, r) * fac, plot().SheetCellNumber(s, r, 3), 1e-9) << r;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(DiagramFormTest, PercentScalingActsAtTheNextPlotCommand) {
    RecordThree();
    // C1 runs from -0.002 to 0 over a length of 2, a ratio of 0.001.
    SetPlotRows("Displacement", {{0, -0.002, 0, 0}, {1, -0.001, 0, 0}, {2, 0, 0, 0}});
    DiagramForm f = Opened({0});
    f.ChoosePlotType(PlotKind::Displacement);
    const std::string scaled = f.statusScale;  // ratio 0.001, on the edge of two powers
    EXPECT_NE(scaled, "Scale Factor = 1.00E0");
    // Toggling alone changes nothing that is shown; the status and axis types wait for the next
    // plot command.
    f.TogglePercent();
    EXPECT_EQ(f.statusScale, scaled);
    EXPECT_EQ(f.chart.axis(ChartAxisId::Y).scaleType, AxisScaleType::Linear);
    f.RedrawPlot();
    EXPECT_EQ(f.statusScale, "Scale Factor = 1.00E0");
    EXPECT_EQ(f.chart.axis(ChartAxisId::X).scaleType, AxisScaleType::Percent);
    EXPECT_EQ(f.chart.axis(ChartAxisId::Y).scaleType, AxisScaleType::Percent);
    EXPECT_EQ(f.chart.Data(2, 1), -0.002);  // the data keep their values
    // Percent values are taken against the largest magnitude. For example, -0.002 gives -100 and
    // -0.001 gives -50, while x = 0, 1, 2 gives 0, 50, 100.
    EXPECT_EQ(PlottedValues(f.chart.Column(2), AxisScaleType::Percent),
              (std::vector<double>{-100, -50, 0}));
    EXPECT_EQ(PlottedValues(f.chart.Column(1), AxisScaleType::Percent),
              (std::vector<double>{0, 50, 100}));
    // All-zero data stay at zero instead of dividing by zero.
    EXPECT_EQ(PlottedValues({0, 0}, AxisScaleType::Percent), (std::vector<double>{0, 0}));
    // In this mode the caption drops "Diagram" while the chart title keeps it.
    EXPECT_EQ(f.caption, "Displacement");
    EXPECT_EQ(f.chart.title.text, "Displacement Diagram");
}

TEST_F(DiagramFormTest, OpeningsStartOnThePlanView) {
    Run(0);
    DiagramForm f;
    f.Display();
    EXPECT_EQ(diagramsState().PlotType, PlotKind::PlanView);
    EXPECT_EQ(f.caption, "Plan View");
    // The plan view shows the factor with one decimal, not the plots' exponent format.
    EXPECT_EQ(f.statusScale, "Scale Factor = 1.0");
    // Four plot ticks are listed, and Display ticks only the last one, the plan view.
    EXPECT_EQ(f.plotTicks, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_FALSE(f.percentTick);
    DiagramForm q;
    // PlanView called without Display sets the caption and lists the combinations, but ticks no
    // plot type.
    q.PlanView();
    EXPECT_EQ(q.plotTicks, (std::array<bool, 4>{}));
    EXPECT_EQ(q.caption, "Plan View");
    EXPECT_EQ(Captions(q), (std::vector<std::string>{"DLLL", "DLLLWLD"}));
}

TEST_F(DiagramFormTest, StatusHelpOfTheHighlightedItem) {
    Run(0);
    DiagramForm f = Opened({});
    // Menu captions are matched with their accelerator ampersands and tab shortcuts. Here the
    // first combination gets its own help, while the second and the other captions fall back to
    // the general line.
    const std::pair<const char*, const char*> cases[] = {
        {"&Shear", "Shows shear diagram."},
        {"Pl&an View", "Shows rururur plan view."},
        {"&Combinations", "Selects or unselects load combinations displayed in diagram."},
        {"DLLL", "Select combination."},
        {"DLLLWLD", "Right click mouse for menu."},
        {"Select &All", "Selects all combination."},
        {"&Print Plot\tCtrl+P", "Send plot to printer."},
        {"Use Percent Scaling", "Right click mouse for menu."},
        {"Data", "Right click mouse for menu."},
    };
    for (const auto& [caption, help] : cases) EXPECT_EQ(f.HighlightMenu(caption), help) << caption;
}

}  // namespace
