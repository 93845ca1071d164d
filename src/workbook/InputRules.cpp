/*
 * Checks stored workbook input by the rules of the input dialogs and returns the first fault it
 * finds, either as a FormCheck (field and message) or as a GridCheck that also names the row and
 * column to make current. Most grid checks run in passes. First comes the bottom-most partly blank
 * record, found by scanning upward from the last used row. Then each further test runs over every
 * record before the next test starts, so the reported fault is the first one of the earliest
 * failing pass. Rows blank in every checked column are skipped, and the load sheets differ only by
 * their LoadSheetRules entry.
 */
#include "workbook/InputRules.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/Error.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/CellValue.h"

namespace fundara {

using namespace project;

namespace {

// The From and To columns, in that order, so within one row a From cell is reported before its To
// cell.
constexpr int kRangeColumns[] = {kRemovedFrom, kRemovedTo};

// Blank is judged by the cell's shown text, so a text of white space only counts as blank.
bool Blank(const Book& book, int sheet, int row, int col) {
    return Trim(book.SheetCellText(sheet, row, col)).empty();
}

// A grid dialog's fault: the grid's cell is made active.
GridFault GridCellFault(std::string message, int row, int col) {
    return {FormFault{"F1Book1", std::move(message), 0, "Fundara", MsgIcon::Exclamation}, row, col};
}

// A record editor's fault: the record is made current.
GridFault RecordFault(std::string message, int row, int col) {
    return {FormFault{"", std::move(message), 0, "Fundara", MsgIcon::Exclamation}, row, col};
}

// Blank as a record editor reads it: empty, or a text of blanks only.
bool BlankValue(const Book& book, int sheet, int row, int col) {
    return BlankCell(book.SheetValue(sheet, row, col));
}

constexpr int kSectionColumns = kSectionLength;

int BlankSectionCells(const Book& book, int sheet, int row) {
    int blank = 0;
    // Counts the blank cells among the section columns: 0 means a full record, kSectionColumns a
    // skipped one, and anything between a partly blank record.
    for (int c = 1; c <= kSectionColumns; ++c) blank += BlankValue(book, sheet, row, c) ? 1 : 0;
    return blank;
}

// A cell counts as a number when StoredNumber reads one from its value, the same reading the
// stored-number checks below use.
bool NumberCell(const Book& book, int sheet, int row, int col) {
    return StoredNumber(book.SheetValue(sheet, row, col)).has_value();
}

// Support records span columns 1 to kSupportRotation.
constexpr int kSupportColumns = kSupportRotation;

// A record blank in each of its first `columns` cells.
bool BlankRecord(const Book& book, int sheet, int row, int columns) {
    // Stops at the first non-blank cell; with `columns` of 0 every record counts as blank.
    for (int c = 1; c <= columns; ++c)
        if (!BlankValue(book, sheet, row, c)) return false;
    return true;
}

// ---- Columns

constexpr int kColumnCols = kColumnX;
// A column may reach the rururur's ends and be as wide as the rururur: the unit factors' last
// digit is no excess.
constexpr double kReach = 1e-9;

// Blank either as an empty value or as a shown text of white space only.
bool ColumnBlank(const Book& book, int sheet, int row, int col) {
    return book.SheetValue(sheet, row, col).IsBlank() ||
           Trim(book.SheetCellText(sheet, row, col)).empty();
}

int BlankColumnCells(const Book& book, int sheet, int row, int& first) {
    int blanks = 0;
    // Walks from the last column down to 1, so `first` ends at the lowest blank column; e.g. with
    // A and C blank, blanks is 2 and first is 1. `first` is left unchanged when no cell is blank.
    for (int c = kColumnCols; c >= 1; --c)
        if (ColumnBlank(book, sheet, row, c)) {
            ++blanks;
            first = c;
        }
    return blanks;
}

// ---- Load sheets

// Load cases are looked for in these rows of "LoadCases" (more than the dialogs allow).
constexpr int kCaseSearchRows = 100;

// Messages shared by several load sheets' rules and checks.
constexpr const char* kEmptyField = "Record with empty field not allowed.";
constexpr const char* kInvalidType = "Invalid data type.";
constexpr const char* kNegative = "Distance (a) or (b) must be equal or greater than zero.";
constexpr const char* kOrder = "Distance (a) must be less than distance (b).";
constexpr const char* kBeyond = "Distance (a) or (b) must be less than total length of rururur.";

}  // namespace

const std::array<ParameterRule, 5>& MaterialRules() {
    // Built once, on the first call; the subgrade modulus has no rule, so for it only being a
    // number is checked.
    static const std::array<ParameterRule, 5> rules = {
        {{"Den", ">0", kDensity, "Concrete Density"},
         {"Es", ">0", kElasticModulus, "Concrete Modulus of Elasticity"},
         {"Fc", ">0", kConcreteStrength, "Concrete Compressive Strength"},
         {"Fy", ">0", kSteelYield, "Steel Yield Strength"},
         {"Ks", "", kSubgradeModulus, "Soil Modulus of Subgrade Reaction"}}};
    return rules;
}

std::optional<float> MaterialValue(std::string_view text) {
    const std::optional<double> v = ParseNumber(text);
    // The negated comparison also refuses NaN and the infinities, since any comparison with NaN is
    // false.
    if (!v || !(std::fabs(*v) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

FormCheck MaterialFault(const ParameterRule& rule, std::string_view text) {
    // An empty rule holds for any number: the subgrade modulus must still be one.
    if (FormCheck fault = RuleFault(rule.field, rule.rule, text)) return fault;
    // The value as stored is checked again, so a text that passes on its face can still fail once
    // rounded to single precision: e.g. "1e-50" passes ">0" as text but is stored as 0, and "0"
    // then fails.
    const std::optional<float> value = MaterialValue(text);
    if (!value) return FormFault{rule.field, "  Type mismatch  "};
    return RuleFault(rule.field, rule.rule, SingleToText(*value));
}

const std::array<ParameterRule, 6>& AciRules() {
    // Each entry gives field, rule and named cell only, so `parameter` stays null for all six.
    static const std::array<ParameterRule, 6> rules = {{{"MomentRF", ">0", "vMomentRF"},
                                                        {"ShearRF", ">0", "vShearRF"},
                                                        {"MoRatio", ">=1.0", "vMoRatio"},
                                                        {"Layers", ">0,<6", "vZLayers"},
                                                        {"Cover", ">0", "vCover"},
                                                        {"BarSpacing", ">0", "vBarSpacing"}}};
    return rules;
}

std::optional<int> StoredWhole(std::string_view text) {
    const std::optional<double> v = ParseNumber(text);
    if (!v) return std::nullopt;
    // RoundToInt16 reports an out-of-range value by throwing, and that is turned into no value;
    // e.g. "70000" gives nothing.
    try {
        return RoundToInt16(*v);
    } catch (const FundaraError&) {  // beyond 16 bits
        return std::nullopt;
    }
}

FormCheck StoredParameterFault(const StoredRule& rule, std::string_view text) {
    std::string shown;
    // Single parameters are shown as their single-precision text and whole ones as the rounded
    // integer, so the rule sees the value the dialog would display.
    if (rule.as == StoredAs::Single) {
        const std::optional<float> v = MaterialValue(text);
        if (v) shown = SingleToText(*v);
    } else if (const std::optional<int> v = StoredWhole(text)) {
        shown = std::to_string(*v);
    }
    // An empty `shown` stands for a text the dialog reads no value from.
    if (shown.empty()) return FormFault{rule.rule.field, "  Type mismatch  "};
    return RuleFault(rule.rule.field, rule.rule.rule, shown);
}

const std::array<StoredRule, 9>& AciStoredRules() {
    using enum StoredAs;
    // Built once by a lambda from AciRules: the six ACI rules keep their order, the bar selection
    // is inserted after the layers, and the minimum and maximum bar positions are appended.
    static const std::array<StoredRule, 9> rules = [] {
        const auto& r = AciRules();
        return std::array<StoredRule, 9>{{{r[0], Single},
                                          {r[1], Single},
                                          {r[2], Single},
                                          {r[3], Whole},
                                          {{"Selection", ">=0,<=3", "vBarSel"}, Whole},
                                          {r[4], Single},
                                          {r[5], Single},
                                          {{"MinRebar", ">=0,<=7", "vBarMin"}, Whole},
                                          {{"MaxRebar", ">=0,<=7", "vBarMax"}, Whole}}};
    }();
    return rules;
}

FormCheck BarOrderFault(int selection, int minimum, int maximum) {
    if (selection != 0 && selection != 2) return std::nullopt;  // one size: the maximum unused
    // The maximum becomes the bound of a rule on the minimum: selection 0, minimum 5 and maximum 3
    // check "5" against "<=3" and fault, while equal positions pass.
    return RuleFault("MinRebar", "<=" + std::to_string(maximum), std::to_string(minimum));
}

const std::array<StoredRule, 5>& SwitchStoredRules() {
    using enum StoredAs;
    // All five are read as whole numbers; only System has a bound, the others need only read as
    // numbers within 16 bits, and the last has no field name.
    static const std::array<StoredRule, 5> rules = {
        {{{"System", ">=0,<=1", kSystem}, Whole},
         {{"EnableSpacing", "", kEnableSpacing}, Whole},
         {{"EnableLocation", "", kEnableLocations}, Whole},
         {{"SpringBox(0)", "", kSpringFlags}, Whole},
         {{"", "", kReportWhat}, Whole}}};
    return rules;
}

FormCheck SpringSupportsFault(const Book& project, bool generateSprings) {
    // With generated springs the supports are not counted at all.
    if (generateSprings) return std::nullopt;
    // Counted without selecting, so the project's view stays as it was.
    int supports = 0;
    // A sheet index above 0 means "Supports" exists; without that sheet the count stays 0 and the
    // fault follows. The scan stops once two supports are seen.
    if (const int sheet = GetSheetIndex(project, kSupportsSheet); sheet > 0)
        for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last && supports < 2; ++r)
            if (!Blank(project, sheet, r, kSupportX)) ++supports;
    if (supports < 2)
        return FormFault{"",
                         "Springs can NOT be removed without adding\nat least two (2) supports.", 0,
                         "Fundara", MsgIcon::Critical};
    return std::nullopt;
}

int PartlyBlankRange(const Book& book, int sheet) {
    // Scans upward from the last used row, so the bottom-most mixed row is reported; rows blank in
    // both or filled in both pass.
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r)
        if (Blank(book, sheet, r, kRemovedFrom) != Blank(book, sheet, r, kRemovedTo)) return r;
    return 0;
}

GridCheck RemovedSpringsFault(const Book& book, int sheet) {
    if (const int r = PartlyBlankRange(book, sheet))
        return GridCellFault("Invalid range.", r,
                             Blank(book, sheet, r, kRemovedFrom) ? kRemovedFrom : kRemovedTo);
    const int last = book.SheetLastUsedRow(sheet);
    // After the partly blank pass, a row's From is blank exactly when its To is, so From alone
    // tells a used row.
    auto used = [&](int r) { return !Blank(book, sheet, r, kRemovedFrom); };
    // Three passes follow, each over every used row before the next: numbers, then signs, then
    // order; in a row with both cells bad the From cell is reported first.
    for (int r = 1; r <= last; ++r)
        for (int col : kRangeColumns)
            if (used(r) && !NumberCell(book, sheet, r, col))
                return GridCellFault("Invalid data type.", r, col);
    for (int r = 1; r <= last; ++r)
        for (int col : kRangeColumns)
            if (used(r) && StoredCellNumber(book, sheet, r, col) < 0)
                return GridCellFault("FROM and TO values less than zero not allowed.", r, col);
    // Equal From and To pass, so a range of a single point is allowed.
    for (int r = 1; r <= last; ++r)
        if (used(r) && StoredCellNumber(book, sheet, r, kRemovedFrom) >
                           StoredCellNumber(book, sheet, r, kRemovedTo))
            return GridCellFault("FROM values greater than TO values are not allowed.", r,
                                 kRemovedFrom);
    return std::nullopt;
}

int PartlySectionRow(const Book& book, int sheet) {
    // A row counts as partly blank with between 1 and kSectionColumns - 1 blank cells; the upward
    // scan returns the bottom-most such row.
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r)
        if (const int blank = BlankSectionCells(book, sheet, r);
            blank > 0 && blank < kSectionColumns)
            return r;
    return 0;
}

GridCheck SectionsFault(const Book& book, int sheet) {
    const int last = book.SheetLastUsedRow(sheet);
    int count = 0;
    // Counts the rows with a start width; a sheet with none faults at row 0, column 0 before any
    // other check runs.
    for (int r = 1; r <= last; ++r)
        if (!BlankValue(book, sheet, r, kSectionStartWidth)) ++count;
    if (count < 1) return RecordFault("Minimun of one section is required.", 0, 0);
    if (const int r = PartlySectionRow(book, sheet)) {
        // The partly blank row has at least one blank cell, so this walk stops within the section
        // columns, at the first blank.
        int col = 1;
        while (!BlankValue(book, sheet, r, col)) ++col;
        return RecordFault("Record with empty field not allowed.", r, col);
    }
    // A row is used when any section cell is filled; after the partly blank pass, that means all
    // of them are.
    auto used = [&](int r) { return BlankSectionCells(book, sheet, r) < kSectionColumns; };
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= kSectionColumns && used(r); ++c)
            if (!NumberCell(book, sheet, r, c)) return RecordFault("Invalid data type.", r, c);
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= kSectionColumns && used(r); ++c)
            if (StoredCellNumber(book, sheet, r, c) <= 0)
                return RecordFault("Values less than or equal to zero not allowed.", r, c);
    return std::nullopt;
}

