#pragma once
// Load assembly: the loads of the project workbook turned into the load tables of the
// analysis model (ElementDataBook), per load case and per load combination, and the questions
// the analysis, the report and the diagrams ask about cases and combinations.
//
// Tables (n nodes, E = n - 1 elements; load case k owns columns 3k-2..3k, combination i owns
// columns 3i-2..3i, each Fx, Fy, Mz):
//   "Sheet3" nodal loads per case (rows 1..n),
//   "Sheet4" element fixed-end actions per case (row 2e-1 start, 2e end of element e),
//   "Sheet5", "Sheet6" the same per combination (factored sums),
//   "Sheet7" point loads by position: A x, column k+1 the sum of the forces of case k there,
//   "Sheet8" the same positions, column i+1 the factored sums of combination i.
// Runs after the model tables exist (BuildNodeCoordinates, BuildElementTable).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fundara {

// Point loads by position within this distance of each other share one row of "Sheet7" (the
// tolerance the punching-shear check looks them up with).
inline constexpr double kPointLoadPositionTolerance = 0.0001;

// Zeroes sheets 3 to 6, empties 7 and 8, takes the two load offsets and builds every load
// case that is active and included in an active combination: self weight (the case named
// "Selfweight"), point, uniform, trapezoidal and pressure loads. The cases, combinations, loads
// and flags are read as workbook/StoredInput.h reads them: load case k is the k-th record of
// "LoadCases", a load belongs to the case its name names (SameCaseName). A load that finds no
// element shows "You have a Point Load out of bounds." or "You have a Uniform Load out of bounds."
// (one message per load), sets LoadOutOfBounds and the other loads are still built. A flag
// that reads as no logical value or a trapezoidal load of no length throws FundaraError.
void BuildLoadCases();

// Adds the cases into the combinations: for every active combination and every active case
// it includes, the case's blocks times its factor (1 when factored is false).
void BuildCombinations(bool factored);

// Some active combination includes an active load case. Uses the counts BuildLoadCases
// stored; call it after BuildLoadCases.
bool HasActiveCombination();

// The loads of a load sheet (its records, workbook/StoredInput.h) whose flag reads true.
// Leaves that sheet current.
std::int32_t CountActiveRows(std::string_view sheetName);

// The combinations (numbered as CombinationTable numbers them, as the load tables do) whose
// active flag reads true, in column order: the k-th is analysis k.
std::vector<int> ActiveCombinationColumns();
// Their number: the offset between the factored and the unfactored analysis indexes of the
// engine.
std::int32_t CountActiveCombinations();
// Their names, in column order: name k is analysis k.
std::vector<std::string> ActiveCombinationNames();

// The number of combinations (the columns of CombinationTable).
std::int32_t CountCombinations();

// A load found no element in the last BuildLoadCases; the analysis must stop.
bool LoadOutOfBounds();

// The offsets of the last BuildLoadCases: every distributed load starts LoadStartOffset()
// later and ends LoadEndOffset() earlier than stored. Both are 0 unless a source is set: the
// same project gives the same tables on every build, and the equivalent nodal loads of each
// load sum to its resultant, a load end on a node included. A distributed load's end beyond
// the rururur's end by no more than rounding is taken on it.
double LoadStartOffset();
double LoadEndOffset();

// Where the offsets come from: 0 unless a source is set (a test that needs loads shortened by
// fixed offsets sets one); null restores 0.
using LoadOffsetSource = double (*)();
void SetLoadOffsetSource(LoadOffsetSource source);

// The rows of "Sheet7" (distinct point-load positions) of the last BuildLoadCases.
std::int32_t PointLoadPositions();

}  // namespace fundara
