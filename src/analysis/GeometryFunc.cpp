// Model positions: collecting, sorting, merging and numbering the node positions.
#include "analysis/GeometryFunc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <vector>

#include "analysis/ModelLayout.h"
#include "analysis/ModelUnits.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

std::int32_t gNodeCount = 0;
std::vector<double> gSharedPositions;
std::vector<double> gSharedNodes;  // the nodes gSharedPositions share

using namespace layout;
using namespace project;

// A position this close to the rururur's end (relative, for lengths above 1) still lies on
// it: the end is summed from converted lengths in two ways that may differ in the last digit.
constexpr double kEndRounding = 1e-9;

const char kTooCloseText[] =
    "Sections, locations of interest, intervals or supports may \n"
    "not  be  placed  too close  together.  Any  two  locations\n"
    "can not be with  in  0.5 ft or 0.150 m  of  each  other.\n"
    "(Note : Two or more locations can share the same position)\n"
    "\n"
    "Check for possible conflicts.";

const char kBeyondText[] =
    "Locations of interest or supports can not\n"
    "be placed beyond any defined sections.\n"
    "\n"
    "Check for invalid locations.";

void AppendPosition(Book& calc, double x, int kind) {
    ++gNodeCount;
    calc.SetSheetCellNumber(kCalcSheet, gNodeCount, kPositionX, x);
    calc.SetSheetCellNumber(kCalcSheet, gNodeCount, kPositionKind, kind);
}

// A length in ft in the standard length unit of the current system.
double FeetToStd(Book& project, const char* feet) {
    const auto v = ParseNumber(ConvertLength("ft", GetStdUnit(project, "uLength"), feet));
    if (!v) throw FundaraError("No standard length unit", ErrorKind::Model);
    return *v;
}

// The least distance of two positions that do not share a node without a warning: 0.4999 ft
// in the standard length unit of the current system.
double TooCloseTolerance(Book& project) { return FeetToStd(project, "0.4999"); }

// The right end of every section (running sum of the lengths), then the left end x = 0.
std::vector<double> SectionEnds(Book& project) {
    const double lengthFactor = UnitFactor(project, "vSectionLength");
    SelectSheet(project, kSectionsSheet);  // reports a missing sheet
    const int sheet = project.SheetIndex(kSectionsSheet);
    std::vector<double> ends;
    double end = 0;
    for (int i : RecordRows(project, sheet, kSectionLength)) {
        end += StoredCellNumber(project, sheet, i, kSectionLength) * lengthFactor;
        ends.push_back(end);
    }
    ends.push_back(0);
    return ends;
}

// Locations of interest; 0 (or a blank cell) adds nothing.
std::vector<double> IntervalLocations(Book& project) {
    std::vector<double> locations;
    if (GetCellInt(project, kEnableLocations) != 1) return locations;
    const double factor = UnitFactor(project, "vLocations");
    if (!SelectSheet(project, kIntervalsSheet)) return locations;
    const int sheet = project.CurrentSheet();
    for (int r = 1, last = project.LastUsedRow(); r <= last; ++r)
        if (const double v = StoredCellNumber(project, sheet, r, kLocationX); v != 0)
            locations.push_back(v * factor);
    return locations;
}

// The centre of every column (a project without "Columns" has none).
std::vector<double> ColumnCentres(Book& project) {
    std::vector<double> centres;
    const int sheet = project.SheetIndex(kColumnsSheet);
    const std::vector<int> rows = RecordRows(project, sheet, kColumnX);
    if (rows.empty()) return centres;
    const double factor = UnitFactor(project, "vColumnXC");
    for (int r : rows) centres.push_back(StoredCellNumber(project, sheet, r, kColumnX) * factor);
    return centres;
}

std::vector<double> SupportLocations(Book& project) {
    const double factor = UnitFactor(project, "vSupportLocation");
    SelectSheet(project, kSupportsSheet);  // reports a missing sheet
    const int sheet = project.SheetIndex(kSupportsSheet);
    std::vector<double> supports;
    for (int r : RecordRows(project, sheet, kSupportRotation))
        supports.push_back(StoredCellNumber(project, sheet, r, kSupportX) * factor);
    return supports;
}

bool InRemovedRange(const std::vector<RemovedRange>& removed, double x) {
    return std::any_of(removed.begin(), removed.end(),
                       [x](const RemovedRange& r) { return InInterval(x, r.from, r.to, "[]"); });
}

// A position of `sorted` other than x (at least the merge tolerance away) closer than `within`.
bool OtherWithin(const std::vector<double>& sorted, double x, double within) {
    for (auto p = std::upper_bound(sorted.begin(), sorted.end(), x - within);
         p != sorted.end() && *p < x + within; ++p)
        if (std::fabs(*p - x) >= kNodeMergeTolerance) return true;
    return false;
}

