// Element and node tables of the analysis model.
#include "analysis/ModelTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelUnits.h"
#include "analysis/RunReport.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {

using namespace layout;
using namespace project;

// The warning BuildSprings shows when no node has either a soil spring or a prescribed vertical
// displacement; the build still returns its tables.
const char kUnstableText[] =
    "No springs or supports were found.\n"
    "Rururur is unstable.\n"
    "\n"
    "Add supports or soil springs.";

// "A1:C9": rows 1..rows of columns c1..c2.
std::string Block(int c1, int c2, int rows) {
    return Letters(c1) + "1:" + Letters(c2) + std::to_string(rows);
}
// "B2:B9": rows r1..r2 of one column.
std::string Rows(int column, int r1, int r2) {
    return Letters(column) + std::to_string(r1) + ":" + Letters(column) + std::to_string(r2);
}

// Turns a false return of CopyRangeText into a FundaraError of kind Model, so no builder goes on
// with a column left half copied.
void Copy(Book& src, const char* srcSheet, const std::string& srcRange, Book& dst,
          const char* dstSheet, const std::string& dstRange) {
    if (!CopyRangeText(src, srcSheet, srcRange, dst, dstSheet, dstRange))
        throw FundaraError("Cannot copy " + srcRange + " to " + dstRange, ErrorKind::Model);
}

// The node count of the model, at least two nodes (one element).
int ModelNodes() {
    // Every builder derives elements = n - 1 from this, so it is at least 1 and no range such as
    // "D1:D0" is ever formed.
    const int n = NodeCount();
    if (n < 2) throw FundaraError("The model needs at least two nodes", ErrorKind::Model);
    return n;
}

// A cell holding only spaces counts as blank, since its text is empty after Trim.
bool NotBlank(const Book& book, int sheet, int row, int col) {
    return !Trim(book.SheetCellText(sheet, row, col)).empty();
}

// start and end are running positions from the left end of the first section; thickness is the
// full thickness, the cover not yet taken off.
struct Section {
    double start = 0, end = 0, length = 0;
    double startWidth = 0, endWidth = 0, thickness = 0;
};

// The sections in the standard units, from the left end.
std::vector<Section> ReadSections(Book& project) {
    // The factors multiply stored numbers into the standard units.
    const double lengthFactor = UnitFactor(project, "vSectionLength");
    const double widthFactor = UnitFactor(project, "vSectionWidth");
    const double thkFactor = UnitFactor(project, "vSectionThk");
    std::vector<Section> sections;
    // With no sections sheet the list is empty, and BuildElementTable then fails on element 1 as
    // lying outside every section.
    if (!SelectSheet(project, kSectionsSheet)) return sections;
    const int sheet = project.CurrentSheet();
    auto cell = [&](int r, int c) { return StoredCellNumber(project, sheet, r, c); };
    double start = 0;
    // Sections follow one another with no gap: stored lengths 2 and 3 give [0, 2) and [2, 5).
    for (int r : RecordRows(project, sheet, kSectionLength)) {
        Section s;
        s.start = start;
        s.length = cell(r, kSectionLength) * lengthFactor;
        s.end = start + s.length;
        s.startWidth = cell(r, kSectionStartWidth) * widthFactor;
        s.endWidth = cell(r, kSectionEndWidth) * widthFactor;
        s.thickness = cell(r, kSectionThickness) * thkFactor;
        sections.push_back(s);
        start = s.end;
    }
    return sections;
}

}  // namespace

