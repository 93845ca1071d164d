// The report builder on the template project: which sheets the report keeps, the heading of
// every sheet, the engine it holds.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"
#include "report/ReportSections.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Builds on ReportTest with nothing added, so Run, SheetNames, Text and At come from that fixture.
class ReportBuilder : public ReportTest {};

TEST_F(ReportBuilder, TemplateSelectionKeepsSixSheetsEachWithItsHeading) {
    // 851 sets bits 0, 1, 4, 6, 8 and 9, which select the six sheets below in template order.
    Run(851);
    EXPECT_EQ(SheetNames(),
              (std::vector<std::string>{"Basic Data", "Loads", "Displacements", "Soil Pressures",
                                        "Top Longitudinal Steel", "Bot Longitudinal Steel"}));
    for (const std::string& name : SheetNames()) {
        SCOPED_TRACE(name);
        const char* s = name.c_str();
        EXPECT_EQ(At(s, "A1"), CellValue::Str(" "));
        // B3 is ": " followed by the project heading, so an empty heading leaves just ": ", as the
        // empty-headings test shows.
        EXPECT_EQ(Text(s, "B3"), ":  ");
        EXPECT_EQ(Text(s, "B5"), ": Foundation Design");
        EXPECT_EQ(Text(s, "J4"), ": 9/12/1997");
    }
}

}  // namespace

namespace {

TEST_F(ReportBuilder, EverySectionAndTheHeadingsOfPunchingShear) {
    // 4095 sets bits 0 to 11, every section without the unfactored bit 4096, and the sheets come
    // out in kReportSheetNames order.
    Run(4095);
    std::vector<std::string> all;
    for (auto n : kReportSheetNames) all.emplace_back(n);
    EXPECT_EQ(SheetNames(), all);
    for (const std::string& name : all) {
        const bool punching = name == "Punching Shear";
        EXPECT_EQ(Text(name.c_str(), punching ? "M4" : "J4"), ": 9/12/1997") << name;
        EXPECT_EQ(Text(name.c_str(), punching ? "L4" : "I4"), "Date") << name;
    }
    EXPECT_EQ(Text("Punching Shear", "M3"), ":  ");
    EXPECT_TRUE(At("Punching Shear", "J4").IsBlank());
}

TEST_F(ReportBuilder, EmptyHeadingTexts) {
    SetCellText(project(), "vProject", "");
    SetCellText(project(), "vCompany", "");
    SetCellText(project(), "vEngineer", "RBT");
    Run(851);
    for (const std::string& name : SheetNames()) {
        EXPECT_EQ(At(name.c_str(), "B3"), CellValue::Str(": ")) << name;
        // With vCompany empty, A1 is left blank rather than holding an empty string.
        EXPECT_TRUE(At(name.c_str(), "A1").IsBlank()) << name;
        EXPECT_EQ(Text(name.c_str(), "J5"), ": RBT") << name;
    }
}

TEST_F(ReportBuilder, ASecondRunRebuildsFromTheTemplate) {
    // The 8191 run writes unfactored columns such as Displacements G12. The 851 run after it must
    // rebuild from the template instead of trimming the earlier report, so that cell is blank and
    // the used ranges match a fresh 851 run.
    Run(8191);
    Run(851);
    EXPECT_EQ(SheetNames().size(), 6u);
    Book& r = report();
    r.SetCurrentSheet(Sheet("Displacements"));
    EXPECT_TRUE(r.Value(12, 7).IsBlank());
    EXPECT_EQ(r.LastUsedRow(), 54);
    EXPECT_EQ(r.LastUsedCol(), 10);
    r.SetCurrentSheet(Sheet("Basic Data"));
    EXPECT_EQ(r.LastUsedRow(), 41);
}

TEST_F(ReportBuilder, KeepsTheEngineOfTheRun) {
    // Before any run ReportEngine gives a non-null engine with no analyses, and repeated calls
    // return the same pointer.
    std::shared_ptr<feEngine> empty = ReportEngine();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetNumOfAnalysis(), 0);
    EXPECT_EQ(ReportEngine(), empty);

    std::shared_ptr<feEngine> e = Run(851 + 4096);
    EXPECT_EQ(ReportEngine(), e);
    // Bit 4096 adds the unfactored pass, doubling the two analyses of an 851 run to four.
    EXPECT_EQ(e->GetNumOfAnalysis(), 4);
    ClearReportEngine();
    EXPECT_NE(ReportEngine(), e);
}

TEST_F(ReportBuilder, ViewZoomSheetListAndPageSettingsOfTheProject) {
    // Project sheet 5 keeps the page settings of report section 5.
    Book& p = project();
    p.SetCurrentSheet(5);
    PrintSettings s = p.PrintSetup();
    s.header = "Section five";
    p.SetPrintSetup(s);
    const struct {
        const char* zoomText;
        int zoom;
    } cases[] = {{"75", 75}, {"150%", 150}, {"abc", 10}, {"5", 10}, {"1000", 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoomText);
        static_cast<RecordingMainWindow&>(mainWindow()).zoomText = c.zoomText;
        Run(851);
        Book& r = report();
        for (int i = 1; i <= r.SheetCount(); ++i) {
            r.SetCurrentSheet(i);
            EXPECT_EQ(r.ZoomPercent(), c.zoom) << r.SheetName(i);
        }
    }
    auto& window = static_cast<RecordingMainWindow&>(mainWindow());
    // After the last run the main window's sheet list holds the report's sheets in order.
    EXPECT_EQ(window.sheetList, SheetNames());
    Book& r = report();
    r.SetCurrentSheet(Sheet("Displacements"));
    EXPECT_EQ(r.PrintSetup().header, "Section five");
    // Each report sheet is shown without grid lines, with its active row at 1.
    EXPECT_FALSE(r.View().gridLines);
    EXPECT_EQ(r.ActiveRow(), 1);
}

}  // namespace
