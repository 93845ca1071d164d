// The analysis run builds the report through the installed report builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportRunFixture.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "analysis/TemplateLoads.h"
#include "report/DesignSections.h"
#include "report/ReportSections.h"
#include "support/BookContent.h"
#include "support/MenuRun.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class ReportRunTest : public ReportTest {
protected:
    ReportRunTest() { InstallReportBuilder(); }
    ~ReportRunTest() override { setRunReport(nullptr); }
};

}  // namespace

TEST_F(ReportRunTest, TheRunFillsTheReport) {
    SetParam("vReportWhat", "851");
    QuietProgress progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(programState().ResultsValid);
    for (const char* sheet : {"Basic Data", "Loads", "Displacements", "Soil Pressures"})
        EXPECT_GT(report().SheetIndex(sheet), 0) << sheet;
    EXPECT_EQ(ReportEngine()->GetNumOfAnalysis(), 2);
}

TEST_F(ReportRunTest, TheUnfactoredPassReachesTheReportAndTheDiagramDataFollowTheRun) {
    SetParam("vReportWhat", "8191");
    QuietProgress progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_EQ(ReportEngine()->GetNumOfAnalysis(), 4);
    EXPECT_EQ(Text("Displacements", "G12"), "X-Trans*");
    EXPECT_EQ(Text("Reactions", "G31"), "Y-Force Sum =");
    EXPECT_EQ(Text("Soil Pressures", "F12"), "Y-Force*");
    // One diagram column per active combination beside the abscissa.
    plot().SetCurrentSheet(plot().SheetIndex("Shear"));
    EXPECT_EQ(plot().LastUsedCol(), 3);
    EXPECT_EQ(plot().LastUsedRow(), 2 * 16 + 2);  // 16 elements
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A combination lifted off the soil (WLD1 at +300 kip): the run succeeds, keeps its results
// and the report marks the combination's tables.
TEST_F(ReportRunTest, AnUnstableCombinationIsMarkedInTheReport) {
    project().SetSheetCellNumber(project().SheetIndex("PointLoads"), 6, 3, 300);
    SetParam("vReportWhat", "8191");
    QuietProgress progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(programState().ResultsValid);
    EXPECT_TRUE(ReportEngine()->IsUnstable(2));
    EXPECT_EQ(Text("Displacements", "B35"), "DLLLWLD");
    EXPECT_EQ(Text("Displacements", "B36"), kUnstableMark);
    EXPECT_EQ(Text("Displacements", "B37"), kUnstableMark);
    EXPECT_EQ(Text("Displacements", "A37"), "*");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The report's writing yields between its tables; a Cancel at any of those yields ends the run
// as any Cancel does: Cancelled, no results, nothing of the half-written report or diagram
// data left, the report view closed.
TEST_F(ReportRunTest, ACancelWhileTheReportIsWrittenLeavesNoReport) {
    SetParam("vReportWhat", "8191");
    struct Counting : QuietProgress {
        int yields = 0, cancelAt = 0;
        void Yield() override { ++yields; }
        bool CancelRequested() override { return cancelAt > 0 && yields >= cancelAt; }
    } counting;
    ASSERT_EQ(RunAnalysis(counting), RunOutcome::Succeeded);
    const int yields = counting.yields;
    ASSERT_GE(yields, 10);  // between sections and tables, of both passes
    auto owned = std::make_unique<RecordingMainWindow>();
    RecordingMainWindow& window = *owned;
    setMainWindow(std::move(owned));
    for (int at : {1, yields / 2, yields}) {
        SCOPED_TRACE(at);
        Counting cancelling;
        cancelling.cancelAt = at;
        window.ToggleReportView(true);
        window.sheetList = {"Basic Data"};
        EXPECT_EQ(RunAnalysis(cancelling), RunOutcome::Cancelled);
        EXPECT_FALSE(programState().ResultsValid);
        EXPECT_EQ(report().SheetCount(), 1);
        EXPECT_EQ(report().LastUsedRow(), 0);
        for (int s = 1; s <= plot().SheetCount(); ++s) {
            plot().SetCurrentSheet(s);
            EXPECT_EQ(plot().LastUsedRow(), 0);
        }
        EXPECT_TRUE(window.sheetList.empty());
        EXPECT_FALSE(window.reportShown);
        EXPECT_TRUE(platform.prompter.shown.empty());
    }
}

// A run that goes on to solve lets the last run's engine go (the report and the design hold
// it) before it solves; a run that stops before (no active combination) keeps it, so the
// report still shown can still be redesigned.
TEST_F(ReportRunTest, ASolvingRunLetsTheLastRunsEngineGoFirst) {
    setDesignSections(std::make_unique<AciDesignSections>());
    SetParam("vReportWhat", "851");
    QuietProgress quiet;
    ASSERT_EQ(RunAnalysis(quiet), RunOutcome::Succeeded);
    const std::weak_ptr<feEngine> last = ReportEngine();

    Book& p = project();
    const int sheet = p.SheetIndex(project::kCombinationsSheet);
    const int count = CountCols(p, project::kCombinationsSheet, project::kCombinationNameRow);
    ASSERT_GT(count, 0);
    std::vector<std::string> active;
    for (int c = 1; c <= count; ++c) {
        active.push_back(p.SheetValue(sheet, project::kCombinationActiveRow, c).ToText());
        p.SetSheetCellEntry(sheet, project::kCombinationActiveRow, c, "FALSE");
    }
    EXPECT_EQ(RunAnalysis(quiet), RunOutcome::NoActiveCombination);
    EXPECT_FALSE(last.expired());
    EXPECT_TRUE(RedesignSteel(report()));

    for (int c = 1; c <= count; ++c)
        p.SetSheetCellEntry(sheet, project::kCombinationActiveRow, c, active[c - 1]);
    struct Watching : QuietProgress {
        const std::weak_ptr<feEngine>* last = nullptr;
        int goneAtBandwidth = -1;
        void MarkStep(int step) override {
            if (step == kStepCalculatingBandwidth) goneAtBandwidth = last->expired() ? 1 : 0;
        }
    } watching;
    watching.last = &last;
    ASSERT_EQ(RunAnalysis(watching), RunOutcome::Succeeded);
    EXPECT_EQ(watching.goneAtBandwidth, 1);
}

// The same project gives the same report on every run, and each analysis' reactions balance
// its loads: a uniform load of LL4 over the whole footing beside the pressure of OVER, both
// built where they are stored, their ends on the footing's end nodes.
TEST_F(ReportRunTest, TheSameProjectGivesTheSameReportOnEveryRun) {
    SetLoadOffsetSource(nullptr);  // the load build's own offsets
    SetRows("UniformLoads", {{"LL4", "TRUE", "-1.5", "0", "14"}});
    SetParam("vReportWhat", "8191");
    setDesignSections(std::make_unique<AciDesignSections>());
    QuietProgress progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    const nlohmann::json first = BookContent(report());
    const std::shared_ptr<feEngine> e = ReportEngine();
    ASSERT_EQ(e->GetNumOfAnalysis(), 4);
    int analysis = 0;
    for (const bool factored : {true, false})
        for (const Factors& f : {kDlll, kDlllwld}) {
            const Factors factors = factored ? f : Unfactored(f);
            Total loads = TemplateLoads(factors, 0, 0);
            loads.force += factors.at("LL4") * -1.5 * 14;
            loads.moment += factors.at("LL4") * -1.5 * 14 * 7;
            ExpectBalance(*e, ++analysis, loads, factored);
        }

    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(BookContent(report()) == first) << "the second run's report differs";
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Wholly blank rows inside the input sheets are passed over by the report as by the analysis:
// the punching-shear check of the column past a blank row, the column and the point loads past
// one in the input echo, the combinations past a blank column.
TEST_F(ReportRunTest, BlankRowsAndColumnsInsideTheInputArePassedOver) {
    Book& p = project();
    SelectSheet(p, "Columns");
    InsertRows(p, 2);
    SelectSheet(p, "PointLoads");
    InsertRows(p, 5);
    SelectSheet(p, "Combinations");
    p.InsertRange(1, 1, p.RowLimit(), 1, ShiftKind::Horizontal);
    SetParam("vReportWhat", "1875");  // 851 and the punching shear
    setDesignSections(std::make_unique<AciDesignSections>());
    QuietProgress progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_EQ(ReportEngine()->GetNumOfAnalysis(), 2);

    EXPECT_EQ(Number("Punching Shear", "B13"), 4.25);
    EXPECT_EQ(Number("Punching Shear", "B14"), 9.75);

    EXPECT_EQ(Number("Basic Data", "E40"), 4.25);
    EXPECT_EQ(Number("Basic Data", "E41"), 9.75);

    const char* cases[] = {"LL4", "LL1", "DL4", "DL1", "WLD4", "WLD1", "WLU4", "WLU1"};
    const double x[] = {4.25, 9.75, 4.25, 9.75, 4.25, 9.75, 4.25, 9.75};
    Book& r = report();
    r.SetCurrentSheet(Sheet("Loads"));
    const int t = FindRow(r, "Point Loads", 2);
    ASSERT_GT(t, 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.CellText(t + 4 + i, 3), cases[i]) << i;
        EXPECT_EQ(r.CellNumber(t + 4 + i, 6), x[i]) << i;
    }
    EXPECT_EQ(r.CellText(t + 12, 3), "");
    const int c = FindRow(r, "Load Combinations", 2);
    ASSERT_GT(c, 0);
    EXPECT_EQ(r.CellText(c + 2, 3),
              "1 ) DLLL = 1.00*Selfweight+1.60*LL4+1.60*LL1+1.20*DL4+1.20*DL1+1.00*OVER");
}

// A 3 ft strip 3 ft wide and 36 in thick, one 12 in column at its middle carrying 100 kip
// (factor 1.5): d = 36 - 3 - 0.875 / 2 - 0.375 = 32.1875 in, so the rectangle d/2 outside the
// column faces, 1 + 2.68 ft square, holds the whole strip. No section lies on the rururur:
// the punching row says two-way shear does not govern, and the whole report is built, at the
// run and at Redesign.
TEST_F(ReportRunTest, APunchingSectionHoldingTheWholeRurururDoesNotGovern) {
    BareModel({{"3", "3", "36", "3"}}, 1);
    SetRows("Columns", {{"12", "12", "1.5"}});
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"P", "TRUE"}});
    SetRows("PointLoads", {{"P", "TRUE", "-100", "0", "1.5"}});
    SetRows("Combinations",
            {{"C1"}, {"TRUE"}, {"Selfweight"}, {"FALSE"}, {"1"}, {"P"}, {"TRUE"}, {"1.5"}});
    SetParam("vSpringFlags", "1");
    SetParam("vReportWhat", "8191");  // every section and the unfactored pass
    setDesignSections(std::make_unique<AciDesignSections>());
    QuietProgress progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(platform.prompter.shown.empty());
    std::vector<std::string> all;
    for (int k = 1; k <= kReportSectionCount; ++k) all.emplace_back(ReportSheetName(k));
    EXPECT_EQ(SheetNames(), all);

    const char* punch = "Punching Shear";
    for (const bool redesign : {false, true}) {
        SCOPED_TRACE(redesign ? "redesign" : "run");
        if (redesign) ASSERT_TRUE(RedesignSteel(report()));
        EXPECT_EQ(Number(punch, "B13"), 1.5);
        EXPECT_EQ(Number(punch, "D13"), 0);                 // bo
        EXPECT_NEAR(Number(punch, "E13"), 32.1875, 1e-12);  // d
        EXPECT_EQ(Number(punch, "F13"), 9);                 // the whole 3 x 3 ft
        EXPECT_EQ(Number(punch, "I13"), 150);               // 1.5 x 100
        // A block this stiff settles evenly: one pressure under every node, 150 kip over the
        // contact areas, the end nodes' doubled: 3 x (1 + 0.75 + 0.5 + 0.75 + 1) = 12 ft², so
        // 12.5 kip/ft²; Psoil = 9 x 12.5 = 112.5 kip and Vu = 150 - 112.5 = 37.5 kip.
        EXPECT_NEAR(Number(punch, "G13"), 12.5, 1e-3 * 12.5);
        EXPECT_NEAR(Number(punch, "H13"), 112.5, 1e-3 * 112.5);
        EXPECT_NEAR(Number(punch, "K13"), 37.5, 1e-3 * 112.5);
        EXPECT_TRUE(At(punch, "J13").IsBlank());  // no capacity
        EXPECT_TRUE(At(punch, "L13").IsBlank());  // no ratio
        EXPECT_EQ(Text(punch, "M13"), kPunchingOutside);
        EXPECT_TRUE(At(punch, "B14").IsBlank());
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

namespace {

// The template with WLD1 at +300 kip: DLLLWLD lifts the strip off the soil, factored
// (analysis 2) and unfactored (analysis 4); DLLL stays on it.
class UnstableReportRunTest : public ReportRunTest {
protected:
    UnstableReportRunTest() {
        setDesignSections(std::make_unique<AciDesignSections>());
        project().SetSheetCellNumber(project().SheetIndex("PointLoads"), 6, 3, 300);
    }

    // The marks of a sheet: those of factored tables and the starred ones of unfactored columns.
    struct Marks {
        int factored = 0, starred = 0;
        bool operator==(const Marks&) const = default;
    };
    Marks MarksOf(const char* sheet) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        Marks m;
        for (int i = 1; i <= r.LastUsedRow(); ++i)
            if (r.CellText(i, 2) == kUnstableMark)
                ++(r.CellText(i, 1) == "*" ? m.starred : m.factored);
        return m;
    }
};

const char kLeftOutDlllwld[] =
    "Unstable, not designed: Load Combination No : 2 (DLLLWLD). All springs were removed.";

}  // namespace

