#pragma once
// The model chain of the analysis run for tests: the project workbook turned into an engine
// model, the loads built and every active combination solved, in the order the run uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"

namespace fundara::test {

// Material, member type and spring switches of the project.
inline void InputEngineSettings(feEngine& e) {
    Book& p = RurururDataBook();
    e.StartEngine();
    e.ModulusOfElasticity(ToStdValue(p, "vEs", GetCellSingle(p, "vEs")));
    e.MemberType("BEAM");
    const std::int32_t flags = GetCellInt(p, "vSpringFlags");
    e.GenerateSprings(IsBitSet(flags, 1));
    e.AllowTension(IsBitSet(flags, 2));
}

// The model tables after the nodes, in the order of the analysis run.
inline void InputElementsAndSupports(feEngine& e) {
    e.Elements(BuildElementTable());
    e.Areas(GetElementAreas());
    e.Inertias(GetElementInertias());
    e.Restraints(BuildRestraints());
    e.Springs(BuildSprings());
    e.pjArea(BuildNodeContactAreas());
}

inline void PrepareSolution(feEngine& e) {
    e.RelabelNodes();
    e.CalcBandWidth();
    e.CalcGeometryProp();
    e.CalcAllELStiff();
}

// One solve per active combination of the last BuildCombinations, as the analysis run does it.
inline void SolveCombinations(feEngine& e, bool factored) {
    Book& m = ElementDataBook();
    Book& project = RurururDataBook();
    const int n = CountRows(m, "Sheet2", 1);
    const int M = CountCols(project, "Combinations", 1);
    const int combos = project.SheetIndex("Combinations");
    for (int i = 1; i <= M; ++i) {
        if (project.SheetCellText(combos, 2, i) != "TRUE") continue;
        const int c = 3 * i - 2;
        e.NodalForces(GetRangeText(m, "Sheet5", RangeRef(m, 1, c, n, c + 2)));
        e.ElementEqForces(GetRangeText(m, "Sheet6", RangeRef(m, 1, c, 2 * (n - 1), c + 2)));
        e.CalcStiffMatrix();
        e.SolveEquations();
        e.WriteDisplacements(factored);
        e.WriteElementForces();
        e.WriteReactions(factored);
        e.WritePressures(factored);
    }
}

// The factored run on the project: model, loads, one analysis per active combination.
// Fails the test (and returns the engine as far as it got) when a step refuses.
inline std::shared_ptr<feEngine> SolveProject() {
    auto e = std::make_shared<feEngine>();
    InputEngineSettings(*e);
    CheckLocations();
    e->Nodes(BuildNodeCoordinates());
    InputElementsAndSupports(*e);
    BuildLoadCases();
    EXPECT_FALSE(LoadOutOfBounds());
    EXPECT_TRUE(HasActiveCombination());
    BuildCombinations(true);
    PrepareSolution(*e);
    SolveCombinations(*e, true);
    EXPECT_FALSE(e->Error());
    return e;
}

// The unfactored pass on the same engine: analyses nActive + 1 to 2 nActive.
inline void SolveUnfactoredPass(feEngine& e) {
    BuildLoadCases();
    BuildCombinations(false);
    SolveCombinations(e, false);
    EXPECT_FALSE(e.Error());
}

}  // namespace fundara::test
