#pragma once
// The diagram data: the results of every active combination copied out of the solved engine
// into the plot-data workbook (TheContainer().PlotData()), one sheet per quantity, column A
// the abscissa and column k + 1 the k-th active combination (analysis k), in the standard
// units:
//   "Displacement": one row per node (x, vertical displacement);
//   "Shear": 0 at x = 0, then the start and the far end of every element (the far-end
//            shear negated), then 0 at the last x: the shear diagram closed on the axis;
//   "Moment": the start and the far end of every element (the start-end moment negated).
#include <string>
#include <vector>

namespace fundara {

class Book;
class feEngine;

// ResetGraphData, then the three sheets; records the names of the combinations written and
// which of their analyses stopped unstable.
void BuildPlotData(Book& plot, const feEngine& engine);
void PlotDisplacements(Book& plot, const feEngine& engine);
void PlotShears(Book& plot, const feEngine& engine);
void PlotMoments(Book& plot, const feEngine& engine);

// Empties every sheet of the plot data (contents and formats) and forgets the recorded
// names and flags; the last sheet stays current.
void ResetGraphData(Book& plot);

// The names of the combinations the plot data hold, in column order (name k is column k + 1);
// empty until BuildPlotData and after ResetGraphData.
const std::vector<std::string>& PlotDataCombinations();
// Whether the analysis of column k + 1 stopped unstable (its numbers are kept but not valid),
// entry k - 1 for name k of PlotDataCombinations().
const std::vector<bool>& PlotDataUnstable();
// Records the names of data placed by hand, and which are unstable (none when not given).
void SetPlotDataCombinations(std::vector<std::string> names, std::vector<bool> unstable = {});

}  // namespace fundara
