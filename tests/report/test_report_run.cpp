// The analysis run builds the report through the installed report builder.
#include <gtest/gtest.h>

#include <memory>

#include "ReportRunFixture.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "report/DesignSections.h"
#include "report/ReportSections.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::test;

namespace {

struct Quiet : RunProgress {
    void MarkStep(int) override {}
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
};

class ReportRunTest : public ReportTest {
protected:
    ReportRunTest() { InstallReportBuilder(); }
    ~ReportRunTest() override { setRunReport(nullptr); }
};

}  // namespace

TEST_F(ReportRunTest, TheRunFillsTheReport) {
    SetParam("vReportWhat", "851");
    Quiet progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(programState().ResultsValid);
    for (const char* sheet : {"Basic Data", "Loads", "Displacements", "Soil Pressures"})
        EXPECT_GT(report().SheetIndex(sheet), 0) << sheet;
    EXPECT_EQ(ReportEngine()->GetNumOfAnalysis(), 2);
}

TEST_F(ReportRunTest, TheUnfactoredPassReachesTheReportAndTheDiagramDataFollowTheRun) {
    SetParam("vReportWhat", "8191");
    Quiet progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_EQ(ReportEngine()->GetNumOfAnalysis(), 4);
    EXPECT_EQ(Text("Displacements", "G12"), "X-Trans*");
    EXPECT_EQ(Text("Reactions", "G29"), "Y-Force Sum =");
    EXPECT_EQ(Text("Soil Pressures", "F12"), "Y-Force*");
    // One diagram column per active combination beside the abscissa.
    plot().SetCurrentSheet(plot().SheetIndex("Shear"));
    EXPECT_EQ(plot().LastUsedCol(), 3);
    EXPECT_EQ(plot().LastUsedRow(), 2 * 14 + 2);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A combination lifted off the soil (WLD1 at +300 kip): the run succeeds, keeps its results
// and the report marks the combination's tables.
TEST_F(ReportRunTest, AnUnstableCombinationIsMarkedInTheReport) {
    project().SetSheetCellNumber(project().SheetIndex("PointLoads"), 6, 3, 300);
    SetParam("vReportWhat", "8191");
    Quiet progress;
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(programState().ResultsValid);
    EXPECT_TRUE(ReportEngine()->IsUnstable(2));
    EXPECT_EQ(Text("Displacements", "B33"), "DLLLWLD");
    EXPECT_EQ(Text("Displacements", "B34"), kUnstableMark);
    EXPECT_EQ(Text("Displacements", "B35"), kUnstableMark);
    EXPECT_EQ(Text("Displacements", "A35"), "*");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The report's writing yields between its tables; a Cancel at any of those yields ends the run
// as any Cancel does: Cancelled, no results, nothing of the half-written report or diagram
// data left, the report view closed.
TEST_F(ReportRunTest, ACancelWhileTheReportIsWrittenLeavesNoReport) {
    SetParam("vReportWhat", "8191");
    struct Counting : Quiet {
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
    Quiet quiet;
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
    struct Watching : Quiet {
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
