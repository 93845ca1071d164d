// The self weight switched off through its form reaches the analysis: on the template, with
// the load offsets at 0, the vertical reactions of DLLL and DLLLWLD balance the point loads
// and the pressure alone.
//   DLLL:    1.6 (3.68 + 4.76) + 1.2 (7.74 + 8.61) + 0.77 x 7 x 14 = 108.584 kip
//   DLLLWLD: 1.0 (3.68 + 4.76) + 1.2 (7.74 + 8.61) + 1.6 (19.5 - 18.24) + 75.46 = 105.536 kip
#include <gtest/gtest.h>

#include <cmath>

#include "input/loads/SelfweightForm.h"
#include "support/AnalysisChain.h"
#include "support/ScriptedPlatform.h"
#include "support/TextTables.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::test;

namespace {

double NoOffset() { return 0; }

double VerticalReactions(const feEngine& e, int analysis) {
    double sum = 0;
    for (double r : TableColumn(e.Reactions(analysis), 3)) sum += r;
    return sum;
}

}  // namespace

TEST(SelfweightAnalysis, ReactionsLeaveTheSelfWeightOut) {
    ScopedPlatform platform;
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    SetLoadOffsetSource(&NoOffset);

    SelfweightForm::State s = SelfweightForm::Load(RurururDataBook());
    s.choice = SelfweightForm::Choice::Ignore;
    SelfweightForm::Store(RurururDataBook(), s);

    feEngine e;
    const ChainRun run = RunAnalysisChain(e, false);
    SetLoadOffsetSource(nullptr);
    ASSERT_EQ(run.end, ChainEnd::Solved);
    ASSERT_EQ(e.GetNumOfAnalysis(), 2);
    EXPECT_NEAR(VerticalReactions(e, 1), 108.584, 1e-9 * 108.584);
    EXPECT_NEAR(VerticalReactions(e, 2), 105.536, 1e-9 * 105.536);
}