int PartlySupportRow(const Book& book, int sheet) {
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r) {
        const bool x = BlankValue(book, sheet, r, kSupportX),
                   type = BlankValue(book, sheet, r, kSupportType);
        // Faults when exactly one of x and type is blank, or when both are blank but another of
        // the support columns is filled.
        if (x != type || (x && type && !BlankRecord(book, sheet, r, kSupportColumns))) return r;
    }
    return 0;
}

GridCheck SupportsFault(const Book& book, int sheet) {
    if (const int r = PartlySupportRow(book, sheet))
        return RecordFault("X-Coordinate or support type can not be empty.", r,
                           BlankValue(book, sheet, r, kSupportX) ? kSupportX : kSupportType);
    // The remaining checks run over the rows RecordRows returns for the first kSupportColumns
    // columns.
    const std::vector<int> rows = RecordRows(book, sheet, kSupportColumns);
    for (int r : rows) {
        const std::string t = Trim(book.SheetCellText(sheet, r, kSupportType));
        // The type is trimmed and compared without regard to letter case, so " pinned " passes.
        if (!EqualsNoCase(t, kPinnedSupport) && !EqualsNoCase(t, kFixedSupport))
            return RecordFault("Invalid support type.", r, kSupportType);
    }
    for (int r : rows) {
        if (!NumberCell(book, sheet, r, kSupportX))
            return RecordFault("Invalid data type.", r, kSupportX);
        // The columns from displacement to rotation may be left blank; only the filled ones must
        // be numbers.
        for (int c = kSupportDisplacement; c <= kSupportColumns; ++c)
            if (!BlankValue(book, sheet, r, c) && !NumberCell(book, sheet, r, c))
                return RecordFault("Invalid data type.", r, c);
    }
    std::vector<double> xs;
    xs.reserve(rows.size());
    // The coordinates are read in their stored units, and xs keeps the order of `rows`.
    for (int r : rows) xs.push_back(StoredCellNumber(book, sheet, r, kSupportX));
    double value = 0;
    int index = 0;
    // FindDuplicate's index is used as one-based into `rows`, which gives the record of the
    // repeated value; the fault names no column.
    if (FindDuplicate(xs, value, index))
        return RecordFault("Repeated X coordinates are not allowed.",
                           rows[static_cast<std::size_t>(index - 1)], 0);
    return std::nullopt;
}

