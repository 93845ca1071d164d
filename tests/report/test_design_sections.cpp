// The design sheets of the report on solved models, checked against statics and hand
// calculations; Redesign on the basis of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReportRunFixture.h"
#include "analysis/GeometryFunc.h"
#include "analysis/ModelFixture.h"
#include "analysis/ModelUnits.h"
#include "design/Design.h"
#include "report/DesignSections.h"
#include "support/ModelRun.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

const char* const kDesignSheets[] = {"Top Longitudinal Steel", "Bot Longitudinal Steel",
                                     "Punching Shear", "Beam Shear"};

double NoOffset() { return 0; }

// On the report fixture: the program's report and builder are there for the whole-report test;
// the other tests build the design sheets into a report of their own.
class DesignSections : public ReportTest {
protected:
    DesignSections() {
        SetLoadOffsetSource(&NoOffset);
        auto window = std::make_unique<RecordingMainWindow>();
        window_ = window.get();
        setMainWindow(std::move(window));
        setDesignSections(std::make_unique<AciDesignSections>());
        MakeReport(report);
    }
    ~DesignSections() override {
        setDesignSections(nullptr);
        setMainWindow(nullptr);
    }

    // The report template: twelve sheets, the design sheets with their US unit texts.
    static void MakeReport(Book& r) { LoadBuiltinBook(r, kReportTemplateBook); }

    // Model "Ref-A": a 20 ft strip 6 ft wide and 24 in thick on two pinned supports, an
    // 18 in square column at mid-span carrying 100 kip (factor 1.5), no soil springs.
    void RefA(const char* factor = "1.5000") {
        BareModel({{"6", "6", "24", "20"}}, 1);
        SetParam("vSpringFlags", "0");
        SetRows("Columns", {{"18", "18", "10"}});
        SetRows("Supports", {{"0", "Pinned", "0", "0"}, {"20", "Pinned", "0", "0"}});
        SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"P", "TRUE"}});
        SetRows(
            "Combinations",
            {{"C1"}, {"TRUE"}, {"Selfweight"}, {"FALSE"}, {"1.0000"}, {"P"}, {"TRUE"}, {factor}});
        SetRows("PointLoads", {{"P", "TRUE", "-100", "0", "10"}});
        SetParam("vReportWhat", "3923");
    }

    // The analysis run: every active combination solved, the report's design sheets built,
    // then the unfactored pass on the same engine when bit 13 is set.
    std::shared_ptr<feEngine> Run() {
        Book& p = project();
        auto e = std::make_shared<feEngine>();
        InputEngineSettings(*e, p);
        e->Nodes(BuildNodeCoordinates());
        InputElementsAndSupports(*e);
        BuildLoadCases();
        EXPECT_FALSE(LoadOutOfBounds());
        BuildCombinations(true);
        PrepareSolution(*e);
        SolveCombinations(*e, true);
        EXPECT_FALSE(e->Error());
        designSections().BuildDesignSections(report, e);  // as the report builder calls it
        if (IsBitSet(GetCellInt(p, "vReportWhat"), 13)) {
            BuildLoadCases();
            BuildCombinations(false);
            SolveCombinations(*e, false);
            EXPECT_FALSE(e->Error());
        }
        return e;
    }

    int Sheet(const char* name) { return report.SheetIndex(name); }
    double Num(const char* sheet, int r, int c) {
        EXPECT_GT(Sheet(sheet), 0) << sheet;
        return report.SheetCellNumber(Sheet(sheet), r, c);
    }
    std::string Text(const char* sheet, int r, int c) {
        EXPECT_GT(Sheet(sheet), 0) << sheet;
        return report.SheetCellText(Sheet(sheet), r, c);
    }
    CellValue Val(const char* sheet, int r, int c) { return report.SheetValue(Sheet(sheet), r, c); }
    int LastRow(const char* sheet) {
        report.SetCurrentSheet(Sheet(sheet));
        return report.LastUsedRow();
    }

    // A steel row: bar, count, spacing, required and provided area, ratio, status.
    void ExpectSteel(const char* sheet, int r, double x, const char* bar, int n, double s,
                     double asReq, double asProv, double ratio, const char* status) {
        SCOPED_TRACE(std::string(sheet) + " row " + std::to_string(r));
        EXPECT_NEAR(Num(sheet, r, 2), x, 1e-9);
        EXPECT_EQ(Text(sheet, r, 3), bar);
        EXPECT_EQ(Num(sheet, r, 4), n);
        EXPECT_NEAR(Num(sheet, r, 5), s, 1e-6 * s);
        EXPECT_NEAR(Num(sheet, r, 6), asReq, 1e-6 * asReq);
        EXPECT_NEAR(Num(sheet, r, 7), asProv, 1e-6 * asProv);
        EXPECT_NEAR(Num(sheet, r, 8), ratio, 1e-6 * ratio);
        EXPECT_EQ(Val(sheet, r, 9).ToText(), status);
    }

    // Every entry and number format of every sheet.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> out;
        for (int s = 1; s <= report.SheetCount(); ++s) {
            report.SetCurrentSheet(s);
            out.push_back(report.SheetName(s));
            const int rows = std::min(report.LastUsedRow() + 3, report.RowLimit());
            const int cols = std::min(report.LastUsedCol() + 1, report.ColLimit());
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c <= cols; ++c) {
                    report.SetActiveCell(r, c);
                    out.push_back(report.CellEntry(r, c) + "|" + report.SelectionNumberFormat());
                }
        }
        return out;
    }

    Book report;
    RecordingMainWindow* window_ = nullptr;
};

