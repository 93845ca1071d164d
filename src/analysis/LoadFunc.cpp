// Load assembly: nodal loads and fixed-end actions per load case and per combination.
#include "analysis/LoadFunc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "analysis/EqLoads.h"
#include "analysis/GeometryFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelUnits.h"
#include "workbook/Container.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/Platform.h"

namespace fundara {

namespace {

// What the last BuildLoadCases left for the other operations.
struct LoadState {
    bool outOfBounds = false;
    double startOffset = 0;
    double endOffset = 0;
    int caseCount = 0;         // rows of "LoadCases"
    int combinationCount = 0;  // columns of "Combinations"
    int pointLoadPositions = 0;
};
LoadState gLoads;
LoadOffsetSource gOffsetSource = nullptr;

// Loads are built where they are stored: a load end on a node gives a piece of no length,
// which carries nothing, so no end needs moving off a node.
double DrawOffset() { return gOffsetSource ? gOffsetSource() : 0.0; }

// A load end this close beyond the rururur's end (relative, for lengths above 1) lies on it:
// the input check compares positions with the length in single precision.
constexpr double kLoadEndRounding = 1e-6;

using namespace layout;
using namespace project;

const char kPointOutText[] = "You have a Point Load out of bounds.";
const char kDistributedOutText[] = "You have a Uniform Load out of bounds.";

// The loads of a load sheet: its records, as the input check reads them.
std::vector<int> LoadRows(const Book& project, std::string_view sheetName, int sheet) {
    return RecordRows(project, sheet, LoadRulesOf(sheetName).columns);
}

std::string BlockRef(int rows, int cols) {
    return "A1:" + Book::ColumnLetters(cols) + std::to_string(rows);
}

// Fills rows x cols from A1 of a sheet with zeros and leaves the sheet current with the block
// selected, as filling the formula "0" over the block does.
void ZeroBlock(Book& book, const char* sheetName, int rows, int cols) {
    const int sheet = SheetOf(book, sheetName);
    // Bands of rows, so that the sheet takes each band's room at once.
    const int band = std::min(rows, 256);
    const std::vector<double> zeros(static_cast<std::size_t>(band) * static_cast<std::size_t>(cols),
                                    0.0);
    for (int r = 1; r <= rows; r += band)
        book.SetBlockNumbers(sheet, r, 1, std::min(band, rows - r + 1), cols, zeros.data());
    SelectSheet(book, sheetName);
    book.SetSelection(BlockRef(rows, cols));
}

// A block of numbers of a sheet held in memory, row by row: read once, added into, written
// back once.
class NumberBlock {
public:
    NumberBlock() = default;
    NumberBlock(Book& book, int sheet, int r1, int c1, int rows, int cols) {
        Read(book, sheet, r1, c1, rows, cols);
    }
    // Reads another block into the same memory.
    void Read(Book& book, int sheet, int r1, int c1, int rows, int cols) {
        sheet_ = sheet;
        r1_ = r1;
        c1_ = c1;
        rows_ = rows;
        cols_ = cols;
        if (rows > 0 && cols > 0)
            book.GetRangeNumbers(sheet, r1, c1, r1 + rows - 1, c1 + cols - 1, v_);
        else
            v_.clear();
    }
    double& at(int row, int col) {  // from 1, within the block
        return v_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) +
                  static_cast<std::size_t>(col - 1)];
    }
    double* Row(int row) {  // from 1: the row's first value
        return v_.data() + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_);
    }
    void Write(Book& book) const {
        if (!v_.empty()) book.SetBlockNumbers(sheet_, r1_, c1_, rows_, cols_, v_.data());
    }
    // Writes the columns [c1, c2] of the block (from 1, within the block) only.
    void WriteColumns(Book& book, int c1, int c2) {
        if (v_.empty()) return;
        if (c1 == 1 && c2 == cols_) {
            Write(book);
            return;
        }
        const int width = c2 - c1 + 1;
        part_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(width));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < width; ++c)
                part_[static_cast<std::size_t>(r * width + c)] =
                    v_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                       static_cast<std::size_t>(c1 - 1 + c)];
        book.SetBlockNumbers(sheet_, r1_, c1_ + c1 - 1, rows_, width, part_.data());
    }

