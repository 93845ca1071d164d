#include "workbook/InputRules.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/Error.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"

namespace fundara {

using namespace project;

namespace {

constexpr int kRangeColumns[] = {kRemovedFrom, kRemovedTo};

bool Blank(const Book& book, int sheet, int row, int col) {
    return Trim(book.SheetCellText(sheet, row, col)).empty();
}

GridFault RangeFault(const char* message, int row, int col) {
    return {FormFault{"F1Book1", message, 0, "Fundara", MsgIcon::Exclamation}, row, col};
}

// Blank as a record editor reads it: empty, or a text of blanks only.
bool BlankValue(const Book& book, int sheet, int row, int col) {
    const CellValue v = book.SheetValue(sheet, row, col);
    return v.IsBlank() || (v.IsText() && v.text.find_first_not_of(' ') == std::string::npos);
}

GridFault RecordRowFault(const char* message, int row, int col) {
    return {FormFault{"", message, 0, "Fundara", MsgIcon::Exclamation}, row, col};
}

constexpr int kSectionColumns = kSectionLength;

int BlankSectionCells(const Book& book, int sheet, int row) {
    int blank = 0;
    for (int c = 1; c <= kSectionColumns; ++c) blank += BlankValue(book, sheet, row, c) ? 1 : 0;
    return blank;
}

bool NumberCell(const Book& book, int sheet, int row, int col) {
    return book.SheetValue(sheet, row, col).IsNumber() ||
           ParseNumber(book.SheetCellText(sheet, row, col)).has_value();
}

constexpr int kSupportColumns = kSupportRotation;

bool BlankSupport(const Book& book, int sheet, int row) {
    for (int c = 1; c <= kSupportColumns; ++c)
        if (!BlankValue(book, sheet, row, c)) return false;
    return true;
}

}  // namespace

const std::array<ParameterRule, 5>& MaterialRules() {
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
    if (!v || !(std::fabs(*v) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

FormCheck MaterialFault(const ParameterRule& rule, std::string_view text) {
    // An empty rule holds for any number: the subgrade modulus must still be one.
    if (FormCheck fault = RuleFault(rule.field, rule.rule, text)) return fault;
    if (!MaterialValue(text)) return FormFault{rule.field, "  Type mismatch  "};
    return std::nullopt;
}

const std::array<ParameterRule, 6>& AciRules() {
    static const std::array<ParameterRule, 6> rules = {{{"MomentRF", ">0", "vMomentRF"},
                                                        {"ShearRF", ">0", "vShearRF"},
                                                        {"MoRatio", ">=1.0", "vMoRatio"},
                                                        {"Layers", ">0,<6", "vZLayers"},
                                                        {"Cover", ">0", "vCover"},
                                                        {"BarSpacing", ">0", "vBarSpacing"}}};
    return rules;
}

FormCheck SpringSupportsFault(const Book& project, bool generateSprings) {
    if (generateSprings) return std::nullopt;
    // Counted without selecting, so the project's view stays as it was.
    int supports = 0;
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
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r)
        if (Blank(book, sheet, r, kRemovedFrom) != Blank(book, sheet, r, kRemovedTo)) return r;
    return 0;
}

GridCheck RemovedSpringsFault(const Book& book, int sheet) {
    if (const int r = PartlyBlankRange(book, sheet))
        return RangeFault("Invalid range.", r,
                          Blank(book, sheet, r, kRemovedFrom) ? kRemovedFrom : kRemovedTo);
    const int last = book.SheetLastUsedRow(sheet);
    auto used = [&](int r) { return !Blank(book, sheet, r, kRemovedFrom); };
    for (int r = 1; r <= last; ++r)
        for (int col : kRangeColumns)
            if (used(r) && !ParseNumber(book.SheetCellText(sheet, r, col)))
                return RangeFault("Invalid data type.", r, col);
    for (int r = 1; r <= last; ++r)
        for (int col : kRangeColumns)
            if (used(r) && book.SheetCellNumber(sheet, r, col) < 0)
                return RangeFault("FROM and TO values less than zero not allowed.", r, col);
    for (int r = 1; r <= last; ++r)
        if (used(r) && book.SheetCellNumber(sheet, r, kRemovedFrom) >
                           book.SheetCellNumber(sheet, r, kRemovedTo))
            return RangeFault("FROM values greater than TO values are not allowed.", r,
                              kRemovedFrom);
    return std::nullopt;
}

int PartlySectionRow(const Book& book, int sheet) {
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r)
        if (const int blank = BlankSectionCells(book, sheet, r);
            blank > 0 && blank < kSectionColumns)
            return r;
    return 0;
}

GridCheck SectionsFault(const Book& book, int sheet) {
    const int last = book.SheetLastUsedRow(sheet);
    int count = 0;
    for (int r = 1; r <= last; ++r)
        if (!BlankValue(book, sheet, r, kSectionStartWidth)) ++count;
    if (count < 1) return RecordRowFault("Minimun of one section is required.", 0, 0);
    if (const int r = PartlySectionRow(book, sheet)) {
        int col = 1;
        while (!BlankValue(book, sheet, r, col)) ++col;
        return RecordRowFault("Record with empty field not allowed.", r, col);
    }
    auto used = [&](int r) { return BlankSectionCells(book, sheet, r) < kSectionColumns; };
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= kSectionColumns && used(r); ++c)
            if (!book.SheetValue(sheet, r, c).IsNumber() &&
                !ParseNumber(book.SheetCellText(sheet, r, c)))
                return RecordRowFault("Invalid data type.", r, c);
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= kSectionColumns && used(r); ++c)
            if (book.SheetCellNumber(sheet, r, c) <= 0)
                return RecordRowFault("Values less than or equal to zero not allowed.", r, c);
    return std::nullopt;
}

