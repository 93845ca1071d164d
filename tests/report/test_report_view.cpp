// The report's view settings, sheet list, zoom, page size and refresh.
#include <gtest/gtest.h>

#include <cmath>

#include "ReportFixture.h"
#include "report/ReportView.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class ReportViewTest : public ReportFixture {};

TEST_F(ReportViewTest, BookWidthMeasuresAtLeastTenColumnsAtTheZoom) {
    struct Case {
        const char* zoomText;
        std::int64_t width;
    } cases[] = {
        {"100", 9450}, {"50", 4725},   {"50%", 4725},   {"abc", 945},     {"0", 945},
        {"5", 945},    {"400", 37800}, {"1000", 37800}, {"150.5", 14222},  // 14222.25
    };
    Book& b = MakeReport({"Basic Data", "Loads"});
    b.SetCurrentSheet(1);
    b.SetColLimit(5);
    b.SetCurrentSheet(2);
    b.SetColLimit(5);
    b.SetColumnHidden(2, 2, true);  // narrower than sheet 1
    for (const Case& c : cases) {
        window->zoomText = c.zoomText;
        EXPECT_EQ(GetBookWidth(b), c.width) << c.zoomText;
    }
    EXPECT_EQ(b.CurrentSheet(), 2);

    // The widest sheet counts, up to its column limit.
    window->zoomText = "100";
    b.SetCurrentSheet(1);
    b.SetColLimit(12);
    b.SetColumnWidthTwips(12, 2000);
    EXPECT_EQ(GetBookWidth(b), 11 * 945 + 2000);
}

// The page of a sheet ends at its last row as the grid lays the rows out in whole pixels: on
// a sheet of 120,000 rows at a zoom and dpi where a row is a fraction of a pixel, the page is
// the rounded rows' height (the unrounded total would leave 30,000 pixels of white under the
// last row), and a shorter sheet shown gets a page of its own height, not the tallest's.
TEST_F(ReportViewTest, ThePageOfASheetEndsAtItsLastRowAsShown) {
    Book& b = MakeReport({"Member Forces", "Legend"});
    b.SetRowLimit(Book::kMaxRows);
    b.SetCellText(120000, 2, "last");
    b.SetZoomPercent(100);
    const double dpi = 120;  // a 255-twip row is 21.25 pixels, shown as 21
    EXPECT_EQ(GetSheetShownHeight(b, dpi), std::llround(120000 * 21 * 1440.0 / dpi));
    EXPECT_LT(GetSheetShownHeight(b, dpi), GetBookHeight(b));
    // Every row as the grid has it, the last one's bottom at the page's end.
    std::int64_t pixels = 0;
    for (int r = 1; r <= 120000; ++r) pixels += std::lround(b.RowHeight(r) * dpi / 1440.0);
    EXPECT_EQ(std::llround(GetSheetShownHeight(b, dpi) * dpi / 1440.0), pixels);

    b.SetCurrentSheet(2);
    b.SetCellText(10, 1, "legend");
    EXPECT_EQ(GetSheetShownHeight(b, 96), 50 * 255);  // at least fifty rows
    b.SetCellText(80, 1, "end");
    b.SetZoomPercent(50);
    EXPECT_EQ(GetSheetShownHeight(b, 96), std::llround(80 * 9 * 15.0));  // 8.5 px rows shown as 9
}

TEST_F(ReportViewTest, BookHeightMeasuresTheTallestSheetWithoutALimit) {
    Book& b = MakeReport({"Basic Data", "Loads"});
    b.SetCellText(30, 1, "x");
    EXPECT_EQ(GetBookHeight(b), 50 * 255);  // 12750: at least fifty rows
    b.SetCurrentSheet(2);
    b.SetCellText(200, 3, "x");
    EXPECT_EQ(GetBookHeight(b), 51000);
    EXPECT_EQ(b.CurrentSheet(), 2);

    Book& c = MakeReport({"Basic Data"});
    for (int r = 1; r <= 50; ++r) c.SetRowHeight(r, 400);  // 20000 twips
    window->zoomText = "50";
    EXPECT_EQ(GetBookHeight(c), 10000);

    // Far past the 16-bit range: exact.
    window->zoomText = "400";
    c.SetRowLimit(Book::kMaxRows);
    c.SetCellText(300000, 1, "end");
    EXPECT_EQ(GetBookHeight(c), (50LL * 400 + (300000LL - 50) * 255) * 4);
}