private:
    int sheet_ = 0, r1_ = 1, c1_ = 1, rows_ = 0, cols_ = 0;
    std::vector<double> v_, part_;
};

// One load build: the books, the sheets, the node positions and the case being built.
class CaseBuilder {
public:
    CaseBuilder(Book& project, Book& model) : project_(project), model_(model) {
        s1_ = SheetOf(model_, kElementSheet);
        s2_ = SheetOf(model_, kNodeSheet);
        s3_ = SheetOf(model_, kCaseNodalSheet);
        s4_ = SheetOf(model_, kCaseEndSheet);
        s7_ = SheetOf(model_, kCasePointSheet);
    }

    void ReadLoadUnitFactors() {
        poFactor_ = UnitFactor(project_, "vPo");
        moFactor_ = UnitFactor(project_, "vMo");
        xoFactor_ = UnitFactor(project_, "vXo");
        woFactor_ = UnitFactor(project_, "vWo");
        distFactor_ = UnitFactor(project_, "vDist_a_b");
        trapWFactor_ = UnitFactor(project_, "vTrapW_ab");
        trapDistFactor_ = UnitFactor(project_, "vTrapDist_ab");
        paFactor_ = UnitFactor(project_, "vPa");
        pressDistFactor_ = UnitFactor(project_, "vPressDist_a_b");
        share_ = NodeShareDistance(project_);
    }

    // Counts, offsets, zeroed case and combination blocks, empty point-load tables.
    void InitLoadSheets() {
        n_ = CountRows(model_, kNodeSheet, kNode);
        const int endRows = 2 * (n_ - 1);
        SelectSheet(project_, kLoadCasesSheet);  // reports a missing sheet
        gLoads.caseCount = static_cast<int>(LoadCaseRows(project_).size());
        gLoads.startOffset = DrawOffset();
        gLoads.endOffset = DrawOffset();
        const int C = gLoads.caseCount, M = gLoads.combinationCount;
        if (C > 0 && n_ > 0) ZeroBlock(model_, kCaseNodalSheet, n_, 3 * C);
        if (C > 0 && endRows > 0) ZeroBlock(model_, kCaseEndSheet, endRows, 3 * C);
        if (M > 0 && n_ > 0) ZeroBlock(model_, kCombNodalSheet, n_, 3 * M);
        if (M > 0 && endRows > 0) ZeroBlock(model_, kCombEndSheet, endRows, 3 * M);
        // The case blocks are built in memory and written once, by Finish.
        if (C > 0 && n_ > 0) nodal_ = NumberBlock(model_, s3_, 1, 1, n_, 3 * C);
        if (C > 0 && endRows > 0) ends_ = NumberBlock(model_, s4_, 1, 1, endRows, 3 * C);
        for (const char* sheet : {kCasePointSheet, kCombPointSheet}) {
            SelectSheet(model_, sheet);
            ClearSheet(model_, ClearKind::Contents);
        }
        gLoads.pointLoadPositions = 0;
        x_.assign(static_cast<std::size_t>(n_ + 1), 0.0);
        for (int i = 1; i <= n_; ++i)
            x_[static_cast<std::size_t>(i)] = model_.SheetCellNumber(s2_, i, kX);
    }

    // Writes the case blocks into "Sheet3" and "Sheet4".
    void Finish() {
        nodal_.Write(model_);
        ends_.Write(model_);
    }

    void BuildCase(int k, const std::string& name) {
        case_ = k;
        column_ = LoadColumn(k);
        SelfWeightLoads(name);
        PointLoadsOfCase(name);
        UniformLoadsOfCase(name);
        TrapLoadsOfCase(name);
        PressureLoadsOfCase(name);
    }

private:
    double X(int node) const { return x_[static_cast<std::size_t>(node)]; }

