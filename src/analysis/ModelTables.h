#pragma once
// The element and node tables of the analysis model, built in the analysis workbook
// (ElementDataBook) from the node table of BuildNodeCoordinates and handed to the engine as
// text tables. They stay in the workbook for the load assembly, the report and the design.
//
// ElementData "Sheet1", one row per element e (from node e to node e + 1):
//   A e, B start node, C end node, D X1, E X2, F XAvg, G Length, H Wid1, I Wid2, J WidAvg,
//   K Thk (thickness less the cover), L..S formulas (areas, inertias, half contact areas),
//   T Ks1, U Ks2 (half springs, the outer halves of the end elements doubled), V WT_1, W WT_2
//   (self weight per length at both ends, full thickness).
// ElementData "Sheet2", one row per node i:
//   A i, B x, C 0, D..F restraints (FALSE free, a number prescribed), G KX 0, H KY the soil
//   spring, I KZ 0, J the tributary contact area.
// Values are in the standard units of the current system.
//
// Calling order: BuildNodeCoordinates, BuildElementTable, GetElementAreas,
// GetElementInertias, BuildRestraints, BuildSprings, BuildNodeContactAreas. Failures throw
// FundaraError (a modelling failure of the analysis).
#include <string>
#include <vector>

namespace fundara {

class Book;

// Supports are matched to nodes within this distance: the tolerance of the position merge,
// so that a support merged into a neighbouring node keeps its restraint there.
inline constexpr double kSupportMatchTolerance = 0.0001;

// The rows of "Supports" whose x is not blank, as the restraints are built from them: x in the
// standard length unit, and whether the support is fixed (it then holds the rotation too).
struct SupportPoint {
    int row = 0;
    double x = 0;
    bool fixed = false;
};
std::vector<SupportPoint> SupportPoints(Book& project);
// Whether the support at `supportX` stands on the node at `nodeX`.
bool SupportOnNode(double nodeX, double supportX);

// Writes "Sheet1" A:W; returns A:C (element, start node, end node) for Elements.
// Fails when an element lies outside every section or when a section's thickness is not
// greater than the concrete cover (no element of zero or negative stiffness is built).
std::string BuildElementTable();
// Column N (mean section area) for Areas.
std::string GetElementAreas();
// Column Q (mean moment of inertia) for Inertias.
std::string GetElementInertias();
// Writes "Sheet2" D:F from "Supports"; returns D:F for Restraints.
std::string BuildRestraints();
// Writes "Sheet2" G:J (J zeroed) from the element springs, supports and removed springs;
// returns G:I for Springs. Warns when no node has a spring or a vertical support.
std::string BuildSprings();
// Writes "Sheet2" J; returns it for pjArea.
std::string BuildNodeContactAreas();

}  // namespace fundara