// Every multiple of the interval spacing s up to the rururur length but those that give way
// (PositionKind): to a column centre closer than `share`; outside every removed range to a
// placed position (sorted) closer than the too-close tolerance `tol`, inside one (whose springs
// the grid carries) to a placed position closer than `share`, so that no element shorter than
// that comes from the grid. The points that give way within `share` go to `shared`.
std::vector<double> SpacingPoints(double s, double length, double tol, double share,
                                  const std::vector<double>& placed,
                                  const std::vector<double>& columns,
                                  const std::vector<RemovedRange>& removed,
                                  std::vector<double>& shared) {
    std::vector<double> points;
    if (s >= length) return points;
    const double count = std::floor(length / s);
    if (!(count <= kMaxIntervalPoints))  // a zero spacing divides by zero; too many points overflow
        throw FundaraError("Interval spacing " + NumToText(s) + " gives no valid number of points",
                           ErrorKind::Model);
    if (count < 1) return points;
    for (int k = 1; k <= static_cast<int>(count); ++k) {
        const double x = k * s;
        const bool inRange = InRemovedRange(removed, x);
        if (OtherWithin(columns, x, share) || (inRange && OtherWithin(placed, x, share)))
            shared.push_back(x);
        else if (inRange || !OtherWithin(placed, x, tol))
            points.push_back(x);
    }
    return points;
}

// Empties Calc and collects the positions in this order: section ends, locations of interest,
// column centres (with `columns`; listed as locations), interval points, supports. The
// interval points give way as SpacingPoints says; those that give way within the share
// distance go to `shared`. Returns the column centres.
std::vector<double> CollectPositions(Book& project, Book& calc, bool columns,
                                     std::vector<double>& shared) {
    gNodeCount = 0;
    calc.EmptyBook();
    const std::vector<double> ends = SectionEnds(project);
    const std::vector<double> locations = IntervalLocations(project);
    const std::vector<double> centres = ColumnCentres(project);
    const bool spacing = GetCellInt(project, kEnableSpacing) == 1;
    const double s = spacing ? StdParamValue(project, kIntervalSpacing) : 0;
    const double length = spacing ? GetRurururLength() : 0;
    const std::vector<double> supports = SupportLocations(project);

    std::vector<double> points;
    if (spacing) {
        std::vector<double> placed = ends;
        for (const auto* v : {&locations, &supports})
            placed.insert(placed.end(), v->begin(), v->end());
        std::sort(placed.begin(), placed.end());
        std::vector<double> sortedCentres = centres;
        std::sort(sortedCentres.begin(), sortedCentres.end());
        points = SpacingPoints(s, length, TooCloseTolerance(project), NodeShareDistance(project),
                               placed, sortedCentres, RemovedSpringRanges(project), shared);
    }
    for (double x : ends) AppendPosition(calc, x, kSectionEnd);
    for (double x : locations) AppendPosition(calc, x, kLocationOfInterest);
    if (columns)
        for (double x : centres) AppendPosition(calc, x, kLocationOfInterest);
    for (double x : points) AppendPosition(calc, x, kIntervalPoint);
    for (double x : supports) AppendPosition(calc, x, kSupportPosition);
    return centres;
}

// By x, then by kind: equal positions come section end, location, interval point, support.
void SortPositions(Book& calc) {
    calc.SetCurrentSheet(kCalcSheet);
    const int last = calc.LastUsedRow();
    if (last > 1)
        calc.SortRange(1, kPositionX, last, kPositionKind, true, kPositionX, kPositionKind);
}

// The column centres that make nodes of their own: a centre closer than `share` to a kept
// position (sorted) or to a centre kept before it shares that node; those go to `shared`.
std::vector<double> ColumnNodes(std::vector<double> centres, const std::vector<double>& kept,
                                double share, std::vector<double>& shared) {
    std::sort(centres.begin(), centres.end());
    std::vector<double> own;
    for (double c : centres) {
        const auto p = std::lower_bound(kept.begin(), kept.end(), c);
        const bool joins = (p != kept.end() && *p - c < share) ||
                           (p != kept.begin() && c - *std::prev(p) < share) ||
                           (!own.empty() && c - own.back() < share);
        (joins ? shared : own).push_back(c);
    }
    return own;
}