double ColumnCellNumber(const Book& book, int sheet, int row, int col) {
    return StoredCellNumber(book, sheet, row, col);
}

int PartlyBlankColumnRow(const Book& book, int sheet, int& col) {
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r) {
        int first = 0;
        // Applies to a row with some but not all of A to C blank; `col` gets its first blank, e.g.
        // B when only B and C are blank.
        if (const int blanks = BlankColumnCells(book, sheet, r, first);
            blanks > 0 && blanks < kColumnCols) {
            col = first;
            return r;
        }
    }
    return 0;
}

GridCheck ColumnsFault(const Book& book, int sheet, const std::array<double, 3>& toStandard,
                       double rurururLength, const RurururWidth& rurururWidth) {
    // blankCol is meaningful only when a row is returned.
    int blankCol = 0;
    if (const int r = PartlyBlankColumnRow(book, sheet, blankCol))
        return GridCellFault("Record with empty field not allowed.", r, blankCol);

    std::vector<int> rows;
    std::vector<std::array<double, kColumnCols>> v;
    for (int r = 1, last = book.SheetLastUsedRow(sheet); r <= last; ++r) {
        int first = 0;
        // Fully blank rows are skipped; after the pass above, every remaining row is full.
        if (BlankColumnCells(book, sheet, r, first) == kColumnCols) continue;
        std::array<double, kColumnCols> row{};
        for (int c = 1; c <= kColumnCols; ++c) {
            // Each value is read once and cached in `v`, and `rows` gives each entry's sheet row
            // at the same index.
            const std::optional<double> n = StoredNumber(book.SheetValue(sheet, r, c));
            if (!n) return GridCellFault("Invalid data type.", r, c);
            row[static_cast<std::size_t>(c - 1)] = *n;
        }
        rows.push_back(r);
        v.push_back(row);
    }
    // Maps a one-based column to the cached row; e.g. at(i, kColumnWidth) is the width of the i-th
    // used row.
    auto at = [&v](std::size_t i, int c) { return v[i][static_cast<std::size_t>(c - 1)]; };
    // The checks run as passes over all the columns, widths and lengths first, and within a row
    // the width is checked before the length.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c : {kColumnWidth, kColumnLength})
            if (at(i, c) <= 0)
                return GridCellFault("Width and Length must be greater than zero.", rows[i], c);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (at(i, kColumnX) <= 0)
            return GridCellFault("Xo values less than or equal to zero not allowed.", rows[i],
                                 kColumnX);

    // Unit factors into the standard length unit: fw for the width, fl for the length, fx for Xo.
    const double fw = toStandard[0], fl = toStandard[1], fx = toStandard[2];
    // Xo is scaled before it is compared with the length, and an Xo equal to the length is
    // refused.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (at(i, kColumnX) * fx >= rurururLength)
            return GridCellFault("Distance Xo must be less than total length of rururur.", rows[i],
                                 kColumnX);

    std::vector<double> xs;
    xs.reserve(rows.size());
    // Repeats are looked for among the unscaled Xo values.
    for (std::size_t i = 0; i < rows.size(); ++i) xs.push_back(at(i, kColumnX));
    double value = 0;
    int index = 0;
    if (FindDuplicate(xs, value, index))
        return GridCellFault("Xo dimension can not be repeated.",
                             rows[static_cast<std::size_t>(index - 1)], 0);

    // The end tolerance scales with the rururur; e.g. a length of 100 lets a column's ends
    // overstep by up to 1e-7.
    const double reach = kReach * rurururLength;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double w = at(i, kColumnWidth) * fw;
        const double len = at(i, kColumnLength) * fl;
        const double x = at(i, kColumnX) * fx;
        // The allowed width is loosened by the relative kReach as well, so a column exactly as
        // wide as the rururur passes.
        if (w > rurururWidth(x) * (1 + kReach))
            return GridCellFault("Column width can't be larger than rururur width.", rows[i],
                                 kColumnWidth);
        // The column spans x - len/2 to x + len/2; e.g. with a length of 10, x 0.1 and len 0.3
        // reach to -0.05 and fault. Both of these faults point at the width cell.
        if (x - len / 2 < -reach || x + len / 2 > rurururLength + reach)
            return GridCellFault("Check column location.", rows[i], kColumnWidth);
    }
    return std::nullopt;
}

