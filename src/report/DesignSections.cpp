/*
 * Builds the report's design sheets: top and bottom longitudinal steel, punching shear and beam
 * shear. It draws on a finite-element engine's results and on the project's columns and
 * combinations. BuildDesignSections gathers a DesignBasis, keeps it in a function-static with the
 * report's address, then runs the three writers in turn. RedesignSteel reruns them on the kept
 * basis for the same report while the unit system is unchanged. When some but not all analyses are
 * unstable, the unstable ones are left out of every envelope and listed in a mark. When all are
 * unstable, the statuses are replaced by the unstable text.
 */
#include "report/DesignSections.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "analysis/GeometryFunc.h"
#include "analysis/RunReport.h"
#include "analysis/engine/SpringNotices.h"
#include "analysis/engine/feEngine.h"
#include "design/Design.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "report/ReportView.h"
#include "workbook/Container.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

// These numbers go to SectionSelected and ReportSheetName. They match the positions, counted from
// 1, of the Top, Bot, Punching Shear and Beam Action Shear captions in the Customize form.
constexpr int kTopSection = 9, kBotSection = 10, kPunchingSection = 11, kBeamSection = 12;
// Row 12 holds the unit headings, so data row r belongs to item r - 12.
constexpr int kFirstDataRow = 13;
// Point loads and columns are matched by position within this distance.
constexpr double kPositionTolerance = 0.0001;
// Bar #7 in as many layers as the design uses gives the depth of the shear checks.
constexpr int kShearBar = 7;

// The basis of the report's design sheets, and the report it belongs to.
struct KeptBasis {
    const Book* report = nullptr;
    DesignBasis basis;
};
std::optional<KeptBasis>& Kept() {
    // Lives across builds. The basis holds the engine by shared pointer, so its results outlive
    // the build that made them.
    static std::optional<KeptBasis> kept;
    return kept;
}

// The numbers of a one-column engine table, each read as ParseNumbers reads its line.
std::vector<double> Numbers(const NumberTable& table) {
    std::vector<double> out = table.values;
    // Each entry that has a text is replaced by its leading number; a text's index must lie within
    // values.
    for (const auto& [i, text] : table.texts) out[i] = LeadingNumber(text);
    return out;
}

// A converted value as a number (a failed conversion reads 0).
double Number(const std::string& text) { return ParseNumber(text).value_or(0.0); }

double Factor(std::string_view from, std::string_view to, std::string_view one = "1") {
    // The factor is the value "one" converted from one unit to the other. A failed conversion
    // gives 0, which turns every value multiplied by it into 0.
    return Number(ConvertUnits(from, to, one));
}

// The sheet of a design section: its index when the section is selected and the report holds
// it; else 0, the sheet of an unselected section deleted.
// Deleting a sheet the report no longer holds does nothing.
void DeleteSectionSheet(Book& report, int section) {
    const int index = FindSheetIndex(report, ReportSheetName(section));
    if (index > 0) DeleteSheet(report, index);
}

int SectionSheet(Book& report, int section) {
    if (SectionSelected(section)) return FindSheetIndex(report, ReportSheetName(section));
    // An unselected section's sheet is deleted. A selected one's index may still be 0 or less when
    // the report lacks the sheet, so callers test for > 0.
    DeleteSectionSheet(report, section);
    return 0;
}

// Empties rows 13 onward of the sheet (contents and formats): a rebuild leaves nothing of
// the last one below its own rows.
void ClearDataRows(Book& report, int sheet) {
    // This also leaves the sheet current for any later writes that take no sheet index.
    report.SetCurrentSheet(sheet);
    const int last = report.LastUsedRow();
    if (last >= kFirstDataRow) report.ClearRange(kFirstDataRow, -1, last, -1, ClearKind::All);
}

// The numbers of one column (from 1) of an engine text table.
std::vector<double> TableColumn(const std::string& table, int col, const char* what) {
    std::vector<double> out;
    std::size_t start = 0;
    // Rows end at '\r'. The last row may lack one; start then passes size and the loop ends.
    while (start < table.size()) {
        std::size_t end = table.find('\r', start);
        if (end == std::string::npos) end = table.size();
        const std::string_view row(table.data() + start, end - start);
        start = end + 1;
        if (Trim(CleanSpaces(row)).empty()) continue;
        std::size_t f = 0;
        // Column col starts after col - 1 tabs. For example, col 4 of "1\t2.5\t3\t0.42" starts at
        // "0.42".
        for (int k = 1; k < col && f != std::string_view::npos; ++k) {
            f = row.find('\t', f);
            if (f != std::string_view::npos) ++f;
        }
        if (f == std::string_view::npos)
            throw FundaraError(
                std::string("The ") + what + " table has no column " + std::to_string(col) + ".",
                ErrorKind::Model);
        const std::size_t e = row.find('\t', f);
        out.push_back(
            LeadingNumber(CleanSpaces(row.substr(f, e == std::string_view::npos ? e : e - f))));
    }
    return out;
}

