// The plan view: section and column outlines from the project, from a dialog's tables and
// from the diagrams state's tables, in the section-length unit.
#include <gtest/gtest.h>

#include "diagrams/DiagramForm.h"
#include "diagrams/PlanView.h"
#include "report/ReportRunFixture.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// A corner of an outline: x runs along the length from the first section's start, and y runs
// across it from the centre line.
struct Pt {
    double x, y;
};
using Outline = std::array<Pt, 5>;

// A rectangle (or trapezoid) from x0 to x1, half widths h0 at x0 and h1 at x1, as drawn:
// top left, top right, bottom right, bottom left, top left.
Outline Shape(double x0, double x1, double h0, double h1) {
    // The fifth corner repeats the first to close the outline, which is why every series has five
    // rows. For example, Shape(0, 10, 3, 2) gives (0,3), (10,2), (10,-2), (0,-3), (0,3).
    return {{{x0, h0}, {x1, h1}, {x1, -h1}, {x0, -h0}, {x0, h0}}};
}

void ExpectOutlines(const ChartState& chart, const std::vector<Outline>& want) {
    // Each outline is one chart series of two columns: X in column 2s-1 and Y in column 2s for the
    // one-based series s. The template's three outlines therefore need six columns.
    ASSERT_EQ(chart.ColumnCount(), 2 * static_cast<int>(want.size()));
    ASSERT_EQ(chart.RowCount(), 5);
    for (std::size_t i = 0; i < want.size(); ++i)
        for (int r = 1; r <= 5; ++r) {
            const int s = static_cast<int>(i) + 1;
            EXPECT_NEAR(chart.Data(2 * s - 1, r), want[i][static_cast<std::size_t>(r - 1)].x, 1e-6)
                << "series " << s << " row " << r;
            EXPECT_NEAR(chart.Data(2 * s, r), want[i][static_cast<std::size_t>(r - 1)].y, 1e-6)
                << "series " << s << " row " << r;
        }
}

// The template: one section 7 ft x 14 ft, two 30 in columns centred at 4.25 and 9.75 ft.
const std::vector<Outline> kTemplate = {Shape(0, 14, 3.5, 3.5), Shape(3, 5.5, 1.25, 1.25),
                                        Shape(8.5, 11, 1.25, 1.25)};

class PlanViewTest : public ReportTest {
protected:
    // Each test starts and ends on an empty DiagramsState, so tables or a plot type left by one
    // test cannot change what the next one draws.
    PlanViewTest() { diagramsState() = DiagramsState{}; }
    ~PlanViewTest() override { diagramsState() = DiagramsState{}; }
};

TEST_F(PlanViewTest, TheTemplateFromEveryOpening) {
    DiagramForm shown;
    shown.Display();
    ExpectOutlines(shown.chart, kTemplate);
    EXPECT_EQ(shown.statusScale, "Scale Factor = 1.0");
    EXPECT_FALSE(shown.plotMenusHidden);
    shown.Close();

    DiagramForm quick;
    quick.PlanView();
    ExpectOutlines(quick.chart, kTemplate);
    EXPECT_EQ(quick.caption, "Plan View");
}

TEST_F(PlanViewTest, SectionWidthsInAnotherUnitKeepTheProportions) {
    // The width unit becomes inches, and both widths are 84 in, which is 7 ft. The outlines are
    // still expected in feet, with the template's half width of 3.5.
    SetParamUnit(project(), GetParamLabel(project(), "vSectionWidth"), "in");
    SetRows(project::kSectionsSheet, {{"84", "84", "24", "14"}});
    DiagramForm f;
    f.Display();
    ExpectOutlines(f.chart, kTemplate);
}

