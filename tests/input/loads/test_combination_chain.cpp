// What the combination editor stores is what the analysis solves: a factor typed in the
// editor reaches the reactions of its combination.
#include <gtest/gtest.h>

#include "input/loads/LoadCombinationsForm.h"
#include "support/AnalysisChain.h"
#include "support/ScriptedPlatform.h"
#include "support/TextTables.h"
#include "workbook/ProjectLayout.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::project;

namespace {

double NoOffset() { return 0; }

}  // namespace

TEST(CombinationChain, ATypedSelfweightFactorReachesTheReactions) {
    test::ScopedPlatform platform;
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    SetLoadOffsetSource(&NoOffset);
    Book& p = RurururDataBook();
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(p);
    s.CurrentIndex = 2;  // DLLL
    LoadCombinationsForm::SetFactor(s, 1, "1.4");
    ASSERT_FALSE(LoadCombinationsForm::Validate(s));
    LoadCombinationsForm::Store(p, s);
    const int combos = p.SheetIndex(kCombinationsSheet);
    EXPECT_EQ(p.SheetCellText(combos, CombinationFactorRow(1), 2), "1.4");

    feEngine e;
    const test::ChainRun run = test::RunAnalysisChain(e, false);
    SetLoadOffsetSource(nullptr);
    ASSERT_EQ(run.end, test::ChainEnd::Solved);
    // DLLL by hand: self weight 1.4 x (2 ft x 7 ft x 0.15 kcf x 14 ft) = 41.16, point loads
    // 1.6 x (3.68 + 4.76) + 1.2 x (7.74 + 8.61) = 33.124, OVER 1 x 0.77 ksf x 7 ft x 14 ft =
    // 75.46; the vertical reactions carry 149.744 kip.
    double up = 0;
    for (double ry : test::TableColumn(e.Reactions(1), 3)) up += ry;
    EXPECT_NEAR(up, 149.744, 149.744 * 1e-9);
}