const char* FlexureStatusText(int status) {
    switch (status) {
    case kDesignPass:
    // Minimum steel counts as a pass.
    case kDesignMinimumSteel: return "Pass";
    case kDesignOverReinforced: return "Fail/O.R.";
    case kDesignUnderReinforced: return "Fail/U.R.";
    case kDesignNotLaidOut: return "Fail/Spc.";
    // An unknown status leaves the status cell blank, since write only fills it for a non-null
    // text.
    default: return nullptr;
    }
}

// The legend below the steel tables: TAB between cells, from column B.
const std::string kSteelLegend =
    std::string("\tSTATUS\n") + "\tPass      : \t Section will carry the loads.\r" +
    "\tFail/O.R. : \t Over reinforced section. Sudden failure will occur.\r" +
    "\tFail/U.R. : \t Under reinforced section. Not enough steel provided.\r" +
    "\tFail/Spc. : \t Bars cannot be laid at the typed spacing or within the spacing limits.\r";

// Right-aligned (or centred) and vertically centred.
void Align(Book& report, int r1, int c1, int r2, int c2, int horizontal) {
    // Selection acts on the current sheet, so callers make the target sheet current first.
    report.SetSelectionRange(r1, c1, r2, c2);
    report.SetSelectionAlignment(horizontal, false, VAlignCenter, 0);
}

void NumberFormat(Book& report, int r1, int c1, int r2, int c2) {
    report.SetSelectionRange(r1, c1, r2, c2);
    report.SetSelectionNumberFormat("0.00");
}

// The effective depth in inches of the shear checks at a full thickness t (standard length
// unit): #7 bars in "vZLayers" layers under "vCover".
double ShearDepth(Book& project, double t, double fIn) {
    const int layers = GetCellInt(project, "vZLayers");
    const float cover = GetCellSingle(project, "vCover");
    const int system = GetCellInt(project, project::kSystem);
    // The cover is converted from its parameter unit, in the project's system, to inches.
    const double coverIn = Number(
        ConvertUnits(GetParamUnit(project, "Concrete Cover", system), "in", SingleToText(cover)));
    // For example, t = 2 with fIn = 12 and a 3 in cover passes 21 in to LayerDepth with bar #7.
    return Design::LayerDepth(t * fIn - coverIn, kShearBar, layers);
}

// The two element-end moments at a node without a moment load differ by the rounding of the
// solution only; a difference within this share of the analysis' largest end moment is none.
constexpr double kMomentJumpShare = 1E-9;

double MomentJumpTolerance(const std::vector<double>& endMoments) {
    double largest = 0;
    for (double v : endMoments)
        if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    // For example, a largest end moment of 250000 gives a tolerance of 0.00025.
    return kMomentJumpShare * largest;
}

// The row under a design sheet's title that carries the mark of an unstable analysis.
constexpr int kMarkRow = 9;

void MarkUnstable(Book& report, int sheet, const DesignBasis& basis) {
    report.SetCurrentSheet(sheet);
    // The mark goes in row 9, column B. MarkUnstable also leaves the sheet current.
    WriteUnstableMark(report, kMarkRow, 2, false, basis.UnstableLine());
}

}  // namespace

bool DesignBasis::AnyUnstable() const {
    // Analyses are numbered from 1 to analyses.
    for (int a = 1; a <= analyses; ++a)
        if (engine->IsUnstable(a)) return true;
    return false;
}

bool DesignBasis::AllUnstable() const {
    for (int a = 1; a <= analyses; ++a)
        if (!engine->IsUnstable(a)) return false;
    // With no analyses the result is false, so an empty run counts as not all unstable.
    return analyses > 0;
}

bool DesignBasis::LeftOut(int a) const {
    // When all analyses are unstable, none is left out: the envelopes still use them and the
    // statuses carry the mark instead.
    return a >= 1 && a <= analyses && engine->IsUnstable(a) && !AllUnstable();
}

std::string DesignBasis::UnstableLine() const {
    if (!AnyUnstable()) return {};
    if (AllUnstable()) return std::string(kUnstableMark);
    // For example, with analyses 2 and 3 of 4 unstable, the line is the lead, then label 2 with
    // its name, ", ", label 3 with its name, then the tail.
    std::string line(kLeftOutLead);
    const char* separator = "";
    for (int a = 1; a <= analyses; ++a) {
        if (!LeftOut(a)) continue;
        line += separator;
        line += kCombinationNoLabel;
        line += NumToText(a);
        // Analysis a takes the name of the a-th active combination, when there is one.
        if (a <= static_cast<int>(names.size()))
            line += " (" + names[static_cast<std::size_t>(a - 1)] + ")";
        separator = ", ";
    }
    return line + std::string(kLeftOutTail);
}