// Any choice of sections, with or without the unfactored pass: the run succeeds with the sheets
// chosen, in template order, each result table of DLLLWLD marked (its unfactored columns with a
// starred mark of their own) and the design sheets naming it as left out.
TEST_F(UnstableReportRunTest, AnUnstableUnfactoredAnalysisIsReportedWhateverTheSections) {
    for (const int what : {851, 4096, 4097, 4112, 4113, 4114, 4116, 4120, 4128, 4160, 4224, 4240,
                           4944, 5120, 8175, 8191}) {
        SCOPED_TRACE(what);
        SetParam("vReportWhat", std::to_string(what));
        QuietProgress progress;
        ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
        EXPECT_TRUE(programState().ResultsValid);
        EXPECT_TRUE(platform.prompter.shown.empty());
        const bool unfactored = (what & 4096) != 0;
        ASSERT_EQ(ReportEngine()->GetNumOfAnalysis(), unfactored ? 4 : 2);
        EXPECT_TRUE(ReportEngine()->IsUnstable(2));
        if (unfactored) EXPECT_TRUE(ReportEngine()->IsUnstable(4));

        std::vector<std::string> chosen;
        for (int k = 1; k <= kReportSectionCount; ++k)
            if (what & (1 << (k - 1))) chosen.emplace_back(ReportSheetName(k));
        if (!chosen.empty()) EXPECT_EQ(SheetNames(), chosen);  // else the sheet a book keeps
        for (int k = 5; k <= 8; ++k) {
            if (!(what & (1 << (k - 1)))) continue;
            const std::string sheet(ReportSheetName(k));
            EXPECT_EQ(MarksOf(sheet.c_str()), (Marks{1, unfactored && k < 8 ? 1 : 0})) << sheet;
        }
        for (int k = 9; k <= 12; ++k) {
            if (!(what & (1 << (k - 1)))) continue;
            const std::string sheet(ReportSheetName(k));
            EXPECT_EQ(Text(sheet.c_str(), "B9"), kLeftOutDlllwld) << sheet;
        }
        // The heading blocks of the sheets kept keep their names.
        if (what & 16) EXPECT_EQ(report().NameReference("SubTitles"), "Displacements!$B$11:$F$13");
        if (what & 64)
            EXPECT_EQ(report().NameReference("PSubTitles"), "'Soil Pressures'!$B$11:$E$13");
    }
}