// Drops every position other than a section end that lies within the merge tolerance of the
// row above it or of a section end directly below it: positions that close share one node,
// a section end's where there is one. Section ends always stay. Then adds the column centres
// that do not share a node (ColumnNodes), as locations of interest. What shares a node goes to
// `shared`.
void SortAndMergeCoordinates(Book& calc, const std::vector<double>& centres, double share,
                             std::vector<double>& shared) {
    SortPositions(calc);
    const int last = calc.LastUsedRow();
    std::vector<double> rows;  // x and kind of each row, row after row
    rows.reserve(2 * static_cast<std::size_t>(std::max(last, 0)));
    for (int r = 1; r <= last; ++r) {
        rows.push_back(calc.CellNumber(r, kPositionX));
        rows.push_back(calc.CellNumber(r, kPositionKind));
    }
    auto x = [&rows](std::size_t i) { return rows[2 * i]; };
    auto sectionEnd = [&rows](std::size_t i) {
        return std::lround(rows[2 * i + 1]) <= kSectionEnd;
    };
    // Bottom up, in one pass: a row meets the row above it and the nearest row kept below it.
    std::vector<std::size_t> kept;  // bottom first
    for (std::size_t i = rows.size() / 2; i-- > 0;) {
        if (!sectionEnd(i) && ((i >= 1 && std::fabs(x(i) - x(i - 1)) < kNodeMergeTolerance) ||
                               (!kept.empty() && sectionEnd(kept.back()) &&
                                std::fabs(x(kept.back()) - x(i)) < kNodeMergeTolerance))) {
            shared.push_back(x(i));
            continue;
        }
        kept.push_back(i);
    }
    std::reverse(kept.begin(), kept.end());
    std::vector<double> keptX;
    keptX.reserve(kept.size());
    for (std::size_t i : kept) keptX.push_back(x(i));
    const std::vector<double> columns = ColumnNodes(centres, keptX, share, shared);
    if (kept.size() == rows.size() / 2 && columns.empty()) return;

    calc.ClearRange(1, kPositionX, last, kPositionKind, ClearKind::All);
    int r = 0;
    auto write = [&](double xr, double kind) {
        calc.SetSheetCellNumber(kCalcSheet, ++r, kPositionX, xr);
        calc.SetSheetCellNumber(kCalcSheet, r, kPositionKind, kind);
    };
    auto c = columns.begin();
    for (std::size_t i : kept) {
        for (; c != columns.end() && *c < x(i); ++c) write(*c, kLocationOfInterest);
        write(x(i), rows[2 * i + 1]);
    }
    for (; c != columns.end(); ++c) write(*c, kLocationOfInterest);
}

// Turns the list into the node table: A node number, B x, C 0.
void NumberNodeCoordinates(Book& calc) {
    calc.SetCurrentSheet(kCalcSheet);
    const int last = calc.LastUsedRow();
    for (int r = 1; r <= last; ++r) {
        calc.SetCellNumber(r, kCalcNodeX, calc.CellNumber(r, kPositionX));
        calc.SetCellNumber(r, kCalcNode, r);
        calc.SetCellNumber(r, kCalcNodeY, 0);
    }
    gNodeCount = last;
}

}  // namespace

std::int32_t NodeCount() { return gNodeCount; }

double GetRurururLength(Book& project) {
    double sum = 0;
    if (const int sheet = project.SheetIndex(kSectionsSheet); sheet > 0)
        for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r)
            sum += StoredCellNumber(project, sheet, r, kSectionLength);
    return ToStdValue(project, "vSectionLength", sum);
}

double GetRurururLength() {
    Book& project = RurururDataBook();
    SelectSheet(project, kSectionsSheet);  // reports a missing sheet
    const double length = GetRurururLength(project);
    SelectSheetQuiet(project, kSectionsSheet);
    return length;
}

void GetSectionAt(Book& project, double x, double& width, double& thickness) {
    const double lengthFactor = UnitFactor(project, "vSectionLength");
    const double widthFactor = UnitFactor(project, "vSectionWidth");
    const double thkFactor = UnitFactor(project, "vSectionThk");
    width = 0;
    thickness = 0;
    const int sheet = project.SheetIndex(kSectionsSheet);
    if (sheet <= 0) return;
    auto cell = [&](int r, int c) { return StoredCellNumber(project, sheet, r, c); };
    double start = 0;
    for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r) {
        const double length = cell(r, kSectionLength) * lengthFactor;
        const double end = start + length;
        if (start <= x && x < end) {
            width = Interpolate(cell(r, kSectionStartWidth) * widthFactor,
                                cell(r, kSectionEndWidth) * widthFactor, length, x - start);
            thickness = cell(r, kSectionThickness) * thkFactor;
            return;
        }
        start = end;
    }
}

void GetSectionAt(double x, double& width, double& thickness) {
    width = 0;
    thickness = 0;
    Book& project = RurururDataBook();
    if (SelectSheet(project, kSectionsSheet))  // reports a missing sheet
        GetSectionAt(project, x, width, thickness);
}