int DesignBasis::AnalysisOfColumn(int c) const {
    int a = 0;
    // Counts the active flags among the first c combination columns. With flags {true, false,
    // true}, c = 3 gives 2. An inactive column c gives the analysis of the last active column
    // before it, or 0.
    for (int j = 1; j <= c && j <= static_cast<int>(activeCombination.size()); ++j)
        if (activeCombination[static_cast<std::size_t>(j - 1)]) ++a;
    return a;
}

// ---- Building and redesigning -------------------------------------------------------------

void BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine) {
    // A null engine is replaced by a default-constructed one, so every later dereference of
    // basis.engine has an object.
    if (!engine) engine = std::make_shared<const feEngine>();
    Book& project = RurururDataBook();
    Book& model = ElementDataBook();

    DesignBasis basis;
    basis.engine = engine;
    basis.analyses = engine->GetNumOfAnalysis();
    const int loads = CountRows(model, "Sheet8", 1);
    if (const int s8 = model.SheetIndex("Sheet8"); s8 > 0) {
        // Column 1 of each point-load row is its position, which FindPointLoadRow matches. Column
        // c > 1 holds combination c - 1, as MaxAbsInRow reads it.
        basis.pointLoadCols = model.LastUsedCol();
        for (int r = 1; r <= loads; ++r) {
            std::vector<double> row(static_cast<std::size_t>(basis.pointLoadCols));
            for (int c = 1; c <= basis.pointLoadCols; ++c)
                row[static_cast<std::size_t>(c - 1)] = model.SheetCellNumber(s8, r, c);
            basis.pointLoads.push_back(std::move(row));
        }
    }
    if (const int combos = project.SheetIndex(project::kCombinationsSheet); combos > 0) {
        project.SetCurrentSheet(combos);
        const CombinationTable table(project);
        for (int i = 1; i <= table.Count(); ++i)
            basis.activeCombination.push_back(ReadFlag(
                project, combos, table.Row(project::kCombinationActiveRow), table.Column(i)));
    }
    basis.system = GetCellInt(project, project::kSystem);
    for (const ActiveCombination& c : ActiveCombinations()) basis.names.push_back(c.name);

    // The basis is kept before any writer runs, so a writer that throws still leaves the new basis
    // kept for this report.
    Kept() = KeptBasis{&report, std::move(basis)};
    const DesignBasis& kept = Kept()->basis;
    ReportFlexureDesign(report, kept);
    ReportYield();
    ReportPunchingShear(report, kept);
    ReportYield();
    ReportBeamShear(report, kept);
}

bool RedesignSteel(Book& report) {
    const std::optional<KeptBasis>& kept = Kept();
    // Only the report whose build made the basis can be redesigned.
    if (!kept || kept->report != &report) return false;
    // A changed unit system would make the kept headings and factors wrong, so the caller gets
    // false instead.
    if (GetCellInt(RurururDataBook(), project::kSystem) != kept->basis.system) return false;
    // Each writer re-reads the design parameters, so changed steel data takes effect while the
    // engine's results are reused.
    ReportFlexureDesign(report, kept->basis);
    ReportPunchingShear(report, kept->basis);
    ReportBeamShear(report, kept->basis);
    // The new values' columns as wide as they are.
    for (int section = kTopSection; section <= kBeamSection; ++section)
        if (const int sheet = FindSheetIndex(report, ReportSheetName(section)); sheet > 0)
            FitSheetValues(report, sheet);
    return true;
}

void AciDesignSections::BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine) {
    fundara::BuildDesignSections(report, std::move(engine));
}

void AciDesignSections::ForgetResults() { Kept().reset(); }

// ---- Longitudinal steel --------------------------------------------------------------------