    // The first element k in first..last-1 with x_k <= x <= x_k+1 (both ends included, so a
    // position on an inner node belongs to the element on its left).
    bool FindElement(double x, int& first, int& last) const {
        for (int k = first; k <= last - 1; ++k) {
            if (X(k) <= x && x <= X(k + 1)) {
                first = k;
                last = k + 1;
                return true;
            }
        }
        return false;
    }

    void Add(int sheet, int row, int col, double v) {
        model_.SetSheetCellNumber(sheet, row, col, model_.SheetCellNumber(sheet, row, col) + v);
    }

    // Start actions to the start node's row, end actions to the end node's row.
    void AddEndActionsSheet3(int e, const EndActions& a) {
        for (int j = 0; j < 3; ++j) {
            nodal_.at(e, column_ + j) += a[static_cast<std::size_t>(j)];          // start node
            nodal_.at(e + 1, column_ + j) += a[static_cast<std::size_t>(j + 3)];  // end node
        }
    }

    void AddEndActionsSheet4(int e, const EndActions& a) {
        for (int j = 0; j < 3; ++j) {
            ends_.at(StartRow(e), column_ + j) += a[static_cast<std::size_t>(j)];
            ends_.at(EndRow(e), column_ + j) += a[static_cast<std::size_t>(j + 3)];
        }
    }

    void AddElementActions(int e, const EndActions& a) {
        AddEndActionsSheet3(e, a);
        AddEndActionsSheet4(e, a);
    }

    // The force Po added to the row of its position in "Sheet7" (positions within the
    // tolerance share a row), or to a new row.
    void AddElementLoad(double x, double Po) {
        const int rows = gLoads.pointLoadPositions;
        for (int r = 1; r <= rows; ++r) {
            if (std::fabs(model_.SheetCellNumber(s7_, r, kPositionColumn) - x) <
                kPointLoadPositionTolerance) {
                Add(s7_, r, PointColumn(case_), Po);
                return;
            }
        }
        const int r = ++gLoads.pointLoadPositions;
        model_.SetSheetCellNumber(s7_, r, kPositionColumn, x);
        model_.SetSheetCellNumber(s7_, r, PointColumn(case_), Po);
    }

    void OutOfBounds(const char* text) {
        MsgBox(text, MsgIcon::Exclamation, "Fundara");
        gLoads.outOfBounds = true;
    }

    // The loads of a load sheet that belong to the case and are active.
    template <typename Fn>
    void ForEachLoad(const char* sheetName, const std::string& name, Fn fn) {
        SelectSheet(project_, sheetName);  // as counting its rows does
        const int sheet = SheetOf(project_, sheetName);
        for (int r : LoadRows(project_, sheetName, sheet)) {
            if (!SameCaseName(project_.SheetCellText(sheet, r, kLoadCase), name)) continue;
            if (!ReadFlag(project_, sheet, r, kLoadEnabled)) continue;
            auto value = [&](int col) { return StoredCellNumber(project_, sheet, r, col); };
            fn(value);
        }
    }

    // A load position b (a point load, the end of a distributed load), moved onto the
    // rururur's end when it lies within rounding beyond it.
    double LoadEnd(double b) const {
        if (n_ > 0 && b > X(n_) && b <= X(n_) + kLoadEndRounding * std::max(1.0, X(n_)))
            return X(n_);
        return b;
    }

    // The span [a, b] as elements ea..eb; false (and the message) when either end finds none.
    bool FindSpan(double a, double b, int& ea, int& eb) {
        int first = 1, last = n_;
        if (FindElement(a, first, last)) {
            ea = first;
            first = ea;
            last = n_;
            if (FindElement(b, first, last)) {
                eb = first;
                return true;
            }
        }
        OutOfBounds(kDistributedOutText);
        return false;
    }

    void SelfWeightLoads(const std::string& name) {
        if (!IsSelfweightCase(name)) return;
        for (int e = 1; e <= n_ - 1; ++e) {
            const double L = model_.SheetCellNumber(s1_, e, kLength);
            AddElementActions(e,
                              TrapezoidalEndForces(-model_.SheetCellNumber(s1_, e, kWT1),
                                                   -model_.SheetCellNumber(s1_, e, kWT2), 0, L, L));
        }
    }