TEST_F(DesignSections, RefAMeetsStatics) {
    RefA();
    Run();
    EXPECT_TRUE(window_->redesignEnabled);
    const char* top = "Top Longitudinal Steel";
    const char* bot = "Bot Longitudinal Steel";
    for (int r = 13; r <= 33; ++r)
        ExpectSteel(top, r, r - 13, "#4", 8, 9.428571, 1.5552, 1.6, 1.028807, "Pass");
    EXPECT_EQ(LastRow(top), 42);  // the legend: five rows from row 38
    EXPECT_EQ(Text(top, 38, 3), "STATUS");
    EXPECT_EQ(Text(top, 39, 3), "Pass      : ");
    EXPECT_EQ(Text(top, 39, 4), " Section will carry the loads.");
    EXPECT_EQ(Text(top, 40, 3), "Fail/O.R. : ");
    EXPECT_EQ(Text(top, 41, 4), " Under reinforced section. Not enough steel provided.");
    EXPECT_EQ(Text(top, 42, 3), "Fail/Spc. : ");
    EXPECT_EQ(Text(top, 42, 4),
              " Bars cannot be laid at the typed spacing or within the spacing limits.");

    ExpectSteel(bot, 13, 0, "#4", 8, 9.428571, 1.5552, 1.6, 1.028807, "Pass");
    ExpectSteel(bot, 18, 5, "#4", 21, 3.3, 4.195870, 4.2, 1.000984, "Pass");
    ExpectSteel(bot, 23, 10, "#4", 44, 1.534884, 8.627672, 8.8, 1.019974, "Pass");
    ExpectSteel(bot, 33, 20, "#4", 8, 9.428571, 1.5552, 1.6, 1.028807, "Pass");
    for (int r = 13; r <= 33; ++r) EXPECT_EQ(Text(bot, r, 9), "Pass");
    // Formats reach two rows below the last point.
    report.SetCurrentSheet(Sheet(bot));
    report.SetActiveCell(35, 5);
    EXPECT_EQ(report.SelectionNumberFormat(), "0.00");
    report.SetActiveCell(36, 5);
    EXPECT_NE(report.SelectionNumberFormat(), "0.00");

    const char* beam = "Beam Shear";
    const double positions[] = {7.567708, 12.432292};
    for (int r = 13; r <= 14; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(Num(beam, r, 2), positions[r - 13], 1e-6);
        EXPECT_NEAR(Num(beam, r, 3), 0.85, 1e-7);
        EXPECT_EQ(Num(beam, r, 4), 72);
        EXPECT_NEAR(Num(beam, r, 5), 20.1875, 1e-9);
        EXPECT_NEAR(Num(beam, r, 6), 156.2766, 1e-6 * 156.2766);
        EXPECT_NEAR(Num(beam, r, 7), 75, 1e-6 * 75);
        EXPECT_NEAR(Num(beam, r, 8), 2.083688, 1e-6 * 2.083688);
        EXPECT_EQ(Text(beam, r, 9), "Pass");
    }
    EXPECT_EQ(LastRow(beam), 14);

    const char* punch = "Punching Shear";
    EXPECT_EQ(Num(punch, 13, 2), 10);
    EXPECT_NEAR(Num(punch, 13, 3), 0.85, 1e-7);
    EXPECT_NEAR(Num(punch, 13, 4), 152.75, 1e-9);
    EXPECT_NEAR(Num(punch, 13, 5), 20.1875, 1e-9);
    EXPECT_NEAR(Num(punch, 13, 6), 10.12698, 1e-6 * 10.12698);
    EXPECT_NEAR(Num(punch, 13, 7), 0, 1e-9);
    report.SetCurrentSheet(Sheet(punch));
    EXPECT_EQ(report.CellFormula(13, 8), "F13*G13");
    EXPECT_EQ(report.CellFormula(13, 11), "I13-H13");
    EXPECT_EQ(report.CellFormula(13, 12), "J13/K13");
    EXPECT_NEAR(Num(punch, 13, 9), 150, 1e-9);
    EXPECT_NEAR(Num(punch, 13, 10), 663.0903, 1e-6 * 663.0903);
    EXPECT_NEAR(Num(punch, 13, 11), 150, 1e-9);
    EXPECT_NEAR(Num(punch, 13, 12), 4.420602, 1e-6 * 4.420602);
    EXPECT_EQ(Text(punch, 13, 13), "Pass");
    EXPECT_EQ(LastRow(punch), 13);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The analysis report (through the report builder and its seam) holds the design sheets, and
// Redesign after the unfactored pass rebuilds them unchanged.
TEST_F(DesignSections, AnalysisReportCarriesTheDesign) {
    RefA();
    ReportTest::Run(3923 + 4096);
    EXPECT_TRUE(window_->redesignEnabled);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "report" : "redesign");
        EXPECT_EQ(ReportTest::Number("Bot Longitudinal Steel", "D23"), 44);
        EXPECT_NEAR(ReportTest::Number("Bot Longitudinal Steel", "F23"), 8.627672, 1e-6 * 8.63);
        EXPECT_NEAR(ReportTest::Number("Punching Shear", "I13"), 150, 1e-9);
        EXPECT_NEAR(ReportTest::Number("Punching Shear", "L13"), 4.420602, 1e-6 * 4.42);
        EXPECT_NEAR(ReportTest::Number("Beam Shear", "H14"), 2.083688, 1e-6 * 2.08);
        ASSERT_TRUE(RedesignSteel(ReportBook()));
    }
}