void ReportFlexureDesign(Book& report, const DesignBasis& basis) {
    Book& project = RurururDataBook();
    const feEngine& engine = *basis.engine;

    const bool topSelected = SectionSelected(kTopSection);
    const bool botSelected = SectionSelected(kBotSection);
    // Both calls come before the early return, so when neither section is selected both sheets are
    // deleted.
    const int topSheet = SectionSheet(report, kTopSection);
    const int botSheet = SectionSheet(report, kBotSection);
    if (!topSelected && !botSelected) return;
    // Redesign is enabled whenever either steel section is selected, even if neither sheet is in
    // the report.
    mainWindow().SetRedesignEnabled(true);
    // The sheets to write: selected and still in the report.
    std::vector<int> sheets;
    if (topSheet > 0) sheets.push_back(topSheet);
    if (botSheet > 0) sheets.push_back(botSheet);
    if (sheets.empty()) return;
    for (int s : sheets) ClearDataRows(report, s);

    double lengthOut = 1, areaOut = 1;
    if (basis.system == project::kSystemSI) {
        for (int s : sheets) {
            report.SetSheetCellText(s, 12, 2, "(m)");
            report.SetSheetCellText(s, 12, 5, "(cm)");
            report.SetSheetCellText(s, 12, 6, "(cm²)");
            report.SetSheetCellText(s, 12, 7, "(cm²)");
        }
        // Outside SI both factors stay 1 and spacings and areas are written in inches.
        lengthOut = Factor("in", "cm");
        areaOut = Factor("in²", "cm²");
    }

    // Section geometry of the elements: H start width, I end width, K thickness less cover.
    Book& model = ElementDataBook();
    const int s1 = model.SheetIndex("Sheet1");
    if (s1 < 1) throw FundaraError("The analysis model has no element table.", ErrorKind::Model);
    const int nE = engine.GetNumOfElements();
    auto H = [&](int e) { return model.SheetCellNumber(s1, e, 8); };
    auto I = [&](int e) { return model.SheetCellNumber(s1, e, 9); };
    auto K = [&](int e) { return model.SheetCellNumber(s1, e, 11); };
    std::vector<int> jumps;
    std::vector<double> width, thickness;
    // Each element gives its start width. Where element e's end width differs from element e + 1's
    // start width, a second point at that node gets e's end width. With H = (4,4,6) and I =
    // (4,5,6), width becomes (4,4,5,6,6) with one jump at e = 2.
    for (int e = 1; e < nE; ++e) {
        width.push_back(H(e));
        thickness.push_back(K(e));
        if (I(e) != H(e + 1)) {
            jumps.push_back(e);
            width.push_back(I(e));
            thickness.push_back(K(e));
        }
    }
    // The last element gives both its start and end, one point for each of the last two nodes.
    if (nE >= 1) {
        width.push_back(H(nE));
        width.push_back(I(nE));
        thickness.push_back(K(nE));
        thickness.push_back(K(nE));
    }

    // Moment envelope of the run's factored analyses (both sides include 0). A node takes the
    // moment at the start of the element right of it and, where a moment load (or a restrained
    // rotation) makes it differ, the one at the end of the element left of it.
    const int nodes = engine.GetNumOfNodes();
    NumberTable table;
    engine.GetX(table);
    std::vector<double> x = Numbers(table);
    std::vector<double> positive(static_cast<std::size_t>(nodes), 0.0);
    std::vector<double> negative(static_cast<std::size_t>(nodes), 0.0);
    auto take = [&](std::size_t n, double v) {
        if (v > positive[n]) positive[n] = v;
        if (v < negative[n]) negative[n] = v;
    };
    std::vector<double> ends;  // start and end moment of every element, as computed
    for (int a = 1; a <= basis.analyses; ++a) {
        // Left-out analyses add nothing to the envelope.
        if (basis.LeftOut(a)) continue;
        engine.GetMz2(a, table);
        const std::vector<double> m = Numbers(table);
        engine.EndMoments(a, ends);
        // Node n has moment m[n]. The ends hold a start and an end per element, so element n's
        // end, left of node n from 0, is ends[2n - 1].
        if (static_cast<int>(m.size()) < nodes || static_cast<int>(ends.size()) < 2 * (nodes - 1))
            throw FundaraError("The moments of analysis " + std::to_string(a) + " are incomplete.",
                               ErrorKind::Model);
        // The tolerance is worked out afresh for each analysis from its own end moments.
        const double tolerance = MomentJumpTolerance(ends);
        for (std::size_t n = 0; n < positive.size(); ++n) {
            take(n, m[n]);
            if (n == 0) continue;
            // The moment left of the node as the member forces read it.
            const double left = ends[2 * n - 1];
            if (std::isfinite(left) && std::fabs(left - m[n]) > tolerance)
                take(n, NumTextValue(left));
        }
    }
    if (static_cast<int>(x.size()) < nodes)
        throw FundaraError("The node positions are incomplete.", ErrorKind::Model);
    x.resize(static_cast<std::size_t>(nodes));
    // Going from the last jump back keeps earlier indices valid. A jump after element e duplicates
    // x[e] at index e + 1: x = (0,3,6,9) with a jump at 2 becomes (0,3,6,6,9), matching the
    // widths. Both envelopes are duplicated the same way.
    for (auto j = jumps.rbegin(); j != jumps.rend(); ++j) {
        const auto at = static_cast<std::ptrdiff_t>(*j);  // after node e + 1 (from 1)
        x.insert(x.begin() + at + 1, x[static_cast<std::size_t>(at)]);
        positive.insert(positive.begin() + at + 1, positive[static_cast<std::size_t>(at)]);
        negative.insert(negative.begin() + at + 1, negative[static_cast<std::size_t>(at)]);
    }

    const double lengthIn = Factor(GetStdUnit(project, "uLength"), "in");
    // The design works in inches and lb-in, so widths, thicknesses and moments are converted
    // before DesignFlexure.
    const double momentIn = Factor(GetStdUnit(project, "uMoment"), "lb-in");
    Design& design = TheDesign();
    design.ReadDesignParameters(project);

    // The stable analyses judge the design; with none, nothing is judged.
    const bool unstable = basis.AllUnstable();
    // One design point per node plus one per jump.
    const int P = nodes + static_cast<int>(jumps.size());
    if (static_cast<int>(width.size()) < P)
        throw FundaraError("The element table does not match the analysis model.",
                           ErrorKind::Model);
    auto write = [&](int sheet, int r, double xp, const FlexureDesign& f) {
        // The position is written in the standard length unit, unconverted; the SI heading for
        // column B is "(m)".
        report.SetSheetCellNumber(sheet, r, 2, xp);
        report.SetSheetCellText(sheet, r, 3, "#" + std::to_string(f.BarSize));
        report.SetSheetCellNumber(sheet, r, 4, f.NumBars);
        report.SetSheetCellNumber(sheet, r, 5, f.Spacing * lengthOut);
        report.SetSheetCellNumber(sheet, r, 6, f.AsReq * areaOut);
        report.SetSheetCellNumber(sheet, r, 7, f.AsProv * areaOut);
        report.SetSheetCellNumber(sheet, r, 8, f.Ratio);
        if (unstable)
            report.SetSheetCellText(sheet, r, 9, std::string(kUnstableStatus));
        else if (const char* status = FlexureStatusText(f.Status))
            report.SetSheetCellText(sheet, r, 9, status);
    };
    for (int p = 1; p <= P; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        const double b = width[i] * lengthIn;
        const double h = thickness[i] * lengthIn;
        // Top steel is designed for the magnitude of the most negative moment, bottom steel for
        // the most positive. Both are at least 0 from the envelope's start values.
        const double mTop = std::fabs(negative[i] * momentIn);
        const double mBot = positive[i] * momentIn;
        if (topSheet > 0) write(topSheet, p + 12, x[i], design.DesignFlexure(b, h, mTop));
        if (botSheet > 0) write(botSheet, p + 12, x[i], design.DesignFlexure(b, h, mBot));
    }

    for (int s : {botSheet, topSheet}) {
        if (s < 1) continue;
        report.SetCurrentSheet(s);
        // The legend starts four blank rows below the last data row, P + 12.
        report.SetActiveCell(P + 17, 2);
        report.SetBlockText(kSteelLegend);
    }
    // The formats reach two rows past the last data row.
    const int R = P + 14;
    for (int s : {topSheet, botSheet}) {
        if (s < 1) continue;
        if (basis.AnyUnstable()) MarkUnstable(report, s, basis);
        // This is needed when no mark was written, since MarkUnstable is what would otherwise make
        // the sheet current.
        report.SetCurrentSheet(s);
        Align(report, kFirstDataRow, 2, R, 8, HAlignRight);
        Align(report, kFirstDataRow, 9, R, 9, HAlignCenter);
        NumberFormat(report, kFirstDataRow, 2, R, 2);
        NumberFormat(report, kFirstDataRow, 5, R, 8);
    }
}

