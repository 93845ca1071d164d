#pragma once
// The analysis run's chain for the report tests, on the shared engine steps: the project
// workbook turned into an engine model, the loads built and every active combination solved,
// in the order the run uses; the unfactored pass on the same engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "support/ModelRun.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"

namespace fundara::test {

// The factored run on the project: model, loads, one analysis per active combination.
// Fails the test (and returns the engine as far as it got) when a step refuses.
inline std::shared_ptr<feEngine> SolveProject() {
    auto e = std::make_shared<feEngine>();
    InputEngineSettings(*e, RurururDataBook());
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