TEST_F(PlanViewTest, TrapezoidsEndToEndAndColumnsWhereTheyAre) {
    struct Case {
        const char* what;
        std::vector<Row> sections;
        std::vector<Row> columns;
        std::vector<Outline> want;
    };
    // In a section row the first two fields are the widths at the start and the end, and the
    // fourth is the length; 6, 4 and 10 give half widths 3 and 2 over 0 to 10. Sections follow end
    // to end, so lengths 5, 5 and 10 start at 0, 5 and 10. A 30 in column is 2.5 ft wide, so a
    // centre of 20 gives 18.75 to 21.25, past the 14 ft section. "30,0" and "4,25" are read as 30
    // and 4.25, giving 3 to 5.5.
    const Case cases[] = {
        {"tapered", {{"6", "4", "1", "10"}}, {}, {Shape(0, 10, 3, 2)}},
        {"three sections",
         {{"6", "4", "1", "5"}, {"4", "4", "1", "5"}, {"4", "8", "1", "10"}},
         {},
         {Shape(0, 5, 3, 2), Shape(5, 10, 2, 2), Shape(10, 20, 2, 4)}},
        {"a column beyond the end",
         {{"7", "7", "24", "14"}},
         {{"30", "30", "20"}},
         {Shape(0, 14, 3.5, 3.5), Shape(18.75, 21.25, 1.25, 1.25)}},
        {"a column stored as texts with a decimal comma, read as the check reads it",
         {{"7", "7", "24", "14"}},
         {{"30,0", "30,0", "4,25"}},
         {Shape(0, 14, 3.5, 3.5), Shape(3, 5.5, 1.25, 1.25)}},
    };
    // Both sheets are replaced before each case, and a new form is opened and closed, so no case
    // sees the outlines of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRows(project::kSectionsSheet, c.sections);
        SetRows(project::kColumnsSheet, c.columns);
        DiagramForm f;
        f.Display();
        ExpectOutlines(f.chart, c.want);
        f.Close();
    }
}

// Display leaves the chart title and the X axis title empty. Only ChoosePlotType(PlanView) fills
// them, and it writes the Y title only where that title is empty, so "Across" set beforehand
// survives.
TEST_F(PlanViewTest, TitlesOnlyFromThePlanViewCommand) {
    DiagramForm f;
    f.Display();
    EXPECT_EQ(f.chart.title.text, "");
    EXPECT_EQ(f.chart.axis(ChartAxisId::X).title.text, "");
    f.chart.axis(ChartAxisId::Y).title.text = "Across";
    f.ChoosePlotType(PlotKind::PlanView);
    EXPECT_EQ(f.chart.title.text, "Plan View");
    EXPECT_EQ(f.chart.axis(ChartAxisId::X).title.text, "Length");
    EXPECT_EQ(f.chart.axis(ChartAxisId::Y).title.text, "Across");  // kept: not empty
    ExpectOutlines(f.chart, kTemplate);
}

TEST_F(PlanViewTest, DialogTablesAreDrawnFromTheSheetsGivenWithThePlotMenusHidden) {
    Book grid;  // a dialog's unsaved sections
    grid.SetSheetName(1, "Sections");
    // Row 1 of the dialog's Sections sheet gets widths 6 and 4 and length 10 in columns 1, 2 and
    // 4, which gives Shape(0, 10, 3, 2).
    grid.SetCellNumber(1, 1, 6);
    grid.SetCellNumber(1, 2, 4);
    grid.SetCellNumber(1, 4, 10);
    DiagramForm f;
    // The DataBook is filled from the dialog's sections and the project's columns sheet, so the
    // two column outlines are still the template's.
    FillPlanData(diagramsState().DataBook, grid, "Sections", project(), project::kColumnsSheet);
    // With true the plot menus end up hidden and the caption becomes "Plan View", as checked
    // below.
    f.DrawPlanView2(true);
    ExpectOutlines(f.chart, {Shape(0, 10, 3, 2), kTemplate[1], kTemplate[2]});
    EXPECT_TRUE(f.plotMenusHidden);
    EXPECT_EQ(f.caption, "Plan View");
    // "Pl&an View" draws the same tables again.
    f.ChoosePlotType(PlotKind::PlanView);
    ExpectOutlines(f.chart, {Shape(0, 10, 3, 2), kTemplate[1], kTemplate[2]});
    f.Close();
    EXPECT_EQ(CountRows(diagramsState().DataBook, "Sheet1", 1), 0);  // emptied at closing
    // Closing empties Sheet1 of the DataBook but keeps its six sheets.
    EXPECT_EQ(diagramsState().DataBook.SheetCount(), 6);
}

// The plan-view command after the quick PlanView menu draws from the project's sheets, so it gives
// the template again.
TEST_F(PlanViewTest, PlanViewCommandAfterTheQuickMenuDrawsTheProject) {
    DiagramForm f;
    f.PlanView();
    f.ChoosePlotType(PlotKind::PlanView);
    ExpectOutlines(f.chart, kTemplate);
}

}  // namespace