std::string LocationEntry(const CellValue& v) {
    // A number is turned to text so that the rule sees it as the dialog would.
    if (v.IsNumber()) return NumToText(v.number);
    // A text is kept untrimmed unless it is blanks only.
    if (v.IsText()) return Trim(v.text).empty() ? std::string() : v.text;
    if (v.IsLogical()) return v.logical ? "TRUE" : "FALSE";
    // Blank and other values give "", which the intervals check skips.
    return {};
}

GridCheck IntervalsFault(const Book& book, int sheet, std::string_view spacing, bool spacingTicked,
                         bool locationsTicked, const IntervalLimits& limits) {
    if (spacingTicked) {
        // The bound texts are spliced into a rule; e.g. oneFoot "1" and spacingLength "30" give
        // ">=1,<30".
        const std::string rule = ">=" + limits.oneFoot + ",<" + limits.spacingLength;
        if (FormCheck fault = RuleFault("Spacing", rule, DecimalCommaText(spacing)))
            return GridFault{std::move(*fault), 0, 0};
    }
    // A sheet index of 0 or below means there is no locations sheet, and the locations are then
    // not checked.
    if (locationsTicked && sheet > 0) {
        const std::string rule = ">=0,<" + limits.locationsLength;
        for (int r = 1, last = book.SheetLastUsedRow(sheet); r <= last; ++r) {
            const std::string entry = LocationEntry(book.SheetValue(sheet, r, kLocationX));
            if (entry.empty()) continue;
            // Each entry passes through DecimalCommaText like a field's text, and the first
            // failing row ends the check.
            if (FormCheck fault = RuleFault("F1Book1", rule, DecimalCommaText(entry)))
                return GridFault{std::move(*fault), r, kLocationX};
        }
    }
    return std::nullopt;
}