// Writes the element ids, copies X1 and X2 from the Calc node table, then finds each element's
// section to fill widths, thickness, formulas and self weight, and last the half springs. It must
// run before BuildSprings and BuildNodeContactAreas, which empty the Calc book and read columns R
// to U.
std::string BuildElementTable() {
    Book& project = RurururDataBook();
    Book& calc = CalcBook();
    Book& model = ElementDataBook();
    const int n = ModelNodes();
    const int elements = n - 1;
    const std::vector<Section> sections = ReadSections(project);
    const double cover = StdParamValue(project, "vCover");
    const double ks = StdParamValue(project, kSubgradeModulus);
    const double density = StdParamValue(project, kDensity);

    const int sheet = SheetOf(model, kElementSheet);
    for (int e = 1; e <= elements; ++e) {
        model.SetSheetCellNumber(sheet, e, kEleNo, e);
        model.SetSheetCellNumber(sheet, e, kStart, e);
        model.SetSheetCellNumber(sheet, e, kEnd, e + 1);
    }
    // X1 and X2: the node positions as the node table holds them.
    Copy(calc, kCalcSheetName, Rows(kCalcNodeX, 1, elements), model, kElementSheet,
         Rows(kX1, 1, elements));
    // X2 of element e is the x of node e + 1, so with n = 4, Calc B2:B4 lands on E1:E3 while B1:B3
    // went to D1:D3.
    Copy(calc, kCalcSheetName, Rows(kCalcNodeX, 2, n), model, kElementSheet,
         Rows(kX2, 1, elements));

    // The formula columns read the cells of their own row.
    const std::string H = Letters(kWid1), I = Letters(kWid2), J = Letters(kWidAvg),
                      K = Letters(kThk), G = Letters(kLength);
    // The loop below reads and writes without a sheet index, so "Sheet1" must be the current sheet
    // of the model book.
    SelectSheet(model, kElementSheet);
    for (int e = 1; e <= elements; ++e) {
        // ReportYield runs once every 512 elements.
        if (e % 512 == 0) ReportYield();
        const double x1 = model.CellNumber(e, kX1), x2 = model.CellNumber(e, kX2);
        // The section holding the element's middle: an element never crosses a section end,
        // while X1, read back from the node table's text, may lie a rounding below the start
        // of its own section and so inside the section before.
        const double middle = (x1 + x2) / 2;
        // A linear search over half-open sections: with [0, 2) and [2, 5), an element from 1.9 to
        // 2.1 has its middle at 2.0 and falls in the second section.
        std::size_t i = 0;
        while (i < sections.size() && !(sections[i].start <= middle && middle < sections[i].end))
            ++i;
        if (i == sections.size())
            throw FundaraError("Element " + std::to_string(e) + " at x = " + NumToText(x1) +
                                   " lies outside every section",
                               ErrorKind::Model);
        const Section& s = sections[i];
        // Thickness 0.5 with cover 0.075 gives 0.425; a NaN thickness also fails the test below,
        // since !(thk > 0) is true for it.
        const double thk = s.thickness - cover;
        if (!(thk > 0))
            throw FundaraError("Section " + std::to_string(i + 1) +
                                   ": the thickness is not greater than the concrete cover",
                               ErrorKind::Model);
        // The widths at both element ends, taken at their distances from the section start,
        // between the section's start and end widths.
        const double w1 = Interpolate(s.startWidth, s.endWidth, s.length, x1 - s.start);
        const double w2 = Interpolate(s.startWidth, s.endWidth, s.length, x2 - s.start);
        model.SetCellNumber(e, kXAvg, (x1 + x2) / 2);
        model.SetCellNumber(e, kLength, x2 - x1);
        model.SetCellNumber(e, kWid1, w1);
        model.SetCellNumber(e, kWid2, w2);
        model.SetCellNumber(e, kWidAvg, (w1 + w2) / 2);
        model.SetCellNumber(e, kThk, thk);

        // Every formula refers to its own row: for element 3, L3 reads "H3*K3".
        const std::string r = std::to_string(e);
        model.SetCellFormula(e, kArea1, H + r + "*" + K + r);
        model.SetCellFormula(e, kArea2, I + r + "*" + K + r);
        model.SetCellFormula(e, kAreaAvg, J + r + "*" + K + r);
        // O, P and Q are width times the cube of the reduced thickness over 12, for a rectangular
        // section.
        model.SetCellFormula(e, kInert1, "(1.0/12.0)*" + H + r + "*" + K + r + "^3.0");
        model.SetCellFormula(e, kInert2, "(1.0/12.0)*" + I + r + "*" + K + r + "^3.0");
        model.SetCellFormula(e, kInertAvg, "(1.0/12.0)*" + J + r + "*" + K + r + "^3.0");
        // Each half is a trapezoid of length G/2 between the end width and the mean width.
        model.SetCellFormula(e, kPjArea1, "(1.0/4.0)*(" + H + r + "+" + J + r + ")*" + G + r);
        model.SetCellFormula(e, kPjArea2, "(1.0/4.0)*(" + I + r + "+" + J + r + ")*" + G + r);

        // Self weight per length: full thickness (cover included) times width times density.
        model.SetCellNumber(e, kWT1, (thk + cover) * w1 * density);
        model.SetCellNumber(e, kWT2, (thk + cover) * w2 * density);
    }
    // Half springs; the outer halves of the two end elements count twice.
    for (int e = 1; e <= elements; ++e) {
        // Each half spring is its contact area (the value in R or S) times the subgrade modulus.
        model.SetCellNumber(e, kKs1, model.CellNumber(e, kPjArea1) * ks);
        model.SetCellNumber(e, kKs2, model.CellNumber(e, kPjArea2) * ks);
    }
    // Only the outer half of element 1 and of the last element are doubled; with one element, both
    // halves of that element are doubled.
    model.SetCellNumber(1, kKs1, 2 * model.CellNumber(1, kKs1));
    model.SetCellNumber(elements, kKs2, 2 * model.CellNumber(elements, kKs2));

    // Returns the text of A1:C(elements): element, start node and end node.
    return GetRangeText(model, kElementSheet, Block(kEleNo, kEnd, elements));
}