// ---- Punching shear ---------------------------------------------------------------------------

bool FindPointLoadRow(const DesignBasis& basis, double x, int& row) {
    // The first row within the tolerance wins. row is numbered from 1 and is left unchanged when
    // nothing matches.
    for (std::size_t i = 0; i < basis.pointLoads.size(); ++i) {
        if (std::fabs(x - basis.pointLoads[i][0]) < kPositionTolerance) {
            row = static_cast<int>(i) + 1;
            return true;
        }
    }
    return false;
}

double MaxAbsInRow(const DesignBasis& basis, int row, int& combination) {
    combination = 0;
    double max = 0;
    // at() throws on a row outside the table.
    const std::vector<double>& r = basis.pointLoads.at(static_cast<std::size_t>(row - 1));
    for (int c = 2; c <= static_cast<int>(r.size()); ++c) {
        if (basis.LeftOut(basis.AnalysisOfColumn(c - 1))) continue;
        const double v = std::fabs(r[static_cast<std::size_t>(c - 1)]);
        // Only a strictly larger value replaces the maximum, so the first of equal loads keeps the
        // combination. A result of 0 means every considered load is zero or every column is left
        // out.
        if (v > max) {
            max = v;
            combination = c - 1;
        }
    }
    return max;
}

namespace {

// Whether the column's footprint stays on the rururur and the column is not wider.
bool ColumnOnRururur(double xc, double c2, double c1, double Lf, double Bf) {
    // The footprint runs from xc - c1/2 to xc + c1/2 along the length and is c2 wide across it.
    return !(xc - c1 / 2 < 0 || xc + c1 / 2 > Lf || c2 > Bf);
}

struct CriticalSection {
    double w, x1, x2;
};

CriticalSection Critical(double xc, double c2, double c1, double d, double Lf, double Bf) {
    // The rectangle lies d/2 outside each column face and is clipped to the rururur. For example,
    // xc = 1, c1 = 0.5, c2 = 0.4, d = 0.6, Lf = 10 and Bf = 3 give w = 1.0, x1 = 0.45 and x2 =
    // 1.55.
    CriticalSection s{c2 + d, xc - c1 / 2 - d / 2, xc + c1 / 2 + d / 2};
    if (s.w > Bf) s.w = Bf;
    if (s.x1 <= 0) s.x1 = 0;
    if (s.x2 >= Lf) s.x2 = Lf;
    return s;
}

}  // namespace

