// Workbook access layer: sheets, named cells, counting, finding, rows and columns.
#include "workbook/SpreadFunc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <tuple>

#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {

// Shared by SelectSheet, GetSheetIndex and through it DeleteSheet by name; the name goes on the
// first line of the message and "Not found." on the second.
void SheetNotFound(std::string_view name) {
    MsgBox("Sheet : " + std::string(name) + "\n" + "Not found.", MsgIcon::Exclamation, "Fundara");
}

// Sheets are numbered from 1, so 0 is the not-found result every caller tests. The comparison is
// exact: "Data " does not match "Data". When names repeat, the first sheet with that name wins.
int ExactSheetIndex(const Book& book, std::string_view name) {
    for (int i = 1; i <= book.SheetCount(); ++i)
        if (book.SheetName(i) == name) return i;
    return 0;
}

// The two prefixes differ only in the blanks before the colon. oneBlank gives "name :" and is
// passed only by GetCellInt; the default gives "name  :" with two blanks and is used by every
// other named-cell procedure.
void InvalidName(std::string_view name, bool oneBlank = false) {
    MsgBox(std::string(oneBlank ? "Invalid defined name : " : "Invalid defined name  : ") +
               std::string(name),
           MsgIcon::Critical, "Error");
}

// Selects the named cell (its sheet becomes current) and returns its row and column.
// Fails for a name that is not defined.
std::pair<int, int> SelectNamedCell(Book& book, std::string_view name) {
    std::string n(name);
    // Checking first means SetSelection is never reached with an undefined name. Each GetCell and
    // SetCell caller catches this throw and turns it into the InvalidName message.
    if (!book.HasName(n)) throw FundaraError("Undefined name: " + n, ErrorKind::NotFound);
    // Selecting the name makes its sheet current, so the caller's CellText or SetCellText on the
    // current sheet reaches the named cell. When the name covers a block, the first row and column
    // give its top-left cell.
    book.SetSelection(n);
    return {book.SelFirstRow(), book.SelFirstCol()};
}

// The sheet (from 1), row and column of the named cell, selecting nothing. Fails for a name
// that is not defined.
std::tuple<int, int, int> NamedCellPlace(const Book& book, std::string_view name) {
    std::string n(name);
    if (!book.HasName(n)) throw FundaraError("Undefined name: " + n, ErrorKind::NotFound);
    // ResolveRange gives the sheet and the block without touching the selection, which is what
    // lets the const Book& reads leave the view alone.
    const auto [sheet, range] = book.ResolveRange(n);
    // Only the block's top-left corner is used.
    return {sheet, range.r1, range.c1};
}

// A named cell's number as a single; FundaraError beyond its range.
float ToSingle(double v) {
    // The check keeps static_cast<float> away from values beyond float's range: 1e39 throws, 3e38
    // converts. The throw lands in GetCellSingle's catch, so the caller sees the invalid-name
    // message and 0.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<float>(v);
}

// A cell holding only blanks counts as blank, so "  " is not counted by CountRows, CountCols or
// CountActiveColumns.
bool NotBlank(const Book& book, int row, int col) { return !Trim(book.CellText(row, col)).empty(); }

}  // namespace

// ---- Sheets -----------------------------------------------------------------------------

KeepCurrentSheet::~KeepCurrentSheet() {
    try {
        // The destructor swallows a FundaraError from SetCurrentSheet. The bound check skips
        // restoring when deletions left the saved index past the end; if sheets were deleted
        // before it, the sheet now at that index is made current.
        if (sheet_ <= book_.SheetCount()) book_.SetCurrentSheet(sheet_);
    } catch (const FundaraError&) {
    }
}

bool SelectSheet(Book& book, std::string_view sheetName) {
    int i = ExactSheetIndex(book, sheetName);
    // On a miss the current sheet stays as it was. Callers such as CountRows return their neutral
    // result on false.
    if (i == 0) {
        SheetNotFound(sheetName);
        return false;
    }
    book.SetCurrentSheet(i);
    return true;
}

bool SelectSheetQuiet(Book& book, std::string_view sheetName) {
    int i = ExactSheetIndex(book, sheetName);
    // On a miss sheet 1 becomes current instead of the current sheet staying, so the caller always
    // ends on a known sheet. The result still reports the miss.
    book.SetCurrentSheet(i == 0 ? 1 : i);
    return i != 0;
}