    void PointLoadsOfCase(const std::string& name) {
        ForEachLoad(kPointLoadsSheet, name, [&](auto value) {
            const double Po = value(kPointForce) * poFactor_, Mo = value(kPointMoment) * moFactor_,
                         x = LoadEnd(value(kPointX) * xoFactor_);
            AddElementLoad(x, Po);
            int first = 1, last = n_;
            if (!FindElement(x, first, last)) {
                OutOfBounds(kPointOutText);
                return;
            }
            const int e = first;
            const double a = x - X(e), L = X(e + 1) - X(e);
            // Within the share distance of a node the load acts on the nearer node, where a
            // column sharing that node stands: a nodal force Po and moment -Mo.
            if (a < share_ || L - a < share_) {
                const int node = a <= L - a ? e : e + 1;
                nodal_.at(node, column_ + 1) += Po;
                nodal_.at(node, column_ + 2) += -Mo;
                return;
            }
            const EndActions actions = PointLoadEndForces(Po, Mo, a, L);
            AddElementActions(e, actions);
        });
    }

    void UniformLoadsOfCase(const std::string& name) {
        ForEachLoad(kUniformLoadsSheet, name, [&](auto value) {
            const double w = value(kUniformIntensity) * woFactor_;
            const double a = value(kUniformStart) * distFactor_ + gLoads.startOffset;
            const double b = LoadEnd(value(kUniformEnd) * distFactor_ - gLoads.endOffset);
            int ea = 0, eb = 0;
            if (!FindSpan(a, b, ea, eb)) return;
            for (int e = ea; e <= eb; ++e) {
                const double L = X(e + 1) - X(e);
                AddElementActions(e, UniformLoadEndForces(w, 0, L, L));
            }
            const double La = X(ea + 1) - X(ea), Lb = X(eb + 1) - X(eb);
            AddElementActions(ea, UniformLoadEndForces(-w, 0, a - X(ea), La));
            AddElementActions(eb, UniformLoadEndForces(-w, b - X(eb), Lb, Lb));
        });
    }

    void TrapLoadsOfCase(const std::string& name) {
        ForEachLoad(kTrapezoidalLoadsSheet, name, [&](auto value) {
            const double wa = value(kTrapezoidStartIntensity) * trapWFactor_,
                         wb = value(kTrapezoidEndIntensity) * trapWFactor_;
            const double a = value(kTrapezoidStart) * trapDistFactor_ + gLoads.startOffset;
            const double b = LoadEnd(value(kTrapezoidEnd) * trapDistFactor_ - gLoads.endOffset);
            if (!(b > a))
                throw FundaraError("A trapezoidal load of case " + name + " has no length",
                                   ErrorKind::Model);
            // The trapezoid's intensity, extended linearly beyond a and b.
            auto w = [&](double x) { return Interpolate(wa, wb, b - a, x - a); };
            int ea = 0, eb = 0;
            if (!FindSpan(a, b, ea, eb)) return;
            for (int e = ea; e <= eb; ++e) {
                const double L = X(e + 1) - X(e);
                AddElementActions(e, TrapezoidalEndForces(w(X(e)), w(X(e + 1)), 0, L, L));
            }
            const double La = X(ea + 1) - X(ea), Lb = X(eb + 1) - X(eb);
            AddElementActions(ea, TrapezoidalEndForces(-w(X(ea)), -wa, 0, a - X(ea), La));
            AddElementActions(eb, TrapezoidalEndForces(-wb, -w(X(eb + 1)), b - X(eb), Lb, Lb));
        });
    }