std::string GetElementAreas() {
    // Reads the table BuildElementTable left, rows 1 to n - 1.
    return GetRangeText(ElementDataBook(), kElementSheet, Rows(kAreaAvg, 1, ModelNodes() - 1));
}

std::string GetElementInertias() {
    return GetRangeText(ElementDataBook(), kElementSheet, Rows(kInertAvg, 1, ModelNodes() - 1));
}

// Scans every row up to the last used one, skips a blank x, and marks the support as fixed when
// its type text equals kFixedSupport in any letter case; the row is kept so that the restraint
// values are read from the same row.
std::vector<SupportPoint> SupportPoints(Book& project) {
    const int supports = SheetOf(project, kSupportsSheet);
    const double locationFactor = UnitFactor(project, "vSupportLocation");
    std::vector<SupportPoint> points;
    for (int r = 1, last = project.SheetLastUsedRow(supports); r <= last; ++r) {
        if (!NotBlank(project, supports, r, kSupportX)) continue;
        points.push_back(
            {r, StoredCellNumber(project, supports, r, kSupportX) * locationFactor,
             ToUpper(project.SheetCellText(supports, r, kSupportType)) == ToUpper(kFixedSupport)});
    }
    return points;
}

// The test is strict, so a distance of exactly the tolerance does not match.
bool SupportOnNode(double nodeX, double supportX) {
    return std::fabs(nodeX - supportX) < kSupportMatchTolerance;
}

// Resets D:F of every node to free, then gives every node within the tolerance of a support that
// support's displacement and, when fixed, its rotation. One support may restrain more than one
// node, and a later support on the same node overwrites an earlier one.
std::string BuildRestraints() {
    Book& project = RurururDataBook();
    Book& model = ElementDataBook();
    const int n = ModelNodes();
    const double dispFactor = UnitFactor(project, "vSupportDisp");
    const double rotFactor = UnitFactor(project, "vSupportRot");

    const int nodes = SheetOf(model, kNodeSheet);
    for (int i = 1; i <= n; ++i)
        for (int c : {kDispX, kDispY, kDispZ}) model.SetSheetCellEntry(nodes, i, c, "False");

    const int supports = SheetOf(project, kSupportsSheet);
    SelectSheet(project, kSupportsSheet);
    for (const SupportPoint& support : SupportPoints(project)) {
        const int r = support.row;
        for (int j = 1; j <= n; ++j) {
            if (!SupportOnNode(model.SheetCellNumber(nodes, j, kX), support.x)) continue;
            model.SetSheetCellNumber(
                nodes, j, kDispY,
                StoredCellNumber(project, supports, r, kSupportDisplacement) * dispFactor);
            if (support.fixed)
                model.SetSheetCellNumber(
                    nodes, j, kDispZ,
                    StoredCellNumber(project, supports, r, kSupportRotation) * rotFactor);
        }
    }
    // Returns D1:F(n), the three restraint columns.
    return GetRangeText(model, kNodeSheet, Block(kDispX, kDispZ, n));
}

