/*
 * Reads cells of a stored project book one way for every reader. Numbers come from number cells or
 * from texts that read as numbers. Flags come from logicals, numbers or the texts TRUE and FALSE.
 * Load-case names match when trimmed and compared without letter case, and a record is a row whose
 * leading cells are not all blank. CombinationTable scans the "Combinations" sheet once when it is
 * built, keeps the rows and columns that hold any non-blank cell, and maps table positions to
 * sheet positions.
 */
#include "workbook/StoredInput.h"

#include <string>

#include "workbook/ProjectLayout.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/CellValue.h"

namespace fundara {

// A text cell goes through StoredTextNumber, so a text and a number cell holding the same value
// read alike; every other kind of cell gives nothing.
std::optional<double> StoredNumber(const CellValue& v) {
    if (v.IsNumber()) return v.number;
    if (v.IsText()) return StoredTextNumber(v.text);
    return std::nullopt;
}

// The text passes through DecimalCommaText before ParseNumber, which is how "1,6" reads as 1.6.
std::optional<double> StoredTextNumber(std::string_view text) {
    return ParseNumber(DecimalCommaText(text));
}

// A blank cell and a text that reads as no number both give 0 here; callers that must tell those
// apart from a stored 0 use StoredNumber.
double StoredCellNumber(const Book& book, int sheet, int row, int col) {
    return StoredNumber(book.SheetValue(sheet, row, col)).value_or(0);
}

using namespace project;

// Kinds are tried in order: logical, then number (any nonzero, such as -1, is true), then text.
// The text is trimmed first, so " false " reads false and " 2 " reads true.
std::optional<bool> FlagValue(const CellValue& v) {
    if (v.IsLogical()) return v.logical;
    if (v.IsNumber()) return v.number != 0;
    if (!v.IsText()) return std::nullopt;
    const std::string t = Trim(v.text);
    if (EqualsNoCase(t, "TRUE")) return true;
    if (EqualsNoCase(t, "FALSE")) return false;
    if (const std::optional<double> x = ParseNumber(t)) return *x != 0;
    return std::nullopt;
}

bool ReadFlag(const Book& book, int sheet, int row, int col) {
    const CellValue v = book.SheetValue(sheet, row, col);
    if (const std::optional<bool> flag = FlagValue(v)) return *flag;
    // The message names the sheet, the cell reference and the cell's own text.
    throw FundaraError("Sheet \"" + book.SheetName(sheet) + "\", " +
                           Book::CellReference(row, col, false) + ": \"" + v.ToText() +
                           "\" is no logical value",
                       ErrorKind::BadInput);
}

bool FlagReadsTrue(const CellValue& v) { return FlagValue(v).value_or(false); }

bool SameCaseName(std::string_view a, std::string_view b) { return EqualsNoCase(Trim(a), Trim(b)); }

bool IsSelfweightCase(std::string_view name) { return SameCaseName(name, kSelfweightCase); }

// Only the space character counts as blank inside a text, so a text of tabs is not blank.
bool BlankCell(const CellValue& v) {
    return v.IsBlank() || (v.IsText() && v.text.find_first_not_of(' ') == std::string::npos);
}

// A sheet index below 1 (no such sheet) gives no rows. Each row stops scanning at its first
// non-blank cell. With columns 2, a row filled only in column 3 is passed over.
std::vector<int> RecordRows(const Book& book, int sheet, int columns) {
    std::vector<int> rows;
    if (sheet < 1) return rows;
    for (int r = 1, last = book.SheetLastUsedRow(sheet); r <= last; ++r)
        for (int c = 1; c <= columns; ++c)
            if (!BlankCell(book.SheetValue(sheet, r, c))) {
                rows.push_back(r);
                break;
            }
    return rows;
}

// The columns up to kCaseActive decide whether a row of the load-case sheet is a record.
std::vector<int> LoadCaseRows(const Book& project) {
    return RecordRows(project, project.SheetIndex(kLoadCasesSheet), kCaseActive);
}

CombinationTable::CombinationTable(const Book& project)
    : sheet_(project.SheetIndex(kCombinationsSheet)) {
    // A project without the sheet leaves every count and last position at 0.
    if (sheet_ < 1) return;
    lastRow_ = project.SheetLastUsedRow(sheet_);
    lastCol_ = project.SheetLastUsedCol(sheet_);
    if (lastRow_ < 1 || lastCol_ < 1) return;
    const RangeValues v = project.GetRangeValues(sheet_, 1, 1, lastRow_, lastCol_);
    // Both vectors get one extra slot, so they are indexed by sheet row and column directly and
    // slot 0 stays unused.
    std::vector<bool> usedRow(static_cast<std::size_t>(lastRow_) + 1, false),
        usedCol(static_cast<std::size_t>(lastCol_) + 1, false);
    for (int r = 1; r <= lastRow_; ++r)
        for (int c = 1; c <= lastCol_; ++c)
            if (!BlankCell(v.at(r, c))) {
                usedRow[static_cast<std::size_t>(r)] = true;
                usedCol[static_cast<std::size_t>(c)] = true;
            }
    for (int r = 1; r <= lastRow_; ++r)
        if (usedRow[static_cast<std::size_t>(r)]) rows_.push_back(r);
    for (int c = 1; c <= lastCol_; ++c)
        if (usedCol[static_cast<std::size_t>(c)]) cols_.push_back(c);
}

// Example: cols_ {2, 3, 5} and lastCol_ 5 give Column(2) = 3, Column(4) = 6 and Column(5) = 7.
int CombinationTable::Column(int i) const {
    if (i >= 1 && i <= Count()) return cols_[static_cast<std::size_t>(i - 1)];
    return lastCol_ + (i - Count());
}

// Rows past the last kept one continue after lastRow_, one sheet row for each step beyond Rows().
int CombinationTable::Row(int r) const {
    if (r >= 1 && r <= Rows()) return rows_[static_cast<std::size_t>(r - 1)];
    return lastRow_ + (r - Rows());
}

}  // namespace fundara