RurururWidth RurururWidthOf(Book& project) {
    return [&project](double x) {
        double width = 0, thickness = 0;
        GetSectionAt(project, x, width, thickness);
        return width;
    };
}

bool CheckLocations() {
    enum Failure { kNone, kTooClose, kBeyond };
    Failure failure = kNone;
    try {
        Book& project = RurururDataBook();
        Book& calc = CalcBook();
        // The columns stand where the structure needs them: they are not checked.
        std::vector<double> shared;
        CollectPositions(project, calc, false, shared);
        SortPositions(calc);
        const double tol = TooCloseTolerance(project);
        calc.SetCurrentSheet(kCalcSheet);
        for (int r = 2; r <= gNodeCount && failure == kNone; ++r) {
            const double d =
                std::fabs(calc.CellNumber(r, kPositionX) - calc.CellNumber(r - 1, kPositionX));
            if (d >= kNodeMergeTolerance && d < tol) failure = kTooClose;
        }
        if (failure == kNone) {
            const double xMax = calc.SheetCellNumber(kCalcSheet, gNodeCount, kPositionX);
            const double length = GetRurururLength();
            if (xMax < 0 || xMax > length + kEndRounding * std::max(1.0, length)) failure = kBeyond;
        }
    } catch (const FundaraError&) {
        return false;  // any other failure shows nothing
    }
    if (failure == kTooClose) MsgBox(kTooCloseText, MsgIcon::Exclamation, "Fundara");
    if (failure == kBeyond) MsgBox(kBeyondText, MsgIcon::Exclamation, "Fundara");
    return failure == kNone;
}

void CollectXCoordinates() {
    std::vector<double> shared;
    CollectPositions(RurururDataBook(), CalcBook(), true, shared);
}

double NodeShareDistance(Book& project) { return FeetToStd(project, kNodeShareFeet); }

std::vector<double> SharedPositions(const std::vector<double>& nodes) {
    return nodes == gSharedNodes ? gSharedPositions : std::vector<double>{};
}

std::size_t NearestNode(const std::vector<double>& nodes, double x) {
    const auto p = std::lower_bound(nodes.begin(), nodes.end(), x);
    if (p == nodes.end()) return nodes.size() - 1;
    if (p == nodes.begin()) return 0;
    const auto left = std::prev(p);
    return static_cast<std::size_t>((x - *left <= *p - x ? left : p) - nodes.begin());
}

std::vector<std::size_t> RemovedSpringNodes(const RemovedRange& range,
                                            const std::vector<double>& nodes,
                                            const std::vector<double>& shared) {
    std::vector<std::size_t> removed;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (InInterval(nodes[i], range.from, range.to, "[]")) removed.push_back(i);
    if (nodes.empty()) return removed;
    for (double p : shared)
        if (InInterval(p, range.from, range.to, "[]")) removed.push_back(NearestNode(nodes, p));
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    return removed;
}

std::vector<RemovedRange> RemovedSpringRanges(Book& project) {
    std::vector<RemovedRange> ranges;
    const int sheet = project.SheetIndex(kRemovedSpringsSheet);
    if (sheet < 1) return ranges;
    const double factor = UnitFactor(project, "vRemovedSpring");
    for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r)
        if (!Trim(project.SheetCellText(sheet, r, kRemovedFrom)).empty())
            ranges.push_back({StoredCellNumber(project, sheet, r, kRemovedFrom) * factor,
                              StoredCellNumber(project, sheet, r, kRemovedTo) * factor, r});
    return ranges;
}

std::string BuildNodeCoordinates() {
    Book& project = RurururDataBook();
    Book& calc = CalcBook();
    Book& model = ElementDataBook();
    gNodeCount = 0;
    calc.EmptyBook();
    // The empty analysis workbook, with its column headings, widened to eight sheets.
    LoadBuiltinBook(model, kElementDataBook);
    model.SetSheetCount(kElementDataSheets);
    gSharedPositions.clear();
    gSharedNodes.clear();
    const std::vector<double> centres = CollectPositions(project, calc, false, gSharedPositions);
    SortAndMergeCoordinates(calc, centres, NodeShareDistance(project), gSharedPositions);
    NumberNodeCoordinates(calc);
    const std::string range = "A1:C" + std::to_string(gNodeCount);
    std::string nodes = GetRangeText(calc, kCalcSheetName, range);
    SetRangeText(model, kNodeSheet, range, nodes);
    const int nodeSheet = model.SheetIndex(kNodeSheet);
    for (int r = 1; r <= gNodeCount; ++r)
        gSharedNodes.push_back(model.SheetCellNumber(nodeSheet, r, kX));
    return nodes;
}

}  // namespace fundara