    // A pressure is a line load of pressure times the element's width.
    void PressureLoadsOfCase(const std::string& name) {
        ForEachLoad(kPressureLoadsSheet, name, [&](auto value) {
            const double p = value(kPressure) * paFactor_;
            const double a = value(kPressureStart) * pressDistFactor_ + gLoads.startOffset;
            const double b = LoadEnd(value(kPressureEnd) * pressDistFactor_ - gLoads.endOffset);
            int ea = 0, eb = 0;
            if (!FindSpan(a, b, ea, eb)) return;
            auto wid1 = [&](int e) { return model_.SheetCellNumber(s1_, e, kWid1); };
            auto wid2 = [&](int e) { return model_.SheetCellNumber(s1_, e, kWid2); };
            for (int e = ea; e <= eb; ++e) {
                const double L = X(e + 1) - X(e);
                AddElementActions(e, TrapezoidalEndForces(p * wid1(e), p * wid2(e), 0, L, L));
            }
            const double La = X(ea + 1) - X(ea), Lb = X(eb + 1) - X(eb);
            const double a0 = a - X(ea), b0 = b - X(eb);
            const double widthA = Interpolate(wid1(ea), wid2(ea), La, a0);
            const double widthB = Interpolate(wid1(eb), wid2(eb), Lb, b0);
            AddElementActions(ea, TrapezoidalEndForces(-p * wid1(ea), -p * widthA, 0, a0, La));
            AddElementActions(eb, TrapezoidalEndForces(-p * widthB, -p * wid2(eb), b0, Lb, Lb));
        });
    }

    Book& project_;
    Book& model_;
    int s1_ = 0, s2_ = 0, s3_ = 0, s4_ = 0, s7_ = 0;
    int n_ = 0;
    NumberBlock nodal_, ends_;  // "Sheet3" and "Sheet4" while the cases are built
    std::vector<double> x_;     // node positions, from index 1
    int case_ = 0;              // the load case being built
    int column_ = 0;            // its first column, 3k - 2
    double poFactor_ = 1, moFactor_ = 1, xoFactor_ = 1, woFactor_ = 1, distFactor_ = 1;
    double trapWFactor_ = 1, trapDistFactor_ = 1, paFactor_ = 1, pressDistFactor_ = 1;
    double share_ = 0;  // NodeShareDistance
};

// The active flags of the load cases 1..C.
std::vector<bool> ActiveCases(Book& project, int C) {
    std::vector<bool> active(static_cast<std::size_t>(C + 1), false);
    if (C == 0) return active;
    const int sheet = SheetOf(project, kLoadCasesSheet);
    const std::vector<int> rows = LoadCaseRows(project);
    for (int k = 1; k <= C && k <= static_cast<int>(rows.size()); ++k)
        active[static_cast<std::size_t>(k)] =
            ReadFlag(project, sheet, rows[static_cast<std::size_t>(k - 1)], kCaseActive);
    return active;
}

// The combinations' table, the sheet made current; a missing sheet is reported.
CombinationTable Combinations(Book& project) {
    SelectSheet(project, kCombinationsSheet);
    return CombinationTable(project);
}

// The same leaving the current sheet; a missing sheet throws.
CombinationTable CombinationsOf(Book& project) {
    SheetOf(project, kCombinationsSheet);
    return CombinationTable(project);
}

}  // namespace