double PunchingPerimeter(double xc, double c2, double c1, double d, double Lf, double Bf) {
    if (!ColumnOnRururur(xc, c2, c1, Lf, Bf)) return 0;
    const CriticalSection s = Critical(xc, c2, c1, d, Lf, Bf);
    double bo = 0;
    // A side cut off by an edge of the rururur is not part of the perimeter. The earlier example
    // gives 1.0 + 1.0 + 2 × 1.1 = 4.2. With Bf = 0.9 the width clips to 0.9, the long sides drop
    // out, and bo = 1.8.
    if (s.x1 > 0) bo += s.w;
    if (s.x2 < Lf) bo += s.w;
    if (s.w < Bf) bo += 2 * (s.x2 - s.x1);
    return bo;
}

double PunchingArea(double xc, double c2, double c1, double d, double Lf, double Bf) {
    if (!ColumnOnRururur(xc, c2, c1, Lf, Bf)) return 0;
    const CriticalSection s = Critical(xc, c2, c1, d, Lf, Bf);
    // The area of the clipped rectangle: 1.1 × 1.0 = 1.1 in the earlier example.
    return (s.x2 - s.x1) * s.w;
}

double SoilPressureAt(double x, const std::vector<double>& pressures,
                      const std::vector<double>& nodeX) {
    if (nodeX.size() < pressures.size())
        throw FundaraError("The soil pressures do not match the node positions.", ErrorKind::Model);
    // The first node interval holding x gives the pressure; an x outside every interval gives 0.
    for (std::size_t i = 0; i + 1 < pressures.size(); ++i) {
        if (nodeX[i] <= x && x <= nodeX[i + 1])
            return Interpolate(pressures[i], pressures[i + 1], nodeX[i + 1] - nodeX[i],
                               x - nodeX[i]);
    }
    return 0;
}

std::string PunchingShearStatus(double vu, double ratio) {
    // Zero net shear always passes. Otherwise the capacity-to-net-shear ratio must reach 1 in
    // magnitude.
    return vu == 0 || std::fabs(ratio) >= 1.0 ? "Pass" : "Fail";
}