// Fault: after the unfactored pass the engine and "Sheet8" hold unfactored results; Redesign
// still works on the run's factored analyses, its point loads and its combinations.
TEST_F(DesignSections, RedesignAfterTheUnfactoredPassChangesNothing) {
    RefA("0.9000");
    SetParam("vReportWhat", "8019");
    auto engine = Run();
    ASSERT_EQ(engine->GetNumOfAnalysis(), 2);
    const char* bot = "Bot Longitudinal Steel";
    ExpectSteel(bot, 23, 10, "#4", 26, 2.64, 5.062101, 5.2, 1.027242, "Pass");
    EXPECT_NEAR(Num("Punching Shear", 13, 9), 90, 1e-9);
    EXPECT_NEAR(Num("Punching Shear", 13, 12), 7.367670, 1e-6 * 7.367670);

    const std::vector<std::string> before = Snapshot();
    // A combination switched off since the run maps nothing differently either.
    SetRows(
        "Combinations",
        {{"C1"}, {"FALSE"}, {"Selfweight"}, {"FALSE"}, {"1.0000"}, {"P"}, {"TRUE"}, {"0.9000"}});
    EXPECT_TRUE(RedesignSteel(report));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Num(bot, 23, 4), 26);
}

TEST_F(DesignSections, RedesignFollowsTheDesignParameters) {
    RefA();
    Run();
    const char* bot = "Bot Longitudinal Steel";
    SetParam("vBarSel", "3");
    SetParam("vBarMin", "2");  // #6 at 12 in
    ASSERT_TRUE(RedesignSteel(report));
    // 72 in at 12 in: 7 bars of #6; at x = 10 ft 3.08 in² against 8.678 in²: under-reinforced.
    EXPECT_EQ(Text(bot, 23, 3), "#6");
    EXPECT_EQ(Num(bot, 23, 4), 7);
    EXPECT_EQ(Num(bot, 23, 5), 12);
    EXPECT_NEAR(Num(bot, 23, 7), 3.08, 1e-12);
    EXPECT_EQ(Text(bot, 23, 9), "Fail/U.R.");
    // The design depth follows the bar: d = 21 - 0.375 - 0.375 = 20.25 in.
    const double Mu = 9E6 / 0.9, m = 60000 / 0.85 / 4000.0, Rn = Mu / 72 / (20.25 * 20.25);
    const double rho = (1 - std::sqrt(1 - 2 * m * Rn / 60000)) / m;
    EXPECT_NEAR(Num(bot, 23, 6), rho * 72 * 20.25, 1e-6);

    SetParam("vShearRF", "0.75");
    ASSERT_TRUE(RedesignSteel(report));
    EXPECT_NEAR(Num("Beam Shear", 13, 3), 0.75, 1e-7);
    EXPECT_NEAR(Num("Beam Shear", 13, 6), 156.2766 * 0.75 / 0.85, 1e-6 * 156.2766);
}

// Fault: the unit system switched since the run.
TEST_F(DesignSections, RedesignRefusesAnotherUnitSystem) {
    RefA();
    Run();
    const std::vector<std::string> before = Snapshot();
    SetParam("vSystem", "1");
    EXPECT_FALSE(RedesignSteel(report));
    EXPECT_EQ(Snapshot(), before);
    SetParam("vSystem", "0");
    EXPECT_TRUE(RedesignSteel(report));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DesignSections, RedesignWithoutABasisDoesNothing) {
    Book other;
    MakeReport(other);
    EXPECT_FALSE(RedesignSteel(other));
    other.SetCurrentSheet(other.SheetIndex(kDesignSheets[0]));
    EXPECT_EQ(other.LastUsedRow(), 12);
}

