#pragma once
// The design sheets of the report: "Top Longitudinal Steel" and "Bot Longitudinal Steel"
// (flexural steel at every node, from the moment envelope), "Punching Shear" (two-way shear
// around every column carrying a point load at its centre) and "Beam Shear" (one-way shear at
// d from the faces of every column), on the ACI rules of TheDesign().
//
// The sheets are built once per report, from the solved engine of the run, and rebuilt in
// place by Run > Redesign Steel Bars with the current design parameters. Both work on the
// same DesignBasis, captured when the report is built: a redesign reads the factored analyses
// and the point-load sums of that run even after the unfactored pass has been added to the
// engine and to the analysis workbook, and the combinations as they were switched then.
//
// An analysis that stopped unstable judges nothing: the envelopes and the governing
// combinations leave it out, and row 9 of each sheet names it as not designed. Only when every
// analysis stopped unstable is nothing judged: every status reads "Unstable" and row 9 carries
// the mark line of the result sheets.
//
// Each section writes its sheet from row 13 down after clearing what an earlier build left
// there. A section whose bit of "vReportWhat" is clear has its sheet deleted (if the report
// still holds it); a selected section whose sheet the report no longer holds is skipped.
// Nothing is trapped: a failure (FundaraError) ends the build or the redesign.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/DesignSectionsSeam.h"

namespace fundara {

class Book;
class feEngine;

// What the design sheets of a report are built from.
struct DesignBasis {
    std::shared_ptr<const feEngine> engine;
    int analyses = 0;  // the factored analyses 1..analyses of the run
    // ElementData "Sheet8" as the run left it: row i holds the position x (column 1) and,
    // in column 1 + c, the factored point-load sum of combination column c (blank 0).
    std::vector<std::vector<double>> pointLoads;
    int pointLoadCols = 0;  // the last used column of "Sheet8"
    // The active flag of each combination at the run (from 0, as the load build numbers them).
    std::vector<bool> activeCombination;
    int system = 0;  // "vSystem" of the run
    // The names of analyses 1..analyses: the active combinations at the run, in column order.
    std::vector<std::string> names;

    // The analysis of combination column c (from 1): the active columns 1..c.
    int AnalysisOfColumn(int c) const;
    // Whether one of the analyses stopped unstable.
    bool AnyUnstable() const;
    // Whether every analysis stopped unstable (none judges the design).
    bool AllUnstable() const;
    // Whether analysis a is left out of the design: it stopped unstable and another did not.
    bool LeftOut(int a) const;
    // The line under the title of a design sheet: none when no analysis stopped unstable;
    // kUnstableMark when every one did; else the analyses left out, each by its index and its
    // name ("Unstable, not designed: Load Combination No : 3 (LIFT). All springs were
    // removed.").
    std::string UnstableLine() const;
};

// Step 6 of the report build: captures the basis from engine (null: an empty engine), the
// analysis workbook and the project, keeps it as the report's, and builds the longitudinal
// steel, punching shear and beam shear sections in that order.
void BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine);

// Run > Redesign Steel Bars: the three sections again on the kept basis with the current
// design parameters. False, and nothing changed, when the report has no basis yet or the
// unit system has been switched since the run.
bool RedesignSteel(Book& report);

// The sections, each on its own (they read the project, ElementData "Sheet1" and the design
// parameters as they are now). The longitudinal steel enables Redesign when a steel section
// is selected.
void ReportFlexureDesign(Book& report, const DesignBasis& basis);
void ReportPunchingShear(Book& report, const DesignBasis& basis);
void ReportBeamShear(Book& report, const DesignBasis& basis);

// The installed form of the report builder's seam.
class AciDesignSections : public DesignSections {
public:
    void BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine) override;
    void ForgetResults() override;
};

// ---- The procedures of the sections -----------------------------------------------------

// The first row (from 1) of the basis' point loads whose x lies within 0.0001 of x.
bool FindPointLoadRow(const DesignBasis& basis, double x, int& row);
// The largest magnitude of the row's sums and its combination column (ties: the first; a row
// of zeros: 0 and column 0).
double MaxAbsInRow(const DesignBasis& basis, int row, int& combination);
// The critical perimeter d/2 outside the column faces, clipped by the rururur, and the area
// inside it; 0 when the column's footprint leaves the rururur or the column is wider. The
// perimeter is also 0 when the rectangle holds the whole rururur.
double PunchingPerimeter(double xc, double c2, double c1, double d, double Lf, double Bf);
double PunchingArea(double xc, double c2, double c1, double d, double Lf, double Bf);
// The pressure at x interpolated between the nodes around it (a node takes the interval to
// its left); 0 outside the nodes.
double SoilPressureAt(double x, const std::vector<double>& pressures,
                      const std::vector<double>& nodeX);
// The design shear at x: the larger of the positive envelope and the magnitude of the negative
// one, interpolated along the element holding x (a node takes the element to its left); 0
// outside.
double MaxShearAtSections(double x, const std::vector<double>& ends,
                          const std::vector<double>& positive, const std::vector<double>& negative);
// "Pass" or "Fail" of a punching row from the values of Vu (K) and the ratio (L): "Pass" when
// Vu is 0 (no net punching force) or |ratio| >= 1.
std::string PunchingShearStatus(double vu, double ratio);
// The status of a punching row whose critical rectangle holds the whole rururur (a short,
// thick rururur): bo is 0, no two-way shear can occur, and the row has no capacity (J) and no
// ratio (L).
inline constexpr std::string_view kPunchingOutside = "Outside rururur: does not govern";
// "Pass" or "Fail" of a beam-shear row: "Pass" only above 1.
std::string BeamShearStatus(double ratio);

}  // namespace fundara