int GetSheetIndex(const Book& book, std::string_view name) {
    int i = ExactSheetIndex(book, name);
    // Unlike FindSheetIndex, a miss shows the message. DeleteSheet by name relies on that and adds
    // none of its own.
    if (i == 0) SheetNotFound(name);
    return i;
}

int FindSheetIndex(const Book& book, std::string_view name) {
    // Both sides are trimmed but case still counts: " Data" finds "Data " but not "data".
    std::string key = Trim(name);
    for (int i = 1; i <= book.SheetCount(); ++i)
        if (Trim(book.SheetName(i)) == key) return i;
    return 0;
}

void DeleteSheet(Book& book, int sheetIndex) {
    try {
        // One sheet is removed. Any FundaraError from the book, such as for the last remaining
        // sheet or an index out of range, is swallowed so the caller carries on.
        book.DeleteSheets(sheetIndex, 1);
    } catch (const FundaraError&) {
        // Deleting a sheet that cannot go (the last one, a bad index) is not an error here.
    }
}

void DeleteSheet(Book& book, std::string_view sheetName) {
    int i = GetSheetIndex(book, sheetName);
    // GetSheetIndex has already shown the message on a miss, so 0 only skips the delete.
    if (i > 0) DeleteSheet(book, i);
}

void ClearBook(Book& book) {
    book.EmptyBook();
    // Every sheet after the first goes in one call. With 4 sheets, DeleteSheets(2, 3) removes
    // sheets 2 to 4.
    if (book.SheetCount() > 1) book.DeleteSheets(2, book.SheetCount() - 1);
}

void ScrollSheetsHome(Book& book) {
    for (int i = 1; i <= book.SheetCount(); ++i) {
        // Each sheet must be current before SetSelection and the scroll calls, because they act on
        // the current sheet.
        book.SetCurrentSheet(i);
        book.SetSelection("A1");
        book.SetFirstVisibleRow(1);
        book.SetFirstVisibleCol(1);
    }
    // Sheet 1 ends current whatever sheet was current before.
    book.SetCurrentSheet(1);
}

void ClearSheet(Book& book, ClearKind clearKind) {
    // ClearRange uses the bounds of the whole-sheet selection SelectAll just made, so the
    // selection is left covering the whole sheet.
    SelectAll(book);
    book.ClearRange(book.SelFirstRow(), book.SelFirstCol(), book.SelLastRow(), book.SelLastCol(),
                    clearKind);
}

void ClearAllSheets(Book& book, ClearKind clearKind) {
    for (int i = 1; i <= book.SheetCount(); ++i) {
        book.SetCurrentSheet(i);
        // Unlike ClearSheet, this passes -1 for all four bounds straight to ClearRange and selects
        // nothing. The loop leaves the last sheet current.
        book.ClearRange(-1, -1, -1, -1, clearKind);
    }
}

// ---- Named parameter cells ----------------------------------------------------------------

std::string GetCellText(Book& book, std::string_view name) {
    try {
        auto [r, c] = SelectNamedCell(book, name);
        // The read follows SelectNamedCell, which made the name's sheet current, so row and column
        // refer to that sheet.
        return book.CellText(r, c);
    } catch (const FundaraError&) {
        // Every FundaraError ends here, not only an undefined name. The caller gets "" and cannot
        // tell a missing name from an empty cell.
        InvalidName(name);
        return {};
    }
}

std::int16_t GetCellInt(Book& book, std::string_view name) {
    try {
        auto [r, c] = SelectNamedCell(book, name);
        // Any FundaraError from the rounding reaches the same catch, so it is reported as an
        // invalid name and gives 0.
        return RoundToInt16(book.CellNumber(r, c));
    } catch (const FundaraError&) {
        // true selects the one-blank prefix; GetCellInt is the only reader that passes it.
        InvalidName(name, true);
        return 0;
    }
}

float GetCellSingle(Book& book, std::string_view name) {
    try {
        auto [r, c] = SelectNamedCell(book, name);
        // A number beyond float's range fails in ToSingle and is reported like an undefined name.
        return ToSingle(book.CellNumber(r, c));
    } catch (const FundaraError&) {
        InvalidName(name);
        return 0;
    }
}