int CountActiveLoadCases(Book& project) {
    // The cases sheet index is read once and used for every row LoadCaseRows returns.
    const int cases = project.SheetIndex(kLoadCasesSheet);
    int active = 0;
    for (int r : LoadCaseRows(project))
        if (FlagReadsTrue(project.SheetValue(cases, r, kCaseActive))) ++active;
    return active;
}

int CountCombinations(const Book& project) { return CombinationTable(project).Count(); }

FormCheck LoadCasesFault(Book& project) {
    // The active case is checked before the count, so a project with too many cases and none
    // active reports the missing active case.
    if (CountActiveLoadCases(project) < 1)
        return FormFault{"", "You need at least one active load case."};
    if (static_cast<int>(LoadCaseRows(project).size()) > kMaxLoadCases)
        return FormFault{"", "You exceeded max number of load cases."};
    return std::nullopt;
}

FormCheck CombinationsFault(Book& project) {
    const int n = CountCombinations(project);
    if (n > kMaxCombinations)
        return FormFault{"", "More than 255 load combinations are not allowed."};
    if (n == 0) return FormFault{"", "You must have at least one Combination defined."};
    return std::nullopt;
}

GridCheck StoredLoadCasesFault(const Book& project) {
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    std::unordered_map<std::string, int> seen;  // the names as SameCaseName compares them
    for (int r : LoadCaseRows(project)) {
        // Names are compared trimmed, with ToLower giving the key, so "Dead" and " dead" count as
        // a repeat.
        const std::string name = Trim(project.SheetCellText(sheet, r, kCaseName));
        // The checks run row by row in the order name, flag, repeat, so the first faulty row wins
        // and its blank name is reported before its flag.
        if (name.empty())
            return GridFault{FormFault{"", "Blank names are not allowed."}, r, kCaseName};
        if (!FlagValue(project.SheetValue(sheet, r, kCaseActive)))
            return RecordFault(kInvalidType, r, kCaseActive);
        // emplace fails for a key already present, and the later row is the one reported.
        if (!seen.emplace(ToLower(name), r).second)
            return RecordFault("Load case can not be repeated.", r, kCaseName);
    }
    return std::nullopt;
}