std::string BuildSprings() {
    Book& project = RurururDataBook();
    Book& calc = CalcBook();
    Book& model = ElementDataBook();
    const int n = ModelNodes();
    const int elements = n - 1;
    // Emptying Calc also wipes the node table that BuildElementTable copied from, so that copy has
    // to have happened before this call.
    calc.EmptyBook();

    const int nodes = SheetOf(model, kNodeSheet);
    for (int i = 1; i <= n; ++i)
        for (int c : {kKX, kKY, kKZ, kPjArea}) model.SetSheetCellNumber(nodes, i, c, 0);

    // With the flag clear, KY stays 0 at every node and only the supports hold the model.
    if (IsBitSet(GetCellInt(project, kSpringFlags), kGenerateSprings)) {
        // Node spring = second half of the element ending there + first half of the one
        // starting there.
        Copy(model, kElementSheet, Rows(kKs1, 1, elements), calc, kCalcSheetName,
             Rows(kSpringLeft, 1, elements));
        // Calc row i gets, in A, the first half of element i (starting at node i) and, in B, the
        // second half of element i - 1. With n = 3, node 2 sums element 1's Ks2 and element 2's
        // Ks1; node 1 has only A and node 3 only B.
        Copy(model, kElementSheet, Rows(kKs2, 1, elements), calc, kCalcSheetName,
             Rows(kSpringRight, 2, n));
        for (int i = 1; i <= n; ++i)
            calc.SetSheetCellNumber(kCalcSheet, i, kSpringSum,
                                    calc.SheetCellNumber(kCalcSheet, i, kSpringRight) +
                                        calc.SheetCellNumber(kCalcSheet, i, kSpringLeft));
        Copy(calc, kCalcSheetName, Rows(kSpringSum, 1, n), model, kNodeSheet, Rows(kKY, 1, n));
        // A vertical support takes the place of the spring.
        for (int i = 1; i <= n; ++i)
            if (model.SheetCellText(nodes, i, kDispY) != "FALSE")
                model.SetSheetCellEntry(nodes, i, kKY, "0");
    }

    SheetOf(project, kRemovedSpringsSheet);  // a missing sheet fails the build
    const std::vector<RemovedRange> ranges = RemovedSpringRanges(project);
    SelectSheet(project, kRemovedSpringsSheet);
    // A range removes the springs of the nodes inside it and of the node that stands for each
    // position inside it that shares a node (a column centre, a merged position, a grid point).
    std::vector<double> x(static_cast<std::size_t>(std::max(n, 0)));
    // The node positions, in node order, index i - 1 for node i.
    for (int i = 1; i <= n; ++i)
        x[static_cast<std::size_t>(i - 1)] = model.SheetCellNumber(nodes, i, kX);
    const std::vector<double> shared = SharedPositions(x);
    // The removed ranges run after the generated springs and zero them; the returned indexes are
    // 0-based, hence the + 1 for the row.
    for (const RemovedRange& range : ranges)
        for (std::size_t i : RemovedSpringNodes(range, x, shared))
            model.SetSheetCellNumber(nodes, static_cast<int>(i) + 1, kKY, 0);

    // Counts the nodes with neither a spring nor a vertical restraint; only when that is every
    // node is the warning shown.
    int unsupported = 0;
    for (int i = 1; i <= n; ++i)
        if (model.SheetCellNumber(nodes, i, kKY) == 0 &&
            model.SheetCellText(nodes, i, kDispY) == "FALSE")
            ++unsupported;
    if (unsupported == n) MsgBox(kUnstableText, MsgIcon::Exclamation, "Fundara");

    // Returns G1:I(n), the three spring columns; J, zeroed above, is filled by
    // BuildNodeContactAreas.
    return GetRangeText(model, kNodeSheet, Block(kKX, kKZ, n));
}

// The same node sums as the springs, built from the half contact areas R and S whatever the spring
// flag says, with the two end nodes doubled.
std::string BuildNodeContactAreas() {
    Book& calc = CalcBook();
    Book& model = ElementDataBook();
    const int n = ModelNodes();
    const int elements = n - 1;
    calc.EmptyBook();
    Copy(model, kElementSheet, Rows(kPjArea1, 1, elements), calc, kCalcSheetName,
         Rows(kSpringLeft, 1, elements));
    Copy(model, kElementSheet, Rows(kPjArea2, 1, elements), calc, kCalcSheetName,
         Rows(kSpringRight, 2, n));
    const int nodes = SheetOf(model, kNodeSheet);
    for (int i = 1; i <= n; ++i)
        model.SetSheetCellNumber(nodes, i, kPjArea,
                                 calc.SheetCellNumber(kCalcSheet, i, kSpringRight) +
                                     calc.SheetCellNumber(kCalcSheet, i, kSpringLeft));
    // The end areas count twice, as the end springs do.
    model.SetSheetCellNumber(nodes, 1, kPjArea, 2 * model.SheetCellNumber(nodes, 1, kPjArea));
    model.SetSheetCellNumber(nodes, n, kPjArea, 2 * model.SheetCellNumber(nodes, n, kPjArea));
    return GetRangeText(model, kNodeSheet, Rows(kPjArea, 1, n));
}

}  // namespace fundara