std::string GetCellText(const Book& book, std::string_view name) {
    try {
        // The sheet comes back explicitly and SheetCellText reads by sheet, so neither the
        // selection nor the current sheet changes.
        auto [sheet, r, c] = NamedCellPlace(book, name);
        return book.SheetCellText(sheet, r, c);
    } catch (const FundaraError&) {
        InvalidName(name);
        return {};
    }
}

std::int16_t GetCellInt(const Book& book, std::string_view name) {
    try {
        auto [sheet, r, c] = NamedCellPlace(book, name);
        return RoundToInt16(book.SheetCellNumber(sheet, r, c));
    } catch (const FundaraError&) {
        InvalidName(name, true);
        return 0;
    }
}

float GetCellSingle(const Book& book, std::string_view name) {
    try {
        auto [sheet, r, c] = NamedCellPlace(book, name);
        return ToSingle(book.SheetCellNumber(sheet, r, c));
    } catch (const FundaraError&) {
        InvalidName(name);
        return 0;
    }
}

void SetCellText(Book& book, std::string_view name, const std::string& text) {
    try {
        auto [r, c] = SelectNamedCell(book, name);
        // The name is selected before the write, so the named cell stays selected and its sheet
        // current. On a failure in SelectNamedCell nothing is written.
        book.SetCellText(r, c, text);
    } catch (const FundaraError&) {
        InvalidName(name);
    }
}

void SetCellInt(Book& book, std::string_view name, std::int16_t value) {
    try {
        auto [r, c] = SelectNamedCell(book, name);
        book.SetCellNumber(r, c, value);
    } catch (const FundaraError&) {
        InvalidName(name);
    }
}

void SetCellSingle(Book& book, std::string_view name, float value) {
    try {
        auto [r, c] = SelectNamedCell(book, name);
        // The float is widened to double, so 0.1f is stored as 0.100000001490116..., not 0.1.
        book.SetCellNumber(r, c, static_cast<double>(value));
    } catch (const FundaraError&) {
        InvalidName(name);
    }
}

// ---- Counting and finding -------------------------------------------------------------------

int CountRows(Book& book, std::string_view sheetName, int col) {
    // SelectSheet makes the sheet current, so LastUsedRow and the NotBlank reads below refer to
    // it.
    if (!SelectSheet(book, sheetName)) return 0;
    int n = 0;
    // last is taken once before the loop. Blank cells are passed over: texts "a", "", "b" in rows
    // 1 to 3 give 2.
    for (int r = 1, last = book.LastUsedRow(); r <= last; ++r)
        if (NotBlank(book, r, col)) ++n;
    return n;
}

int CountCols(Book& book, std::string_view sheetName, int row) {
    if (!SelectSheet(book, sheetName)) return 0;
    int n = 0;
    for (int c = 1, last = book.LastUsedCol(); c <= last; ++c)
        if (NotBlank(book, row, c)) ++n;
    return n;
}

int CountActiveColumns(Book& book, std::string_view sheetName, int row) {
    if (!SelectSheet(book, sheetName)) return 0;
    int n = 0;
    for (int c = 1, last = book.LastUsedCol(); c <= last; ++c) {
        if (NotBlank(book, row, c)) ++n;
        // The two tests are independent. A nonblank cell with a false flag nets 0. A blank cell
        // whose flag is false, or not a flag at all (nullopt), nets -1, so the total can be
        // negative.
        if (!FlagValue(book.Value(2, c)).value_or(false)) --n;
    }
    return n;
}

bool FindText(const Book& book, std::string_view key, int& row1, int& col1, int row2, int col2) {
    // The key is normalised once, and hit normalises each cell the same way, so " abc" matches
    // "ABC ".
    const std::string k = ToUpper(Trim(key));
    auto hit = [&](int r, int c) { return ToUpper(Trim(book.CellText(r, c))) == k; };
    // The block's shape picks the scan. A single cell, where both pairs are equal, takes this
    // first branch.
    if (row1 == row2) {
        for (int c = col1; c <= col2; ++c)
            if (hit(row1, c)) {
                col1 = c;
                return true;
            }
    } else if (col1 == col2) {
        for (int r = row1; r <= row2; ++r)
            if (hit(r, col1)) {
                row1 = r;
                return true;
            }
    } else {
        // The scan is column by column: for A1:B2 the order is A1, A2, B1, B2, so a hit in A2 wins
        // over one in B1.
        for (int c = col1; c <= col2; ++c)
            for (int r = row1; r <= row2; ++r)
                if (hit(r, c)) {
                    row1 = r;
                    col1 = c;
                    return true;
                }
    }
    // row1 and col1 are written only on a hit, so on false the caller's values stay as they were.
    return false;
}