int PartlySupportRow(const Book& book, int sheet) {
    for (int r = book.SheetLastUsedRow(sheet); r >= 1; --r) {
        const bool x = BlankValue(book, sheet, r, kSupportX),
                   type = BlankValue(book, sheet, r, kSupportType);
        if (x != type || (x && type && !BlankSupport(book, sheet, r))) return r;
    }
    return 0;
}

GridCheck SupportsFault(const Book& book, int sheet) {
    if (const int r = PartlySupportRow(book, sheet))
        return RecordRowFault("X-Coordinate or support type can not be empty.", r,
                              BlankValue(book, sheet, r, kSupportX) ? kSupportX : kSupportType);
    std::vector<int> rows;
    for (int r = 1, last = book.SheetLastUsedRow(sheet); r <= last; ++r)
        if (!BlankSupport(book, sheet, r)) rows.push_back(r);
    for (int r : rows) {
        const std::string t = Trim(book.SheetCellText(sheet, r, kSupportType));
        if (!EqualsNoCase(t, kPinnedSupport) && !EqualsNoCase(t, kFixedSupport))
            return RecordRowFault("Invalid support type.", r, kSupportType);
    }
    for (int r : rows) {
        if (!NumberCell(book, sheet, r, kSupportX))
            return RecordRowFault("Invalid data type.", r, kSupportX);
        for (int c = kSupportDisplacement; c <= kSupportColumns; ++c)
            if (!BlankValue(book, sheet, r, c) && !NumberCell(book, sheet, r, c))
                return RecordRowFault("Invalid data type.", r, c);
    }
    std::vector<double> xs;
    xs.reserve(rows.size());
    for (int r : rows) xs.push_back(book.SheetCellNumber(sheet, r, kSupportX));
    double value = 0;
    int index = 0;
    if (FindDuplicate(xs, value, index))
        return RecordRowFault("Repeated X coordinates are not allowed.",
                              rows[static_cast<std::size_t>(index - 1)], 0);
    return std::nullopt;
}

bool FlagReadsTrue(std::string_view text) {
    try {
        return BoolToCheck(text) == 1;
    } catch (const FundaraError&) {  // neither logical nor number: not set
        return false;
    }
}

int CountActiveLoadCases(Book& project) {
    const int n = CountRows(project, kLoadCasesSheet, kRecordColumn);
    const int cases = project.SheetIndex(kLoadCasesSheet);
    int active = 0;
    for (int r = 1; r <= n; ++r)
        if (FlagReadsTrue(project.SheetCellText(cases, r, kCaseActive))) ++active;
    return active;
}

int CountCombinations(Book& project) {
    KeepCurrentSheet keep(project);
    return CountCols(project, kCombinationsSheet, kCombinationNameRow);
}

FormCheck LoadCasesFault(Book& project) {
    if (CountActiveLoadCases(project) < 1)
        return FormFault{"", "You need at least one active load case."};
    if (CountRows(project, kLoadCasesSheet, kRecordColumn) > kMaxLoadCases)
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

}  // namespace fundara