void ReportPunchingShear(Book& report, const DesignBasis& basis) {
    Book& project = RurururDataBook();
    if (!SectionSelected(kPunchingSection)) {
        DeleteSectionSheet(report, kPunchingSection);
        return;
    }
    const std::vector<int> columnRows =
        ProjectRecords(project, project::kColumnsSheet, project::kColumnX);
    const int n = static_cast<int>(columnRows.size());
    // Without point loads or column records the sheet is deleted.
    if (basis.pointLoads.empty() || n < 1) {
        DeleteSectionSheet(report, kPunchingSection);
        return;
    }
    const int sheet = FindSheetIndex(report, ReportSheetName(kPunchingSection));
    if (sheet < 1) return;

    Design& design = TheDesign();
    design.ReadDesignParameters(project);
    const std::string stdLength = GetStdUnit(project, "uLength");
    const double fL = Factor(GetParamUnit(project, "Column Length"), stdLength, "1.0");
    const double fW = Factor(GetParamUnit(project, "Column Width"), stdLength, "1.0");
    const double fX = Factor(GetParamUnit(project, "Column X-Coordinate"), stdLength, "1.0");
    const double fIn = Factor(stdLength, "in", "1.0");
    // Capacities come in pounds and are written in kips, or in kN for SI.
    double fOut = 1, fF = Factor("lb", "kip", "1");

    ClearDataRows(report, sheet);
    if (basis.system == project::kSystemSI) {
        const char* si[] = {"(m)",   nullptr, "(cm)", "(cm)", "(m²)",
                            "(kPa)", "(kN)",  "(kN)", "(kN)", "(kN)"};
        for (int c = 2; c <= 11; ++c)
            if (si[c - 2]) report.SetCellText(12, c, si[c - 2]);
        fOut = Factor("in", "cm", "1");
        fF = Factor("lb", "kN", "1");
    }

    const double Lf = GetRurururLength();
    NumberTable nodeTable;
    basis.engine->GetX(nodeTable);
    const std::vector<double> nodeX = Numbers(nodeTable);
    const int columns = project.SheetIndex(project::kColumnsSheet);
    int k = 0;
    bool unstable = false;
    for (int i : columnRows) {
        const double c2 = ColumnCellNumber(project, columns, i, project::kColumnWidth) * fW;
        const double c1 = ColumnCellNumber(project, columns, i, project::kColumnLength) * fL;
        const double xc = ColumnCellNumber(project, columns, i, project::kColumnX) * fX;
        int row = 0;
        // A column with no point load at its position, or none in any considered combination,
        // writes no row; k counts only the rows written.
        if (!FindPointLoadRow(basis, xc, row)) continue;
        int combination = 0;
        const double Pcol = MaxAbsInRow(basis, row, combination);
        if (combination == 0) continue;  // no load in any active combination
        ++k;
        const int r = 12 + k;

        double Bf = 0, t = 0;
        GetSectionAt(xc, Bf, t);
        const double dIn = ShearDepth(project, t, fIn);
        // d in the standard length unit, as the critical-section geometry needs.
        const double d = dIn / fIn;
        // One column off the rururur aborts the whole section.
        if (!ColumnOnRururur(xc, c2, c1, Lf, Bf))
            throw FundaraError("Punching shear: the column at x = " + NumToText(xc) +
                                   " has no critical perimeter on the rururur.",
                               ErrorKind::Model);
        const double bo = PunchingPerimeter(xc, c2, c1, d, Lf, Bf);
        const double Ap = PunchingArea(xc, c2, c1, d, Lf, Bf);
        // The critical rectangle holds the whole rururur: no section to punch through.
        const bool outside = bo == 0;

        // The governing analysis is the one of the combination with the largest column load.
        const int a = basis.AnalysisOfColumn(combination);
        if (a < 1 || a > basis.analyses)
            throw FundaraError(
                "Punching shear: combination " + std::to_string(combination) + " has no analysis.",
                ErrorKind::Model);
        const std::vector<double> pressures =
            TableColumn(basis.engine->Pressures(a), 4, "soil pressure");
        const double qo = SoilPressureAt(xc, pressures, nodeX);

        report.SetCurrentSheet(sheet);
        report.SetCellNumber(r, 2, xc);
        report.SetCellNumber(r, 9, Pcol);
        report.SetCellNumber(r, 7, qo);
        report.SetCellNumber(r, 3, GetCellSingle(project, "vShearRF"));
        report.SetCellNumber(r, 4, bo * fIn * fOut);
        report.SetCellNumber(r, 5, dIn * fOut);
        report.SetCellNumber(r, 6, Ap);
        const std::string row13 = std::to_string(r);
        // Column H is the area times the soil pressure, the soil reaction inside the critical
        // section. Column K is the column load less that reaction.
        report.SetCellFormula(r, 8, "F" + row13 + "*G" + row13);
        report.SetCellFormula(r, 11, "I" + row13 + "-H" + row13);
        // Columns H and K are still written; J, L and the ratio stay empty.
        if (outside) {  // no capacity and no ratio: the row says so
            report.SetCellText(r, 13, std::string(kPunchingOutside));
            continue;
        }
        report.SetCellNumber(r, 10,
                             design.PunchingShearCapacity(c1 * fIn, c2 * fIn, bo * fIn, dIn) * fF);
        // The ratio is capacity over net punching force.
        report.SetCellFormula(r, 12, "J" + row13 + "/K" + row13);
        // The soil pressure of an unstable governing analysis judges nothing.
        if (basis.engine->IsUnstable(a)) {
            report.SetCellText(r, 13, std::string(kUnstableStatus));
            unstable = true;
        } else {
            report.SetCellText(
                r, 13, PunchingShearStatus(report.CellNumber(r, 11), report.CellNumber(r, 12)));
        }
    }

    if (unstable || basis.AnyUnstable()) MarkUnstable(report, sheet, basis);
    report.SetCurrentSheet(sheet);
    // The range follows the number of column records, n, not the rows written.
    Align(report, kFirstDataRow, 2, n + 14, 13, HAlignRight);
    NumberFormat(report, kFirstDataRow, 2, n + 14, 13);
}

// ---- Beam shear ---------------------------------------------------------------------------------

double MaxShearAtSections(double x, const std::vector<double>& ends,
                          const std::vector<double>& positive,
                          const std::vector<double>& negative) {
    if (positive.size() < ends.size() || negative.size() < ends.size())
        throw FundaraError("The shear envelope does not match the element ends.", ErrorKind::Model);
    // The first segment holding x is used. The positive and negative envelopes are interpolated
    // separately, and the larger magnitude wins.
    for (std::size_t p = 0; p + 1 < ends.size(); ++p) {
        if (ends[p] <= x && x <= ends[p + 1]) {
            const double length = ends[p + 1] - ends[p], offset = x - ends[p];
            const double vp = Interpolate(positive[p], positive[p + 1], length, offset);
            const double vn =
                Interpolate(std::fabs(negative[p]), std::fabs(negative[p + 1]), length, offset);
            return MaxValue({vp, vn});
        }
    }
    return 0;
}

// Only a ratio strictly above 1 passes; a ratio of exactly 1 fails here, unlike punching shear.
std::string BeamShearStatus(double ratio) { return ratio > 1.0 ? "Pass" : "Fail"; }