int FindRow(const Book& book, std::string_view key, int col) {
    int r = 1, c = col;
    // This scans rows 1 to LastUsedRow of col. If LastUsedRow were 0, row1 would exceed row2, the
    // loop would not run, and the result would be -1.
    return FindText(book, key, r, c, book.LastUsedRow(), col) ? r : -1;
}

int FindCol(const Book& book, std::string_view key, int row) {
    int r = row, c = 1;
    return FindText(book, key, r, c, row, book.LastUsedCol()) ? c : -1;
}

// ---- Rows and columns ---------------------------------------------------------------------

void SelectAll(Book& book) { book.SetSelectionRange(1, 1, book.RowLimit(), book.ColLimit()); }

void SelectRows(Book& book, int row) {
    // A row below 1 is ignored rather than passed to the book.
    if (row >= 1) book.SetSelectionRange(row, 1, row, book.ColLimit());
}

void SelectCols(Book& book, int col) {
    if (col >= 1) book.SetSelectionRange(1, col, book.RowLimit(), col);
}

void InsertRows(Book& book, int row, int count) {
    if (row < 1 || count < 1) return;
    SelectRows(book, row);
    // count single-row inserts before row give the same as one insert of count rows.
    int last = std::min(row + count - 1, book.RowLimit());
    // The rows row to last go across every column. Row 5 with count 3 inserts rows 5 to 7. last is
    // capped at RowLimit, so a count running past the sheet's end is cut there.
    book.InsertRange(row, 1, last, book.ColLimit(), ShiftKind::Vertical);
}

void DeleteRows(Book& book, int row, int count) {
    if (row < 1 || count < 1) return;
    SelectRows(book, row);
    int last = std::min(row + count - 1, book.RowLimit());
    // This uses the same bounds as InsertRows: row 2 with count 2 removes rows 2 and 3, and the
    // end is capped at RowLimit.
    book.DeleteRange(row, 1, last, book.ColLimit(), ShiftKind::Vertical);
}

void DeleteCols(Book& book, int col, int count) {
    if (col < 1 || count < 1) return;
    SelectCols(book, col);
    // Columns are capped the same way, at ColLimit.
    int last = std::min(col + count - 1, book.ColLimit());
    book.DeleteRange(1, col, book.RowLimit(), last, ShiftKind::Horizontal);
}

void DeleteAllRows(Book& book) {
    SelectAll(book);
    // The bounds are the whole-sheet selection from SelectAll, and ShiftKind::Rows is used here
    // where DeleteRows uses Vertical.
    book.DeleteRange(book.SelFirstRow(), book.SelFirstCol(), book.SelLastRow(), book.SelLastCol(),
                     ShiftKind::Rows);
}

void DeleteAllRows(Book& book, std::string_view sheetName) {
    if (SelectSheet(book, sheetName)) DeleteAllRows(book);
}

// ---- Conversion -----------------------------------------------------------------------------

int BoolToCheck(bool value) { return value ? 1 : 0; }

int BoolToCheck(std::string_view value) {
    std::string t = Trim(value);
    // The text is trimmed and compared without regard to case, so " true " gives 1.
    if (EqualsNoCase(t, "TRUE")) return 1;
    if (EqualsNoCase(t, "FALSE")) return 0;
    // Numeric text gives its truth value: "0" gives 0 and "2" gives 1.
    if (auto n = ParseNumber(t)) return *n != 0 ? 1 : 0;
    // The message quotes the value as given, untrimmed.
    throw FundaraError("Type mismatch: \"" + std::string(value) + "\" is not a logical value",
                       ErrorKind::BadInput);
}

}  // namespace fundara