void BuildLoadCases() {
    Book& project = RurururDataBook();
    Book& model = ElementDataBook();
    gLoads = LoadState{};
    const CombinationTable table = Combinations(project);
    gLoads.combinationCount = table.Count();
    CaseBuilder builder(project, model);
    builder.ReadLoadUnitFactors();
    builder.InitLoadSheets();

    const int cases = SheetOf(project, kLoadCasesSheet);
    const int combinations = SheetOf(project, kCombinationsSheet);
    const std::vector<int> caseRows = LoadCaseRows(project);
    try {
        for (int k = 1; k <= gLoads.caseCount; ++k) {
            const int row = caseRows[static_cast<std::size_t>(k - 1)];
            const std::string name = project.SheetCellText(cases, row, kCaseName);
            bool used = false;
            for (int i = 1; i <= gLoads.combinationCount && !used; ++i) {
                const int c = table.Column(i);
                used = ReadFlag(project, combinations, table.Row(kCombinationActiveRow), c) &&
                       ReadFlag(project, combinations, table.Row(CombinationIncludedRow(k)), c);
            }
            const bool active = ReadFlag(project, cases, row, kCaseActive);
            if (active && used) builder.BuildCase(k, name);
        }
    } catch (const FundaraError&) {
        builder.Finish();  // the tables hold what was built up to the failure
        throw;
    }
    builder.Finish();

    gLoads.pointLoadPositions = CountRows(model, kCasePointSheet, kPositionColumn);
    if (gLoads.pointLoadPositions > 0) {
        const std::string range = "A1:A" + std::to_string(gLoads.pointLoadPositions);
        if (!CopyRangeText(model, kCasePointSheet, range, model, kCombPointSheet, range))
            throw FundaraError("Cannot copy the point-load positions", ErrorKind::Model);
    }
}

void BuildCombinations(bool factored) {
    Book& project = RurururDataBook();
    Book& model = ElementDataBook();
    const int C = gLoads.caseCount, M = gLoads.combinationCount;
    const std::vector<bool> active = ActiveCases(project, C);
    if (M == 0) return;
    const CombinationTable table = CombinationsOf(project);
    const int combinations = table.Sheet();
    const int s3 = SheetOf(model, kCaseNodalSheet), s4 = SheetOf(model, kCaseEndSheet);
    const int s5 = SheetOf(model, kCombNodalSheet), s6 = SheetOf(model, kCombEndSheet);
    const int s7 = SheetOf(model, kCasePointSheet), s8 = SheetOf(model, kCombPointSheet);
    const int n = CountRows(model, kNodeSheet, kNode);
    const int endRows = 2 * (n - 1);
    const int P = gLoads.pointLoadPositions;

    // The cases each active combination adds, in order, with their factors.
    struct Term {
        int k;
        double f;
    };
    std::vector<std::vector<Term>> terms(static_cast<std::size_t>(M + 1));
    bool any = false;
    // A flag that reads as no logical value fails the build after the cases before it are
    // added, as adding them one by one would have left the tables.
    std::exception_ptr failure;
    try {
        for (int i = 1; i <= M; ++i) {
            const int c = table.Column(i);
            if (!ReadFlag(project, combinations, table.Row(kCombinationActiveRow), c)) continue;
            for (int k = 1; k <= C; ++k) {
                if (!ReadFlag(project, combinations, table.Row(CombinationIncludedRow(k)), c) ||
                    !active[static_cast<std::size_t>(k)])
                    continue;
                const double f = factored ? StoredCellNumber(project, combinations,
                                                             table.Row(CombinationFactorRow(k)), c)
                                          : 1.0;
                terms[static_cast<std::size_t>(i)].push_back({k, f});
                any = true;
            }
        }
    } catch (const FundaraError&) {
        failure = std::current_exception();
    }
    if (!any) {
        if (failure) std::rethrow_exception(failure);
        return;
    }

    // Runs of combinations that received cases: the columns written back.
    std::vector<std::pair<int, int>> runs;
    for (int i = 1; i <= M;) {
        if (terms[static_cast<std::size_t>(i)].empty()) {
            ++i;
            continue;
        }
        int last = i;
        while (last < M && !terms[static_cast<std::size_t>(last + 1)].empty()) ++last;
        runs.emplace_back(i, last);
        i = last + 1;
    }

    // The case tables are read once; the combination tables a strip of rows at a time, summed
    // in memory (each cell receives its cases in their order) and written back.
    constexpr int kStrip = 256;
    NumberBlock sum;
    auto add = [&](int caseSheet, int sumSheet, int rows) {
        NumberBlock cases(model, caseSheet, 1, 1, rows, 3 * C);
        for (int first = 1; first <= rows; first += kStrip) {
            const int height = std::min(kStrip, rows - first + 1);
            sum.Read(model, sumSheet, first, 1, height, 3 * M);
            for (int r = 1; r <= height; ++r) {
                double* s = sum.Row(r);
                const double* c = cases.Row(first + r - 1);
                for (int i = 1; i <= M; ++i) {
                    const std::vector<Term>& ts = terms[static_cast<std::size_t>(i)];
                    if (ts.empty()) continue;
                    double* si = s + LoadColumn(i) - 1;
                    double x = si[0], y = si[1], z = si[2];
                    for (const Term& t : ts) {
                        const double* ck = c + LoadColumn(t.k) - 1;
                        x = x + t.f * ck[0];
                        y = y + t.f * ck[1];
                        z = z + t.f * ck[2];
                    }
                    si[0] = x;
                    si[1] = y;
                    si[2] = z;
                }
            }
            for (const auto& [i, last] : runs)
                sum.WriteColumns(model, LoadColumn(i), LoadColumn(last) + 2);
        }
    };
    add(s3, s5, n);
    add(s4, s6, endRows);
    if (P > 0) {
        NumberBlock points(model, s7, 1, PointColumn(1), P, C);
        NumberBlock sum8(model, s8, 1, PointColumn(1), P, M);
        for (int r = 1; r <= P; ++r)
            for (int i = 1; i <= M; ++i)
                for (const Term& t : terms[static_cast<std::size_t>(i)])
                    sum8.at(r, i) = sum8.at(r, i) + t.f * points.at(r, t.k);
        for (const auto& [i, last] : runs) sum8.WriteColumns(model, i, last);
    }
    if (failure) std::rethrow_exception(failure);
}