namespace {

// A combination's case row names the load case: by the editors' comparison, or, where the case
// row was entered as the name is typed, as the same number.
bool NamesCase(const std::string& caseRow, const std::string& caseName) {
    // The numeric fallback lets "1" and "1.0" name the same case when SameCaseName tells them
    // apart.
    if (SameCaseName(caseRow, caseName)) return true;
    const std::optional<double> a = ParseNumber(caseRow), b = ParseNumber(caseName);
    return a && b && *a == *b;
}

}  // namespace

GridCheck StoredCombinationsFault(const Book& project) {
    const CombinationTable table(project);
    // Without a combinations sheet there is nothing to check.
    if (table.Sheet() < 1) return std::nullopt;
    const int sheet = table.Sheet();
    const int cases = project.SheetIndex(kLoadCasesSheet);
    const std::vector<int> caseRows = LoadCaseRows(project);
    // C load cases; each combination holds one triplet of case, included flag and factor per case.
    const int C = static_cast<int>(caseRows.size());
    auto text = [&](int r, int c) { return project.SheetCellText(sheet, r, c); };
    auto notFlag = [&](int r, int c) { return !FlagValue(project.SheetValue(sheet, r, c)); };
    auto unknownCase = [&](int r, int c) {
        return RecordFault("Invalid load case name : " + text(r, c), r, c);
    };
    // The combinations are checked one column at a time, each failing at its first bad cell in row
    // order.
    for (int i = 1; i <= table.Count(); ++i) {
        const int c = table.Column(i);
        if (const int r = table.Row(kCombinationNameRow); Trim(text(r, c)).empty())
            return RecordFault("No blank entries are allowed.", r, c);
        if (const int r = table.Row(kCombinationActiveRow); notFlag(r, c))
            return RecordFault(kInvalidType, r, c);
        for (int k = 1; k <= C; ++k) {
            const int name = table.Row(CombinationCaseRow(k));
            // The k-th triplet must name the k-th load case, so the triplets keep the order of the
            // cases.
            if (!NamesCase(text(name, c),
                           project.SheetCellText(cases, caseRows[static_cast<std::size_t>(k - 1)],
                                                 kCaseName)))
                return unknownCase(name, c);
            if (const int r = table.Row(CombinationIncludedRow(k)); notFlag(r, c))
                return RecordFault(kInvalidType, r, c);
            if (const int r = table.Row(CombinationFactorRow(k));
                !(StoredNumber(project.SheetValue(sheet, r, c)).value_or(0) > 0))
                return RecordFault("Valid factors are numbers greater than 0.0", r, c);
        }
        // Triplets past the C cases are walked while their case row lies within the table, and any
        // filled cell of one is reported at its case row.
        for (int k = C + 1; CombinationCaseRow(k) <= table.Rows(); ++k)
            for (int r = CombinationCaseRow(k); r <= CombinationFactorRow(k); ++r)
                if (!BlankCell(project.SheetValue(sheet, table.Row(r), c)))
                    return unknownCase(table.Row(CombinationCaseRow(k)), c);
    }
    return std::nullopt;
}