// A report whose "Soil Pressures" sheet is full to its last row cannot take the row of the
// unfactored mark: the run shows the model message once, keeps the factored report as a run
// without the unfactored pass writes it (the unfactored columns of the sheets before rolled
// back) and counts as a success.
TEST_F(UnstableReportRunTest, AnUnfactoredPassThatCannotBeReportedKeepsTheFactoredReport) {
    class FullSheet : public RunReport {
    public:
        void GenerateReport(std::shared_ptr<feEngine> engine) override {
            fundara::GenerateReport(std::move(engine));
            Book& r = ReportBook();
            r.SetCurrentSheet(r.SheetIndex("Soil Pressures"));
            r.SetRowLimit(r.LastUsedRow());
        }
        void UpdateReport(std::shared_ptr<feEngine> engine) override {
            fundara::UpdateReport(std::move(engine));
        }
    };
    setRunReport(std::make_unique<FullSheet>());
    QuietProgress progress;
    SetParam("vReportWhat", "4095");
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    const nlohmann::json factored = BookContent(report());

    SetParam("vReportWhat", "8191");
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(programState().ResultsValid);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "An error occur during modeling. Check model.");
    EXPECT_EQ(ReportEngine()->GetNumOfAnalysis(), 4);
    EXPECT_EQ(MarksOf("Displacements"), (Marks{1, 0}));
    EXPECT_EQ(Text("Displacements", "G12"), "");
    EXPECT_TRUE(BookContent(report()) == factored);  // the whole book, not printed
}