bool HasActiveCombination() {
    Book& project = RurururDataBook();
    const int C = gLoads.caseCount, M = gLoads.combinationCount;
    const std::vector<bool> active = ActiveCases(project, C);
    if (M == 0) return false;
    const CombinationTable table = CombinationsOf(project);
    const int combinations = table.Sheet();
    for (int i = 1; i <= M; ++i) {
        const int c = table.Column(i);
        if (!ReadFlag(project, combinations, table.Row(kCombinationActiveRow), c)) continue;
        for (int k = 1; k <= C; ++k)
            if (ReadFlag(project, combinations, table.Row(CombinationIncludedRow(k)), c) &&
                active[static_cast<std::size_t>(k)])
                return true;
    }
    return false;
}

std::int32_t CountActiveRows(std::string_view sheetName) {
    Book& project = RurururDataBook();
    if (!SelectSheet(project, sheetName)) return 0;
    const int sheet = project.CurrentSheet();
    std::int32_t count = 0;
    for (int r : LoadRows(project, sheetName, sheet))
        if (ReadFlag(project, sheet, r, kLoadEnabled)) ++count;
    return count;
}

std::vector<int> ActiveCombinationColumns() {
    Book& project = RurururDataBook();
    const CombinationTable table = Combinations(project);
    std::vector<int> active;
    for (int i = 1; i <= table.Count(); ++i)
        if (ReadFlag(project, table.Sheet(), table.Row(kCombinationActiveRow), table.Column(i)))
            active.push_back(i);
    return active;
}

std::int32_t CountActiveCombinations() {
    return static_cast<std::int32_t>(ActiveCombinationColumns().size());
}

std::vector<std::string> ActiveCombinationNames() {
    Book& project = RurururDataBook();
    const CombinationTable table = Combinations(project);
    std::vector<std::string> names;
    for (int i : ActiveCombinationColumns())
        names.push_back(
            project.SheetCellText(table.Sheet(), table.Row(kCombinationNameRow), table.Column(i)));
    return names;
}

std::int32_t CountCombinations() { return Combinations(RurururDataBook()).Count(); }

bool LoadOutOfBounds() { return gLoads.outOfBounds; }
double LoadStartOffset() { return gLoads.startOffset; }
double LoadEndOffset() { return gLoads.endOffset; }
void SetLoadOffsetSource(LoadOffsetSource source) { gOffsetSource = source; }
std::int32_t PointLoadPositions() { return gLoads.pointLoadPositions; }

}  // namespace fundara
