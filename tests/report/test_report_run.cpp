// The analysis run builds the report through the installed report builder.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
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