// Fault: sheets missing from the report. A section selected since the build is skipped,
// deleting an absent sheet shows nothing.
TEST_F(DesignSections, MissingSheetsAreSkippedSilently) {
    RefA();
    SetParam("vReportWhat", "851");
    Run();
    EXPECT_EQ(Sheet("Punching Shear"), 0);
    EXPECT_EQ(Sheet("Beam Shear"), 0);
    ASSERT_TRUE(RedesignSteel(report));
    SetParam("vReportWhat", "1875");  // 851 + bit 11
    const std::vector<std::string> before = Snapshot();
    ASSERT_TRUE(RedesignSteel(report));
    EXPECT_EQ(report.SheetCount(), 10);
    EXPECT_EQ(Snapshot(), before);  // no punching row went to any sheet
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Kept: Redesign deletes the sheet of a section switched off since the build.
TEST_F(DesignSections, SectionSwitchedOffIsDeletedAtRedesign) {
    RefA();
    Run();
    SetParam("vReportWhat", "1875");  // 9, 10, 11 on; 12 off
    ASSERT_TRUE(RedesignSteel(report));
    EXPECT_EQ(Sheet("Beam Shear"), 0);
    EXPECT_GT(Sheet("Punching Shear"), 0);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Fault: rows of a longer earlier build stay below the new last row.
TEST_F(DesignSections, RedesignClearsStaleRows) {
    RefA();
    SetRows("Columns", {{"18", "18", "5"}, {"18", "18", "15"}});
    SetRows("PointLoads", {{"P", "TRUE", "-50", "0", "5"}, {"P", "TRUE", "-50", "0", "15"}});
    Run();
    EXPECT_EQ(LastRow("Punching Shear"), 14);
    EXPECT_EQ(LastRow("Beam Shear"), 16);
    SetRows("Columns", {{"18", "18", "5"}});
    ASSERT_TRUE(RedesignSteel(report));
    EXPECT_EQ(LastRow("Punching Shear"), 13);
    EXPECT_EQ(LastRow("Beam Shear"), 14);
    EXPECT_EQ(Num("Punching Shear", 13, 2), 5);
    EXPECT_NEAR(Num("Beam Shear", 14, 2), 5 + 0.75 + 20.1875 / 12, 1e-9);
    // No format left below either.
    report.SetCurrentSheet(Sheet("Punching Shear"));
    report.SetActiveCell(17, 4);
    EXPECT_NE(report.SelectionNumberFormat(), "0.00");
}

// Fault: a column whose point loads sum to 0 in every combination (a moment only) gets no
// row, like a column without a point load, instead of failing the whole run.
TEST_F(DesignSections, ColumnWithZeroPointLoadGetsNoRow) {
    RefA();
    SetRows("Columns", {{"18", "18", "5"}, {"18", "18", "10"}, {"18", "18", "15"}});
    SetRows("PointLoads", {{"P", "TRUE", "0", "20", "5"}, {"P", "TRUE", "-100", "0", "10"}});
    Run();
    EXPECT_EQ(LastRow("Punching Shear"), 13);
    EXPECT_EQ(Num("Punching Shear", 13, 2), 10);
    EXPECT_EQ(LastRow("Beam Shear"), 18);  // every column: two sections each
}

// Fault: Vu exactly 0 passes (no net punching force); punching passes at |ratio| >= 1.
TEST(PunchingStatus, Rule) {
    struct Case {
        double vu, ratio;
        const char* status;
    };
    const Case cases[] = {{0, 0, "Pass"},     {150, 1.0, "Pass"}, {150, 0.99, "Fail"},
                          {-5, -1.2, "Pass"}, {-5, -0.5, "Fail"}, {1, 4.4, "Pass"}};
    for (const Case& c : cases)
        EXPECT_EQ(PunchingShearStatus(c.vu, c.ratio), c.status) << c.vu << " " << c.ratio;
    // Kept: beam shear passes only above 1.
    EXPECT_EQ(BeamShearStatus(1.0), "Fail");
    EXPECT_EQ(BeamShearStatus(1.0000001), "Pass");
    EXPECT_EQ(BeamShearStatus(-3), "Fail");
}

// With K 0 the ratio is the workbook's division error, which reads 0: the status is "Pass".
TEST_F(DesignSections, VuOfZeroPassesWithItsDivisionError) {
    RefA();
    Run();
    const int s = Sheet("Punching Shear");
    report.SetCurrentSheet(s);
    report.SetCellNumber(13, 9, report.CellNumber(13, 8));
    EXPECT_EQ(report.CellNumber(13, 11), 0);
    EXPECT_TRUE(report.Value(13, 12).IsError());
    EXPECT_EQ(PunchingShearStatus(report.CellNumber(13, 11), report.CellNumber(13, 12)), "Pass");
}

// Kept: a column whose footprint leaves the rururur fails the build, by an explicit error.
TEST_F(DesignSections, ColumnOffTheRurururFails) {
    RefA();
    SetRows("Columns", {{"18", "18", "20"}});
    SetRows("PointLoads", {{"P", "TRUE", "-100", "0", "20"}});
    EXPECT_THROW(Run(), FundaraError);
}

TEST_F(DesignSections, SelectionOfTheSteelSheets) {
    RefA();
    SetParam("vReportWhat", "512");  // bit 10 only
    Run();
    EXPECT_EQ(Sheet("Top Longitudinal Steel"), 0);
    EXPECT_EQ(report.SheetName(9), "Bot Longitudinal Steel");
    EXPECT_EQ(report.SheetCount(), 9);
    EXPECT_EQ(Text("Bot Longitudinal Steel", 23, 3), "#4");
    EXPECT_TRUE(window_->redesignEnabled);

    MakeReport(report);
    window_->redesignEnabled = false;
    SetParam("vReportWhat", "3");
    BuildDesignSections(report, nullptr);
    EXPECT_EQ(report.SheetCount(), 8);
    EXPECT_EQ(report.SheetName(8), "Member Forces");
    EXPECT_FALSE(window_->redesignEnabled);
}

// Two sections of 4 ft and 6 ft meeting at node 5: two rows at that x, the first with the
// left width and thickness.
TEST_F(DesignSections, WidthJumpGivesTwoRows) {
    RefA();
    SetSections({{"4", "4", "18", "4"}, {"6", "6", "24", "16"}});
    SetRows("Supports", {{"0", "Pinned", "0", "0"}, {"20", "Pinned", "0", "0"}});
    Run();
    const char* top = "Top Longitudinal Steel";
    EXPECT_EQ(LastRow(top), 34 + 9);  // 22 points, the legend from row 39
    EXPECT_EQ(Num(top, 17, 2), 4);
    EXPECT_EQ(Num(top, 18, 2), 4);
    // Minimum steel: 0.0009 x b x hTot.
    EXPECT_NEAR(Num(top, 17, 6), 0.0009 * 48 * 18, 1e-12);
    EXPECT_NEAR(Num(top, 18, 6), 0.0009 * 72 * 24, 1e-12);
    EXPECT_NEAR(Num(top, 16, 6), 0.0009 * 48 * 18, 1e-12);
    EXPECT_EQ(Num(top, 19, 2), 5);
    // The moments at the node carry over to its second row.
    EXPECT_EQ(Num("Bot Longitudinal Steel", 17, 2), Num("Bot Longitudinal Steel", 18, 2));
}

// Fault: the centre spacing of the bars was held to the minimum clear spacing. A 36 ft strip
// 8 ft wide and 36 in thick on soil springs (ks 100 kip/ft³, a node every foot), square columns
// of 20, 24 and 20 in at 3, 18.5 and 33 ft with dead loads of 150, 450 and 160 kip and live loads
// of 100, 300 and 110 kip, U2 = 1.2 SW + 1.2 D + 1.6 L, the default ACI parameters (#4 to #11,
// the best size and spacing, one layer, cover 3 in). Under the middle column about 16.9 in² of
// bottom steel is required: 85 #4 would stand 90 / 84 = 1.071 in apart, 0.571 in clear. Every
// passing row keeps at least max(diameter, 1 in) clear between its bars, also after a Redesign;
// the row is designed as the rule designs its own moment, taken by statics from the member
// forces.
TEST_F(DesignSections, CongestedStripKeepsTheClearSpacing) {
    BareModel({{"8", "8", "36", "36"}}, 1);
    SetParam("vSpringFlags", "1");
    SetParam("vKs", "100");
    SetRows("Columns", {{"20", "20", "3"}, {"24", "24", "18.5"}, {"20", "20", "33"}});
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"D", "TRUE"}, {"L", "TRUE"}});
    SetRows("PointLoads", {{"D", "TRUE", "-150", "0", "3"},
                           {"D", "TRUE", "-450", "0", "18.5"},
                           {"D", "TRUE", "-160", "0", "33"},
                           {"L", "TRUE", "-100", "0", "3"},
                           {"L", "TRUE", "-300", "0", "18.5"},
                           {"L", "TRUE", "-110", "0", "33"}});
    SetRows("Combinations", {{"U2"},
                             {"TRUE"},
                             {"Selfweight"},
                             {"TRUE"},
                             {"1.2"},
                             {"D"},
                             {"TRUE"},
                             {"1.2"},
                             {"L"},
                             {"TRUE"},
                             {"1.6"}});
    SetParam("vReportWhat", "3923");
    // Every passing row of both sheets: at least max(diameter, 1 in) clear between the bars as
    // counted, laid between the 3 in covers (one layer): 90 / (n - 1) apart.
    auto clearSpacingHolds = [&] {
        for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
            for (int r = 13; r < 13 + 38; ++r) {
                if (Text(sheet, r, 9) != "Pass") continue;
                const int bar = std::stoi(Text(sheet, r, 3).substr(1));
                const double laid = 90 / (Num(sheet, r, 4) - 1);
                EXPECT_GE(laid - Design::BarDiameter(bar), Design::MinClearSpacing(bar))
                    << sheet << " row " << r;
            }
    };
    Run();
    clearSpacingHolds();
    // 18.5 ft, M = 2333.02 kip-ft, d = 33 - dB / 2 - 0.375: #4 needs 16.8167 in² (85 bars,
    // 0.571 in clear); #5 16.8527 in², 55 bars at 90 / 54 = 1.667 in, 1.042 in clear. At 18 and
    // 19 ft (2084 kip-ft) 75 #4 at 1.216 in would stand 0.716 in clear; 49 #5 at 1.875 in.
    const char* bot = "Bot Longitudinal Steel";
    ExpectSteel(bot, 32, 18.5, "#5", 55, 1.666667, 16.852690, 17.05, 1.011708, "Pass");
    ExpectSteel(bot, 31, 18, "#5", 49, 1.875, 14.970555, 15.19, 1.014658, "Pass");
    EXPECT_EQ(Text(bot, 33, 3), "#5");
    ExpectSteel(bot, 30, 17, "#4", 58, 1.578947, 11.533358, 11.6, 1.005778, "Pass");

    // #8 the least size: 22 bars at 90 / 21 = 4.286 in for 16.9616 in².
    SetParam("vBarMin", "4");
    ASSERT_TRUE(RedesignSteel(report));
    clearSpacingHolds();
    ExpectSteel(bot, 32, 18.5, "#8", 22, 4.285714, 16.961587, 17.38, 1.024668, "Pass");
    // #4 only: where #4 bars do not fit, the row keeps the required area and shows the most
    // that fit, floor(90 / 1.5) + 1 = 61 bars at 1.5 in (12.2 in²), Fail/U.R. The areas of #4
    // (d 32.375) from the moments the #5 rows carry (d 32.3125): 16.816717 and 14.938973 in².
    SetParam("vBarSel", "1");
    SetParam("vBarMin", "0");
    ASSERT_TRUE(RedesignSteel(report));
    clearSpacingHolds();
    ExpectSteel(bot, 32, 18.5, "#4", 61, 1.5, 16.816717, 12.2, 0.725469, "Fail/U.R.");
    ExpectSteel(bot, 31, 18, "#4", 61, 1.5, 14.938973, 12.2, 0.816656, "Fail/U.R.");
    EXPECT_EQ(Text(bot, 33, 3), "#4");
    EXPECT_EQ(Num(bot, 33, 4), 61);
    EXPECT_EQ(Text(bot, 33, 9), "Fail/U.R.");
    ExpectSteel(bot, 30, 17, "#4", 58, 1.578947, 11.533358, 11.6, 1.005778, "Pass");

    // #4 at a typed 1.5 in: floor(96 / 1.5) + 1 = 65 bars would stand 90 / 64 = 1.406 in apart
    // between the covers, 0.906 in clear (they passed before). The rows count the
    // floor(90 / 1.5) + 1 = 61 that stand at 1.5 in between the covers: "Fail/U.R." where they
    // carry less than required, "Pass" where they carry more ("Fail/Spc." before, beside bars
    // laid at the typed spacing).
    SetParam("vBarSel", "3");
    SetParam("vBarSpacing", "1.5");
    ASSERT_TRUE(RedesignSteel(report));
    clearSpacingHolds();
    ExpectSteel(bot, 32, 18.5, "#4", 61, 1.5, 16.816717, 12.2, 0.725469, "Fail/U.R.");
    ExpectSteel(bot, 30, 17, "#4", 61, 1.5, 11.533358, 12.2, 1.057801, "Pass");
    // #8 at 2 in: 49 bars would stand 90 / 48 = 1.875 in apart, 0.875 in clear; 46 stand at 2 in
    // and carry 36.34 in² on every row, more than any row needs (16.961587 at 18.5 ft).
    SetParam("vBarMin", "4");
    SetParam("vBarSpacing", "2");
    ASSERT_TRUE(RedesignSteel(report));
    clearSpacingHolds();
    ExpectSteel(bot, 32, 18.5, "#8", 46, 2.0, 16.961587, 36.34, 2.142488, "Pass");
    for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
        for (int r = 13; r < 13 + 38; ++r) {
            SCOPED_TRACE(std::string(sheet) + " row " + std::to_string(r));
            EXPECT_EQ(Text(sheet, r, 3), "#8");
            EXPECT_EQ(Num(sheet, r, 4), 46);
            EXPECT_EQ(Text(sheet, r, 9), "Pass");
        }
    // #8 at 1 in stands at no spacing it can: the 46 that fit at 2 in, "Fail/Spc.".
    SetParam("vBarSpacing", "1");
    ASSERT_TRUE(RedesignSteel(report));
    ExpectSteel(bot, 32, 18.5, "#8", 46, 2.0, 16.961587, 36.34, 2.142488, "Fail/Spc.");
    SetParam("vBarSel", "1");
    SetParam("vBarMin", "0");

    // The same strip in SI units, #4 only, run afresh: the row under the middle column prints its
    // required area in cm² (16.816717 x 6.4516 = 108.49473), the 61 bars at 1.5 in = 3.81 cm
    // (12.2 x 6.4516 = 78.70952 cm²) and "Fail/U.R.", to the rounding of the unit conversions.
    ConvertSystemUnits(project(), 1);
    SetParam("vSystem", "1");
    Run();
    EXPECT_EQ(Text(bot, 32, 3), "#4");
    EXPECT_EQ(Num(bot, 32, 4), 61);
    EXPECT_NEAR(Num(bot, 32, 2), 5.6388, 1e-9);
    EXPECT_NEAR(Num(bot, 32, 5), 3.81, 1e-6);
    EXPECT_NEAR(Num(bot, 32, 6), 108.49473, 1e-4);
    EXPECT_NEAR(Num(bot, 32, 7), 78.70952, 1e-4);
    EXPECT_EQ(Text(bot, 32, 9), "Fail/U.R.");
}

