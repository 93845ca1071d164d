// The loads of the combinations go to the engine as numbers where their blocks hold number
// constants: every table the engine returns must be exactly what the same loads given as
// text tables give, with springs released in tension, in SI units, and where a block holds
// something else (a text, a blank) and goes over as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixture.h"
#include "support/AnalysisChain.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Every result query of every analysis, and the node translation.
std::vector<std::string> Results(const feEngine& e) {
    std::vector<std::string> out{e.GetX(), e.GetX2(), std::to_string(e.GetNumOfAnalysis())};
    for (std::int32_t i = 1; i <= e.GetNumOfAnalysis(); ++i) {
        for (std::string t :
             {e.Displacements(i), e.MemberForces(i), e.Reactions(i), e.Pressures(i),
              e.GetSummary(i), e.GetYDisp(i), e.GetFY(i), e.GetMZ(i), e.GetMz2(i), e.GetVx(i)})
            out.push_back(std::move(t));
        out.push_back(NumToText(e.GetStabilityRatio(i)));
    }
    return out;
}

class CombinationLoadsTest : public ModelTest {
protected:
    // The run's factored pass with the loads as the run hands them over, and the same pass
    // on a second engine fed the text tables of the same blocks.
    void ExpectSameAsTexts(const char* label) {
        SCOPED_TRACE(label);
        feEngine numbers;
        const ChainRun run = RunAnalysisChain(numbers, false);
        ASSERT_EQ(run.end, ChainEnd::Solved);
        feEngine texts;
        RunModelInputs(texts, run);
        for (std::size_t k = 7; k + 1 < run.engineInputs.size(); k += 2) {
            texts.NodalForces(run.engineInputs[k]);
            texts.ElementEqForces(run.engineInputs[k + 1]);
            texts.CalcStiffMatrix();
            texts.SolveEquations();
            texts.WriteDisplacements(true);
            texts.WriteElementForces();
            texts.WriteReactions(true);
            texts.WritePressures(true);
        }
        ASSERT_EQ(numbers.Error(), texts.Error());
        ASSERT_GT(numbers.GetNumOfAnalysis(), 0);
        EXPECT_EQ(Results(numbers), Results(texts));
    }
};

TEST_F(CombinationLoadsTest, NumbersGiveExactlyTheTablesOfTheirTexts) {
    struct Case {
        const char* name;
        int nodes, cases, combinations;
        bool si, uplift, everyOtherInactive;
    };
    for (const Case& c : {Case{"tapered, released springs", 61, 6, 5, false, true, true},
                          Case{"SI units", 41, 4, 3, true, true, false},
                          Case{"more combinations than a window", 30, 3, 70, false, false, true}}) {
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        ModelSpec s;
        s.nodes = c.nodes;
        s.cases = c.cases;
        s.combinations = c.combinations;
        s.upliftLoads = c.uplift;
        s.everyOtherCombinationInactive = c.everyOtherInactive;
        WriteGeneratedModel(s);
        if (c.si) {
            ConvertSystemUnits(RurururDataBook(), 1);
            SetCellInt(RurururDataBook(), "vSystem", 1);
        }
        ExpectSameAsTexts(c.name);
    }
}

// A block that is not all number constants goes over as its text table, which the engine
// reads its own way (a word reads as 0; a blank cell shifts the fields after it).
TEST_F(CombinationLoadsTest, OtherBlocksGoOverAsText) {
    ModelSpec s;
    s.nodes = 21;
    s.cases = 3;
    s.combinations = 3;
    WriteGeneratedModel(s);
    feEngine prepared;
    const ChainRun run = RunAnalysisChain(prepared, false);
    ASSERT_EQ(run.end, ChainEnd::Solved);
    Book& m = model();
    const int nodal = m.SheetIndex(kCombNodalSheet), ends = m.SheetIndex(kCombEndSheet);
    m.SetSheetCellText(nodal, 4, LoadColumn(1) + 1, "many");
    m.SetSheetCellEntry(ends, 6, LoadColumn(2), "");
    m.SetSheetCellEntry(ends, 7, LoadColumn(3) + 2, "=2*3");

    const int n = CountRows(m, kNodeSheet, kNode);
    auto solve = [&](feEngine& e, bool asNumbers) {
        RunModelInputs(e, run);
        CombinationLoads loads(m, n, 3);
        for (int i = 1; i <= 3; ++i) {
            if (asNumbers) {
                loads.Input(e, i);
            } else {
                const int c = LoadColumn(i);
                e.NodalForces(GetRangeText(m, kCombNodalSheet, RangeRef(m, 1, c, n, c + 2)));
                e.ElementEqForces(
                    GetRangeText(m, kCombEndSheet, RangeRef(m, 1, c, EndRow(n - 1), c + 2)));
            }
            e.CalcStiffMatrix();
            e.SolveEquations();
            e.WriteDisplacements(true);
            e.WriteElementForces();
            e.WriteReactions(true);
            e.WritePressures(true);
        }
    };
    feEngine a, b;
    solve(a, true);
    solve(b, false);
    EXPECT_EQ(Results(a), Results(b));

    // A combination asked for twice gets its loads twice.
    m.SetSheetCellNumber(nodal, 4, LoadColumn(1) + 1, -1.25);
    feEngine twice, once;
    RunModelInputs(twice, run);
    RunModelInputs(once, run);
    CombinationLoads loads(m, n, 3);
    for (int k = 0; k < 2; ++k) {
        loads.Input(twice, 1);
        twice.CalcStiffMatrix();
        twice.SolveEquations();
        twice.WriteDisplacements(true);
    }
    CombinationLoads fresh(m, n, 3);
    fresh.Input(once, 1);
    once.CalcStiffMatrix();
    once.SolveEquations();
    once.WriteDisplacements(true);
    ASSERT_EQ(twice.GetNumOfAnalysis(), 2);
    EXPECT_EQ(twice.Displacements(2), once.Displacements(1));
    EXPECT_EQ(twice.Displacements(1), once.Displacements(1));
}

}  // namespace