void ReportBeamShear(Book& report, const DesignBasis& basis) {
    Book& project = RurururDataBook();
    if (!SectionSelected(kBeamSection)) {
        DeleteSectionSheet(report, kBeamSection);
        return;
    }
    const std::vector<int> columnRows =
        ProjectRecords(project, project::kColumnsSheet, project::kColumnX);
    if (columnRows.empty()) {
        DeleteSectionSheet(report, kBeamSection);
        return;
    }
    const int sheet = FindSheetIndex(report, ReportSheetName(kBeamSection));
    if (sheet < 1) return;

    Design& design = TheDesign();
    design.ReadDesignParameters(project);
    const std::string stdLength = GetStdUnit(project, "uLength");
    const double fL = Factor(GetParamUnit(project, "Column Length"), stdLength, "1.0");
    const double fX = Factor(GetParamUnit(project, "Column X-Coordinate"), stdLength, "1.0");
    const double fIn = Factor(stdLength, "in", "1.0");

    std::vector<double> widths, depths, positions;
    const int columns = project.SheetIndex(project::kColumnsSheet);
    for (int i : columnRows) {
        const double c1 = ColumnCellNumber(project, columns, i, project::kColumnLength) * fL;
        const double xc = ColumnCellNumber(project, columns, i, project::kColumnX) * fX;
        double Bf = 0, t = 0;
        GetSectionAt(xc, Bf, t);
        const double dIn = ShearDepth(project, t, fIn);
        const double d = dIn / fIn;
        // Each column gives two critical sections, one at d beyond each face. Both take the width
        // and depth at the column's centre, in inches.
        widths.insert(widths.end(), 2, Bf * fIn);
        depths.insert(depths.end(), 2, dIn);
        positions.push_back(xc - c1 / 2 - d);
        positions.push_back(xc + c1 / 2 + d);
    }
    const double Lf = GetRurururLength();
    // The loop runs backwards, so an erase never shifts an index still to be checked. For example,
    // xc = 0.3, c1 = 0.4 and d = 0.5 give -0.4, which is dropped, and 1.0, which is kept.
    for (std::size_t j = positions.size(); j-- > 0;) {
        if (positions[j] < 0 || positions[j] > Lf) {
            const auto at = static_cast<std::ptrdiff_t>(j);
            positions.erase(positions.begin() + at);
            widths.erase(widths.begin() + at);
            depths.erase(depths.begin() + at);
        }
    }
    const int m = static_cast<int>(positions.size());

    ClearDataRows(report, sheet);
    double fOut = 1, fF = Factor("lb", "kip", "1");
    if (basis.system == project::kSystemSI) {
        report.SetCellText(12, 2, "(m)");
        report.SetCellText(12, 4, "(cm)");
        report.SetCellText(12, 5, "(cm)");
        report.SetCellText(12, 6, "(kN)");
        report.SetCellText(12, 7, "(kN)");
        fOut = Factor("in", "cm", "1");
        fF = Factor("lb", "kN", "1");
    }

    NumberTable table;
    basis.engine->GetX2(table);
    const std::vector<double> ends = Numbers(table);
    // The shear envelope is kept at every element end that GetX2 gives. Both sides start at 0.
    std::vector<double> positive(ends.size(), 0.0), negative(ends.size(), 0.0);
    for (int a = 1; a <= basis.analyses; ++a) {
        if (basis.LeftOut(a)) continue;
        basis.engine->GetVx(a, table);
        const std::vector<double> v = Numbers(table);
        if (v.size() < ends.size())
            throw FundaraError("The shears of analysis " + std::to_string(a) + " are incomplete.",
                               ErrorKind::Model);
        for (std::size_t p = 0; p < ends.size(); ++p) {
            if (v[p] > positive[p]) positive[p] = v[p];
            if (v[p] < negative[p]) negative[p] = v[p];
        }
    }

    // The stable analyses judge the design; with none, nothing is judged.
    const bool unstable = basis.AllUnstable();
    // MarkUnstable makes the sheet current too; SetCurrentSheet below covers the case with no
    // mark.
    if (basis.AnyUnstable()) MarkUnstable(report, sheet, basis);
    report.SetCurrentSheet(sheet);
    const double phi = GetCellSingle(project, "vShearRF");
    for (int j = 1; j <= m; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        const int r = 12 + j;
        const double capacity = design.BeamShearCapacity(widths[i], depths[i]);
        report.SetCellNumber(r, 2, positions[i]);
        report.SetCellNumber(r, 3, phi);
        report.SetCellNumber(r, 4, widths[i] * fOut);
        report.SetCellNumber(r, 5, depths[i] * fOut);
        report.SetCellNumber(r, 6, capacity * fF);
        const double vu = MaxShearAtSections(positions[i], ends, positive, negative);
        report.SetCellNumber(r, 7, vu);
        // The shear is floored at 0.0001 so a zero shear gives a large ratio, not a division by
        // zero.
        report.SetCellNumber(r, 8, capacity * fF / MaxValue({vu, 0.0001}));
        report.SetCellText(
            r, 9,
            unstable ? std::string(kUnstableStatus) : BeamShearStatus(report.CellNumber(r, 8)));
    }
    // As for punching shear, the range runs two rows past the last data row.
    Align(report, kFirstDataRow, 2, m + 14, 10, HAlignRight);
    NumberFormat(report, kFirstDataRow, 2, m + 14, 8);
}

}  // namespace fundara