const LoadSheetRules& LoadRulesOf(std::string_view sheet) {
    using P = PositionPass;
    // Built once. Point loads have no order check, uniform loads test the length before the order,
    // and pressure and trapezoidal loads test the order first. Only pressure loads refuse flags
    // that are not logical cells, and only trapezoidal loads test the length in the positions'
    // unit.
    static const std::array<LoadSheetRules, 4> rules = {{
        {kPointLoadsSheet,
         kPointX,
         "Point Load Location (Xo)",
         {kPointX},
         false,
         {{P::NotNegative, "Xo values less than or equal to zero not allowed."},
          {P::WithinLength, "Distance Xo must be less than total length of rururur."}},
         LengthTest::StandardUnit},
        {kUniformLoadsSheet,
         kUniformEnd,
         "Uniform Load Distance (a & b)",
         {kUniformStart, kUniformEnd},
         false,
         {{P::NotNegative, kNegative}, {P::WithinLength, kBeyond}, {P::Ordered, kOrder}},
         LengthTest::StandardUnit},
        {kPressureLoadsSheet,
         kPressureEnd,
         "Uniform Pressure Distance (a & b)",
         {kPressureStart, kPressureEnd},
         true,
         {{P::NotNegative, kNegative}, {P::Ordered, kOrder}, {P::WithinLength, kBeyond}},
         LengthTest::StandardUnit},
        {kTrapezoidalLoadsSheet,
         kTrapezoidEnd,
         "Trapezoidal Load Distance (a & b)",
         {kTrapezoidStart, kTrapezoidEnd},
         false,
         {{P::NotNegative, kNegative},
          {P::Ordered, kOrder},
          {P::WithinLength, "Distance (a) or (b) must be less than rururur total length."}},
         LengthTest::FieldUnit},
    }};
    // A linear search by exact name; any other name throws.
    for (const LoadSheetRules& r : rules)
        if (sheet == r.sheet) return r;
    throw std::out_of_range("No load sheet " + std::string(sheet));
}

int PartlyBlankLoadRow(const Book& book, int sheet, int columns, int& col) {
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r) {
        // Rows blank in every checked column are skipped; for the others the first blank cell from
        // column 1 is returned.
        if (BlankRecord(book, sheet, r, columns)) continue;
        for (int c = 1; c <= columns; ++c)
            if (BlankValue(book, sheet, r, c)) {
                col = c;
                return r;
            }
    }
    return 0;
}

