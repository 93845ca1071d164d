#pragma once
// The diagram data: the results of every active combination copied out of the solved engine
// into the plot-data workbook (TheContainer().PlotData()), one sheet per quantity, column A
// the abscissa and column k + 1 the k-th active combination (analysis k), in the standard
// units:
//   "Displacement": one row per node (x, vertical displacement);
//   "Shear": 0 at x = 0, then the start and the far end of every element (the far-end
//            shear negated), then 0 at the last x: the shear diagram closed on the axis;
//   "Moment": the start and the far end of every element (the start-end moment negated).
namespace fundara {

class Book;
class feEngine;

// ResetGraphData, then the three sheets.
void BuildPlotData(Book& plot, const feEngine& engine);
void PlotDisplacements(Book& plot, const feEngine& engine);
void PlotShears(Book& plot, const feEngine& engine);
void PlotMoments(Book& plot, const feEngine& engine);

// Empties every sheet of the plot data (contents and formats); the last sheet stays current.
void ResetGraphData(Book& plot);

}  // namespace fundara