TEST_F(DesignSections, SIUnits) {
    RefA();
    ConvertSystemUnits(project(), 1);
    SetParam("vSystem", "1");
    Run();
    const char* bot = "Bot Longitudinal Steel";
    EXPECT_EQ(Text(bot, 12, 2), "(m)");
    EXPECT_EQ(Text(bot, 12, 5), "(cm)");
    EXPECT_EQ(Text(bot, 12, 6), "(cm²)");
    EXPECT_EQ(Text(bot, 12, 7), "(cm²)");
    // x = 10 ft in metres; the design is the US one in centimetres.
    EXPECT_NEAR(Num(bot, 23, 2), 3.048, 1e-9);
    EXPECT_EQ(Num(bot, 23, 4), 44);
    EXPECT_NEAR(Num(bot, 23, 5), 1.534884 * 2.54, 1e-5);
    EXPECT_NEAR(Num(bot, 23, 7), 8.8 * 2.54 * 2.54, 1e-6);

    const char* punch = "Punching Shear";
    const char* units[] = {"(m)",   "",     "(cm)", "(cm)", "(m²)",
                           "(kPa)", "(kN)", "(kN)", "(kN)", "(kN)"};
    for (int c = 2; c <= 11; ++c) EXPECT_EQ(Text(punch, 12, c), units[c - 2]) << c;
    EXPECT_NEAR(Num(punch, 13, 4), 152.75 * 2.54, 1e-5);
    EXPECT_NEAR(Num(punch, 13, 9), 150 * 4.4482216152605, 1e-6 * 667.2);
    EXPECT_NEAR(Num(punch, 13, 10), 663.0903 * 4.4482216152605, 1e-6 * 2949.6);
    EXPECT_NEAR(Num(punch, 13, 12), 4.420602, 1e-5);

    const char* beam = "Beam Shear";
    const char* beamUnits[] = {"(m)", "", "(cm)", "(cm)", "(kN)", "(kN)"};
    for (int c = 2; c <= 7; ++c) EXPECT_EQ(Text(beam, 12, c), beamUnits[c - 2]) << c;
    EXPECT_NEAR(Num(beam, 13, 5), 20.1875 * 2.54, 1e-5);
    EXPECT_NEAR(Num(beam, 13, 7), 75 * 4.4482216152605, 1e-6 * 333.6);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(DesignSections, BeamShearSectionsOnTheRururur) {
    // Worked example: a 1.5 ft column at 5 ft, and the same at 0.75 ft keeps only its right
    // section; a section beyond the right end drops out too.
    RefA();
    SetRows("Columns", {{"18", "18", "5"}, {"18", "18", "0.75"}, {"18", "18", "19"}});
    ClearRows("PointLoads");
    Run();
    const char* beam = "Beam Shear";
    EXPECT_EQ(Sheet("Punching Shear"), 0);  // no point load at all
    EXPECT_NEAR(Num(beam, 13, 2), 2.567708, 1e-6);
    EXPECT_NEAR(Num(beam, 14, 2), 7.432292, 1e-6);
    EXPECT_NEAR(Num(beam, 15, 2), 3.182292, 1e-6);
    EXPECT_NEAR(Num(beam, 16, 2), 19 - 0.75 - 20.1875 / 12, 1e-12);
    EXPECT_EQ(LastRow(beam), 16);
    EXPECT_NEAR(Num(beam, 13, 6), 156.2766, 1e-4);
}

// A tapered rururur: the width and depth of both sections are those at the column centre.
TEST_F(DesignSections, TaperedRurururUsesTheColumnCentre) {
    RefA();
    SetSections({{"4", "8", "24", "20"}});
    Run();
    for (int r = 13; r <= 14; ++r) {
        EXPECT_NEAR(Num("Beam Shear", r, 4), 72, 1e-9) << r;
        EXPECT_NEAR(Num("Beam Shear", r, 5), 20.1875, 1e-9) << r;
    }
    // The steel follows the element widths: 4 ft at the left end, 8 ft at the right.
    EXPECT_NEAR(Num("Top Longitudinal Steel", 13, 6), 0.0009 * 48 * 24, 1e-12);
    EXPECT_NEAR(Num("Top Longitudinal Steel", 33, 6), 0.0009 * 96 * 24, 1e-12);
}

TEST_F(DesignSections, NoColumnsRemovesBothShearSheets) {
    RefA();
    ClearRows("Columns");
    Run();
    EXPECT_EQ(Sheet("Punching Shear"), 0);
    EXPECT_EQ(Sheet("Beam Shear"), 0);
}

TEST_F(DesignSections, PunchingRowsFollowTheColumnsWithLoads) {
    // Only the second column carries a point load; one 0.00005 ft off matches, 0.0002 not.
    RefA();
    SetRows("Columns", {{"18", "18", "5"}, {"18", "18", "10.00005"}, {"18", "18", "15.0002"}});
    SetRows("PointLoads", {{"P", "TRUE", "-100", "0", "10"}, {"P", "TRUE", "-10", "0", "15"}});
    Run();
    EXPECT_EQ(LastRow("Punching Shear"), 13);
    EXPECT_NEAR(Num("Punching Shear", 13, 2), 10.00005, 1e-12);
}

TEST_F(DesignSections, EmptyEngineWritesOnlyTheLegend) {
    RefA();
    SetParam("vReportWhat", "768");  // the steel sheets only
    BuildDesignSections(report, nullptr);
    EXPECT_EQ(LastRow("Top Longitudinal Steel"), 21);
    EXPECT_EQ(Text("Top Longitudinal Steel", 17, 3), "STATUS");
    EXPECT_TRUE(Val("Top Longitudinal Steel", 13, 2).IsBlank());
}

// ---- The procedures, by table ----------------------------------------------------------------

TEST(PunchingGeometry, PerimeterAndArea) {
    struct Case {
        double xc, c2, c1, Bf, bo, Ap;
        const char* what;
    };
    const double d = 20.1875 / 12;
    const Case cases[] = {
        {5, 1.5, 1.5, 6, 12.729167, 10.12698, "inside"},
        {0.75, 1.5, 1.5, 6, 7.864583, 7.450209, "face on the left end"},
        {5, 1.5, 1.5, 3, 6, 9.546875, "c2 + d wider than the rururur"},
        {0.5, 1.5, 1.5, 6, 0, 0, "footprint off the left end"},
        {19.5, 1.5, 1.5, 6, 0, 0, "footprint off the right end"},
        {5, 7, 1.5, 6, 0, 0, "column wider than the rururur"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PunchingPerimeter(c.xc, c.c2, c.c1, d, 20, c.Bf), c.bo, 1e-6) << c.what;
        EXPECT_NEAR(PunchingArea(c.xc, c.c2, c.c1, d, 20, c.Bf), c.Ap, 1e-5) << c.what;
    }
    EXPECT_NEAR(PunchingPerimeter(5, 1.5, 1.5, d, 20, 6) * 12, 152.75, 1e-9);
    EXPECT_NEAR(PunchingPerimeter(0.75, 1.5, 1.5, d, 20, 6) * 12, 94.375, 1e-9);
}

TEST(PunchingGeometry, SoilPressureBetweenNodes) {
    const std::vector<double> x = {0, 2, 4}, p = {1, 2, 3};
    EXPECT_EQ(SoilPressureAt(1, p, x), 1.5);
    EXPECT_EQ(SoilPressureAt(2, p, x), 2.0);
    EXPECT_EQ(SoilPressureAt(4, p, x), 3.0);
    EXPECT_EQ(SoilPressureAt(5, p, x), 0);
    EXPECT_EQ(SoilPressureAt(-1, p, x), 0);
}

TEST(PunchingLoads, RowsAndGoverningCombination) {
    DesignBasis b;
    b.pointLoads = {{10, -300, 250, 0}, {15, 200, -200, 0}, {20, 0, 0, 0}, {25, 0, 5, 9}};
    b.activeCombination = {false, true, true};
    int row = -1;
    EXPECT_TRUE(FindPointLoadRow(b, 10.00005, row));
    EXPECT_EQ(row, 1);
    row = -1;
    EXPECT_FALSE(FindPointLoadRow(b, 10.0002, row));
    EXPECT_EQ(row, -1);
    struct Case {
        int row;
        double max;
        int combination;
    };
    const Case cases[] = {{1, 300, 1}, {2, 200, 1}, {3, 0, 0}, {4, 9, 3}};
    for (const Case& c : cases) {
        int combination = -1;
        EXPECT_EQ(MaxAbsInRow(b, c.row, combination), c.max) << c.row;
        EXPECT_EQ(combination, c.combination) << c.row;
    }
    // Combination 1 inactive, the maximum in column 3: analysis 2.
    EXPECT_EQ(b.AnalysisOfColumn(3), 2);
    EXPECT_EQ(b.AnalysisOfColumn(2), 1);
}

TEST(BeamShearEnvelope, DesignShearAlongTheElements) {
    const std::vector<double> ends = {0, 2, 2, 4};
    const std::vector<double> pos = {10, 20, 5, 8}, neg = {-4, -30, -6, -2};
    struct Case {
        double x, vu;
    };
    const Case cases[] = {{1, 17}, {2, 30}, {3, 6.5}, {5, 0}, {0, 10}, {4, 8}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MaxShearAtSections(c.x, ends, pos, neg), c.vu) << c.x;
    // +120 in one combination and -150 in another at the same end: 150.
    EXPECT_EQ(MaxShearAtSections(0, {0, 1}, {120, 0}, {-150, 0}), 150);
}

}  // namespace
