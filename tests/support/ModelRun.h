#pragma once
// The engine steps of an analysis run on the program's books, in the run's order, for tests
// that need a solved model: the model tables after the nodes, the preparation, and one solve
// per active combination.
#include <cstdint>
#include <string>

#include "analysis/AnalysisRun.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"

namespace fundara::test {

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

// One solve per active combination of the loads built last (factored: tables with labels).
inline void SolveCombinations(feEngine& e, bool factored) {
    Book& m = ElementDataBook();
    const int n = CountRows(m, "Sheet2", 1);
    for (int i : ActiveCombinationColumns()) {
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

}  // namespace fundara::test