GridCheck LoadRecordsFault(const Book& book, int sheet, const Book& project,
                           const LoadSheetRules& rules, const LoadTidy& tidy) {
    int blankCol = 0;
    // The partly blank pass runs first, before "LoadCases" is even looked for.
    if (const int r = PartlyBlankLoadRow(book, sheet, rules.columns, blankCol))
        return RecordFault(kEmptyField, r, blankCol);
    const std::vector<int> rows = RecordRows(book, sheet, rules.columns);

    const int cases = project.SheetIndex(kLoadCasesSheet);
    // A sheet index of 0 means there is no "LoadCases"; the fault names no row or cell.
    if (cases == 0)
        return GridFault{FormFault{"", std::string("Sheet : ") + kLoadCasesSheet + "\nNot found.",
                                   0, "Fundara", MsgIcon::Critical},
                         0, 0};
    // Each distinct trimmed case is searched only once; a cached entry with no name lets repeats
    // of an unknown case fault without a second search.
    std::unordered_map<std::string, std::optional<std::string>> found;  // by trimmed name
    for (int row : rows) {
        const std::string text = book.SheetCellText(sheet, row, kLoadCase);
        const std::string key = Trim(text);
        auto it = found.find(key);
        if (it == found.end()) {
            const std::string upper = ToUpper(key);
            std::optional<std::string> name;
            // Compares upper-cased trimmed names and stops at the first match, which is kept as
            // "LoadCases" spells it, untrimmed.
            for (int r = 1; r <= kCaseSearchRows && !name; ++r)
                if (ToUpper(Trim(project.SheetCellText(cases, r, kCaseName))) == upper)
                    name = project.SheetCellText(cases, r, kCaseName);
            it = found.emplace(key, std::move(name)).first;
        }
        // The message shows the case as stored, untrimmed.
        if (!it->second) return RecordFault("Invalid load case name : " + text, row, kLoadCase);
        // tidy hears of every record passed up to the first unknown case; an unset callback is
        // skipped.
        if (tidy.caseFound) tidy.caseFound(row, *it->second);
    }

    for (int row : rows) {
        const CellValue v = book.SheetValue(sheet, row, kLoadEnabled);
        // Logical cells pass and are not reported to tidy.
        if (v.IsLogical()) continue;
        // With strictFlags every non-logical flag faults; otherwise FlagValue reads it, and one it
        // cannot read faults.
        const std::optional<bool> flag = rules.strictFlags ? std::nullopt : FlagValue(v);
        if (!flag) return RecordFault(kInvalidType, row, kLoadEnabled);
        if (tidy.flagRead) tidy.flagRead(row, *flag);
    }

    for (int row : rows)
        for (int c = kLoadValues; c <= rules.columns; ++c)
            if (!StoredNumber(book.SheetValue(sheet, row, c)))
                return RecordFault(kInvalidType, row, c);
    return std::nullopt;
}

GridCheck LoadPositionsFault(const Book& book, int sheet, const LoadSheetRules& rules,
                             const PositionScale& scale) {
    const std::vector<int> rows = RecordRows(book, sheet, rules.columns);
    auto value = [&](int row, int col) { return StoredCellNumber(book, sheet, row, col); };
    for (const PositionCheck& check : rules.checks) {
        // The positions compared with the length, and their limit, in single precision.
        float factor = 1, limit = static_cast<float>(scale.length);
        if (check.pass == PositionPass::WithinLength) {
            // StandardUnit scales each position into the standard unit. FieldUnit leaves the
            // positions alone and scales the limit into their unit; e.g. a length of 10 with
            // fromStandard 12 gives a limit of 120, so 121 fails.
            if (rules.lengthTest == LengthTest::StandardUnit)
                factor = scale.toStandard;
            else
                limit = static_cast<float>(scale.length * static_cast<double>(scale.fromStandard));
        }
        for (int row : rows) {
            if (check.pass == PositionPass::Ordered) {
                const int a = rules.positions[0], b = rules.positions[1];
                // Faults at a when b is not strictly greater, so equal a and b fail.
                if (!(value(row, b) > value(row, a))) return RecordFault(check.message, row, a);
                continue;
            }
            for (int col : rules.positions) {
                const double x = value(row, col);
                // NotNegative lets 0 pass; WithinLength compares the scaled position in single
                // precision, so a position equal to the limit passes.
                const bool fails =
                    check.pass == PositionPass::NotNegative
                        ? x < 0
                        : static_cast<float>(x * static_cast<double>(factor)) > limit;
                if (fails) return RecordFault(check.message, row, col);
            }
        }
    }
    return std::nullopt;
}

}  // namespace fundara