TEST_F(ReportViewTest, ZoomTextAndEverySheetsZoomStayWithinTenToFourHundred) {
    struct Case {
        const char* text;
        double zoom;
    } cases[] = {{"100", 100}, {"75%", 75}, {"150.9", 150.9}, {"", 10},
                 {"abc", 10},  {"5", 10},   {"1000", 400},    {" 120", 120}};
    for (const Case& c : cases) {
        window->zoomText = c.text;
        EXPECT_DOUBLE_EQ(GetZoom(), c.zoom) << c.text;
    }

    Book& b = MakeReport({"Basic Data", "Loads", "Joints"});
    b.SetCurrentSheet(2);
    for (auto [in, out] : {std::pair{120, 120}, {0, 10}, {5, 10}, {1000, 400}, {400, 400}}) {
        SetReportZoom(in);
        for (int s = 1; s <= 3; ++s) {
            b.SetCurrentSheet(s);
            EXPECT_EQ(b.ZoomPercent(), out) << in;
        }
        b.SetCurrentSheet(2);
    }
}

TEST_F(ReportViewTest, SheetListNamesEverySheetInOrder) {
    MakeReport({"Basic Data", "Joints", "Displacements"});
    window->selectedEntries = {2};
    FillSheetList();
    EXPECT_EQ(window->sheetList,
              (std::vector<std::string>{"Basic Data", "Joints", "Displacements"}));
    EXPECT_TRUE(window->selectedEntries.empty());
}

TEST_F(ReportViewTest, FormattedSheetsShowNoHeadingsNorGridLinesFromA1) {
    Book& b = MakeReport({"Basic Data", "Loads"});
    for (int s = 1; s <= 2; ++s) {
        b.SetCurrentSheet(s);
        b.SetZoomPercent(70);
        b.SetSelection("C5:D9");
        b.SetFirstVisibleRow(40);
    }
    FormatReportSheets(b);
    EXPECT_EQ(b.CurrentSheet(), 1);
    for (int s = 1; s <= 2; ++s) {
        b.SetCurrentSheet(s);
        const ViewSettings v = b.View();
        EXPECT_FALSE(v.gridLines || v.rowHeadings || v.columnHeadings);
        EXPECT_EQ(v.zoomPercent, 70);
        EXPECT_EQ(b.Selection(), "A1");
        EXPECT_EQ(b.FirstVisibleRow(), 1);
    }

    b.SetCellText(1, 1, "x");
    SetReportBookView();
    EXPECT_EQ(ReportBook().SheetCount(), 1);
    EXPECT_EQ(ReportBook().LastUsedRow(), 0);
    EXPECT_FALSE(ReportBook().View().gridLines);
}

TEST_F(ReportViewTest, RefreshRecalculatesFormulasAndLeavesConstantsAlone) {
    Book& b = MakeReport({"Basic Data", "Loads"});
    b.SetCurrentSheet(1);
    b.SetCellText(1, 1, "=1+1");
    b.SetCellText(1, 2, "0005");
    b.SetCellText(1, 3, "1.0000");
    b.SetCellText(1, 4, "TRUE");
    b.SetCellNumber(2, 1, 3.25);
    b.SetCellFormula(2, 2, "A2*2");
    b.SetCellFormula(3, 3, "Loads!A1+1");
    b.SetCurrentSheet(2);
    b.SetCellNumber(1, 1, 41);
    b.SetCurrentSheet(1);
    b.SetCurrentSheet(2);

    RefreshReport();
    EXPECT_EQ(b.CurrentSheet(), 2);
    b.SetCurrentSheet(1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(b.GetCellType(1, c), CellType::Text) << c;
    EXPECT_EQ(b.CellText(1, 1), "=1+1");
    EXPECT_EQ(b.CellText(1, 2), "0005");
    EXPECT_EQ(b.CellText(1, 3), "1.0000");
    EXPECT_EQ(b.GetCellType(2, 1), CellType::Number);
    EXPECT_EQ(b.GetCellType(2, 2), CellType::Formula);
    EXPECT_EQ(b.CellNumber(2, 2), 6.5);
    EXPECT_EQ(b.CellNumber(3, 3), 42);
    EXPECT_EQ(b.GetCellType(2, 3), CellType::Blank);
    EXPECT_EQ(b.GetCellType(3, 1), CellType::Blank);
    EXPECT_EQ(window->statusTexts, (std::vector<std::string>{"Refreshing report...", "Ready..."}));
    EXPECT_FALSE(window->busy);
}

}  // namespace
