// Workbook access layer: ranges as text and as numbers, fonts and borders, fill series.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {

// A reference such as "A1:D0" or "Sheet!$A$1:$D$0": the block of a table with no rows.
bool IsEmptyTableRef(std::string_view ref) {
    // rfind cuts at the last '!', so only the cell part after the sheet prefix is examined.
    std::size_t bang = ref.rfind('!');
    if (bang != std::string_view::npos) ref.remove_prefix(bang + 1);
    std::size_t colon = ref.find(':');
    // A single-cell reference, with no colon, is never an empty table.
    if (colon == std::string_view::npos) return false;
    std::string_view end = ref.substr(colon + 1);
    std::size_t p = 0;
    // The end cell is read as an optional '$', letters, an optional '$', then digits that must all
    // be '0'. "D0" and "$D$0" pass; "D10" and "0" fail.
    if (p < end.size() && end[p] == '$') ++p;
    std::size_t letters = p;
    while (p < end.size() && std::isalpha(static_cast<unsigned char>(end[p]))) ++p;
    if (p == letters) return false;
    if (p < end.size() && end[p] == '$') ++p;
    // At least one character must follow the letters, so "A1:D" is not an empty table.
    if (p == end.size()) return false;
    // Every remaining character must be '0', so "D00" also passes and "D0X" fails.
    for (; p < end.size(); ++p)
        if (end[p] != '0') return false;
    return true;
}

// The block of the selection as text, or nothing when it cannot be read.
std::optional<std::string> TrySelectionText(const Book& book) {
    try {
        CellRange s = book.SelectionRange();
        // Any FundaraError from reading the selection or its text gives nullopt, which
        // GetSelectionText turns into "".
        return book.RangeText(s.r1, s.c1, s.r2, s.c2);
    } catch (const FundaraError&) {
        return std::nullopt;
    }
}

// Selects the sheet and the range and reads the block; nothing on any failure.
std::optional<std::string> TryRangeText(Book& book, std::string_view sheetName,
                                        std::string_view rangeRef) {
    // A missing sheet shows the message. A bad rangeRef, below, gives nullopt without one.
    if (!SelectSheet(book, sheetName)) return std::nullopt;
    try {
        book.SetSelection(std::string(rangeRef));
    } catch (const FundaraError&) {
        return std::nullopt;
    }
    return TrySelectionText(book);
}

// The numbers of the selected block, row by row.
NumberArray SelectionNumbers(const Book& book) {
    CellRange s = book.SelectionRange();
    // The values stay row by row as GetRangeValues gives them, so NumberArray's (row, col)
    // indexing with cols as the stride finds the right cell.
    RangeValues v = book.GetRangeValues(book.CurrentSheet(), s.r1, s.c1, s.r2, s.c2);
    NumberArray a;
    a.rows = v.rows;
    a.cols = v.cols;
    a.values.reserve(v.values.size());
    for (const CellValue& x : v.values) a.values.push_back(x.ToNumber());
    return a;
}

// A double as a single; fails when it lies beyond the single range.
float ToSingle(double v) {
    // isfinite rejects NaN and infinities; the second test rejects finite values beyond float's
    // range.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw FundaraError("Overflow", ErrorKind::BadInput);
    return static_cast<float>(v);
}

// One line of a series: count cells from (row, col), stepping by (dr, dc).
void FillLine(Book& grid, int row, int col, int dr, int dc, int count, float step, float stop) {
    // The first cell is tested as an entry. A line that does not start with a number is left
    // untouched and raises no error.
    if (!ParseNumber(grid.CellEntry(row, col))) return;  // not a number: the line stays
    for (int k = 1; k < count; ++k) {
        int r = row + k * dr, c = col + k * dc;
        // Each value is built from the previous cell as now stored, already rounded to single and
        // written as text. First 1 with step 0.5 gives 1.5, 2, 2.5.
        std::optional<double> prev = ParseNumber(grid.CellEntry(r - dr, c - dc));
        // The throw ends the whole fill through FillSeries's catch, not just this line.
        if (!prev) throw FundaraError("Type mismatch", ErrorKind::BadInput);
        float value = ToSingle(*prev + static_cast<double>(step));
        // stop 0 means no limit, and a step of 0 counts as upward. From 1 with step 2 and stop 7,
        // the values 3, 5 and 7 are written and 9 ends the line. With step -2 and stop -3, -1 and
        // -3 are written and -5 ends it.
        if (stop != 0 && (step >= 0 ? value > stop : value < stop)) return;
        grid.SetCellEntry(r, c, SingleToText(value));
    }
}

}  // namespace

// ---- Ranges as text ------------------------------------------------------------------------

std::string RangeRef(const Book&, int row1, int col1, std::optional<int> row2,
                     std::optional<int> col2, bool asOffset) {
    std::string first = Book::CellReference(row1, col1, false);
    // Both row2 and col2 are needed; with only one of them the result is the single cell.
    if (!row2 || !col2) return first;
    // With asOffset, row1 3, col1 2, row2 4 and col2 2 give the end cell (7, 4), so the result is
    // "B3:D7".
    int r = asOffset ? row1 + *row2 : *row2;
    int c = asOffset ? col1 + *col2 : *col2;
    return first + ":" + Book::CellReference(r, c, false);
}

void GetRangeSize(Book& book, std::string_view sheetName, std::string_view rangeRef, int& rows,
                  int& cols) {
    // Both are zeroed first, so a missing sheet reports 0 x 0.
    rows = 0;
    cols = 0;
    if (!SelectSheet(book, sheetName)) return;
    // There is no catch here: a bad rangeRef's FundaraError reaches the caller, with rows and cols
    // left at 0.
    book.SetSelection(std::string(rangeRef));
    // The bounds are inclusive: rows 3 to 7 give 5.
    rows = book.SelLastRow() - book.SelFirstRow() + 1;
    cols = book.SelLastCol() - book.SelFirstCol() + 1;
}

std::string GetSelectionText(const Book& book) { return TrySelectionText(book).value_or(""); }

std::string GetRangeText(Book& book, std::string_view sheetName, std::string_view rangeRef) {
    return TryRangeText(book, sheetName, rangeRef).value_or("");
}

void SetRangeText(Book& book, std::string_view sheetName, std::string_view rangeRef,
                  const std::string& text) {
    if (!SelectSheet(book, sheetName)) return;
    try {
        book.SetSelection(std::string(rangeRef));
        book.SetBlockText(text);
    } catch (const FundaraError&) {
        // A block the sheet refuses ends the write; the callers that must know use
        // CopyRangeText.
    }
}

bool CopyRangeText(Book& srcBook, std::string_view srcSheet, std::string_view srcRange,
                   Book& dstBook, std::string_view dstSheet, std::string_view dstRange) {
    std::optional<std::string> text;
    // For an empty-table reference nothing is read, but the source sheet must still exist; the
    // destination then receives the empty text.
    if (IsEmptyTableRef(srcRange)) {
        if (!SelectSheet(srcBook, srcSheet)) return false;
        text = std::string();
    } else {
        text = TryRangeText(srcBook, srcSheet, srcRange);
        if (!text) return false;
    }
    // The destination is checked only after the source was read. A missing destination sheet
    // returns false with the source sheet left current.
    if (!SelectSheet(dstBook, dstSheet)) return false;
    try {
        dstBook.SetSelection(std::string(dstRange));
    } catch (const FundaraError&) {
        return false;
    }
    // SetBlockText checks and parses the whole block before it writes: a refused block
    // leaves the destination as it was.
    try {
        dstBook.SetBlockText(*text);
    } catch (const FundaraError&) {
        return false;
    }
    return true;
}

void ReplaceInRange(Book& book, std::string_view sheetName, std::string_view rangeRef,
                    std::string_view find, std::string_view replacement) {
    if (!SelectSheet(book, sheetName)) return;
    // There is no catch: a bad rangeRef's error reaches the caller.
    book.SetSelection(std::string(rangeRef));
    std::string text = GetSelectionText(book);
    // The text is the TAB/CR block, so a find text containing TAB or CR can match across cell
    // boundaries.
    ReplaceAll(text, find, replacement);
    book.SetBlockText(text);
}

void FillFormula(Book& book, std::string_view sheetName, const std::string& entry,
                 std::string_view rangeRef) {
    if (!SelectSheet(book, sheetName)) return;
    std::string ref(rangeRef);
    book.SetSelection(ref);
    book.SetBlockText(entry);
    // The range is selected again before FillDown and FillRight, which take no bounds of their
    // own.
    book.SetSelection(ref);
    book.FillDown();
    book.FillRight();
}

NumberArray ReadTextBlock(Book& book, const std::string& text) {
    // The scratch book is emptied and written before the trim test, so even a blank text leaves it
    // emptied.
    book.EmptyBook();
    book.SetSelection("A1");
    book.SetBlockText(text);
    if (Trim(text).empty()) return {};
    NumberArray a = SelectionNumbers(book);
    // Only the used columns decide flatness: "1" CR "2" CR "3" CR gives a flat array of 3.
    a.flat = book.LastUsedCol() == 1;
    return a;
}

// ---- Ranges as numbers -----------------------------------------------------------------------

NumberArray ReadRangeToArray(Book& book, std::string_view sheetName, std::string_view rangeRef,
                             bool flat) {
    if (!SelectSheet(book, sheetName)) return {};
    book.SetSelection(std::string(rangeRef));
    NumberArray a = SelectionNumbers(book);
    // flat only marks the array; the values and the shape are the same either way.
    a.flat = flat;
    return a;
}

std::vector<double> ReadRangeToCollection(Book& book, std::string_view sheetName,
                                          std::string_view rangeRef) {
    if (!SelectSheet(book, sheetName)) return {};
    // This comes after SelectSheet, so a missing sheet still shows the message, while "A1:D0"
    // returns empty without touching the selection.
    if (IsEmptyTableRef(rangeRef)) return {};
    book.SetSelection(std::string(rangeRef));
    return SelectionNumbers(book).values;
}

std::vector<double> ReadRangeToCollection2(Book& book, std::string_view sheetName,
                                           std::string_view rangeRef) {
    return ReadRangeToCollection(book, sheetName, rangeRef);
}

void ScaleRange(Book& book, std::string_view sheetName, double factor, std::string_view rangeRef) {
    if (!SelectSheet(book, sheetName)) return;
    book.SetSelection(std::string(rangeRef));
    CellRange s = book.SelectionRange();
    // Each cell is read and rewritten as a number, row by row, so a blank becomes 0 times factor.
    for (int r = s.r1; r <= s.r2; ++r)
        for (int c = s.c1; c <= s.c2; ++c) book.SetCellNumber(r, c, book.CellNumber(r, c) * factor);
}

void AddArrayToRange(Book& book, std::string_view sheetName, const NumberArray& values,
                     std::string_view rangeRef) {
    if (!SelectSheet(book, sheetName)) return;
    // The sheet has already been selected when a flat array is refused with this throw.
    if (values.flat) throw FundaraError("AddArrayToRange needs a two-dimensional array");
    book.SetSelection(std::string(rangeRef));
    CellRange s = book.SelectionRange();
    // The update is cut to the smaller size: a 3 x 3 range with a 2 x 4 array updates 2 x 3 cells.
    int rows = std::min(s.Rows(), values.rows);
    int cols = std::min(s.Cols(), values.cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            int r = s.r1 + i - 1, c = s.c1 + j - 1;
            book.SetCellNumber(r, c, book.CellNumber(r, c) + values(i, j));
        }
}

// ---- Format ----------------------------------------------------------------------------------

void CopyRangeFont(Book& srcBook, std::string_view, std::string_view srcRange, Book* dstBook,
                   std::string_view, std::string_view dstRange) {
    Book& dst = dstBook ? *dstBook : srcBook;
    // The sheet names are not used; both selections are made on each book's current sheet.
    srcBook.SetSelection(std::string(srcRange));
    Font f = srcBook.GetFont();
    // The size is held in twentieths of a point: 240 gives 12 points and 222 gives 11.1, rounded
    // to 11.
    int points = RoundToInt32(f.sizeTwentieths / 20.0);
    // An empty dstRange reuses srcRange, in dst, which may be another book.
    dst.SetSelection(std::string(dstRange.empty() ? srcRange : dstRange));
    dst.SetFont(f.name, points, f.bold, f.italic, f.underline, f.strikeout, f.color, f.outline,
                f.shadow);
}

void SetLeftBorder(Book& book, std::string_view sheetName, std::string_view rangeRef) {
    if (!SelectSheet(book, sheetName)) return;
    book.SetSelection(std::string(rangeRef));
    Color c = book.GetSelectionBorders().color;
    // Only the second style argument gets BorderThin, with -1 in the other style arguments. The
    // colour read from the selection goes to every colour argument.
    book.SetSelectionBorders(-1, BorderThin, -1, -1, -1, -1, c, c, c, c, c);
}

// ---- Fill series ------------------------------------------------------------------------------

void FillSeries(Book& grid, SeriesDirection direction, float step, float stop) {
    try {
        CellRange s = grid.SelectionRange();
        // A single selected cell extends to the sheet's edge in the fill direction. With stop 0
        // the fill then returns at once and writes nothing.
        if (s.r1 == s.r2 && s.c1 == s.c2) {
            if (direction == SeriesDirection::Rows) s.c2 = grid.ColLimit();
            if (direction == SeriesDirection::Columns) s.r2 = grid.RowLimit();
            if (stop == 0) return;
        }
        if (direction == SeriesDirection::Rows) {
            // Each row of the selection starts at its first column and runs for s.Cols() cells:
            // B2:D3 gives two lines of three cells, from B2 and from B3.
            for (int r = s.r1; r <= s.r2; ++r) FillLine(grid, r, s.c1, 0, 1, s.Cols(), step, stop);
        } else if (direction == SeriesDirection::Columns) {
            for (int c = s.c1; c <= s.c2; ++c) FillLine(grid, s.r1, c, 1, 0, s.Rows(), step, stop);
        }
    } catch (const FundaraError&) {
        // A failure ends the fill; the cells written so far stay.
    }
}

void FillSeriesFromDialog(Book& grid, SeriesDialog& dialog) {
    SeriesAnswer a = dialog.ShowModal();
    if (!a.accepted) return;
    // The first cell is tested here through CellText, while FillLine tests each line through
    // CellEntry.
    std::optional<double> first =
        ParseNumber(grid.CellText(grid.SelFirstRow(), grid.SelFirstCol()));
    // A first value beyond float's range gets the same message as text.
    if (!first || std::fabs(*first) > std::numeric_limits<float>::max()) {
        MsgBox("First value in series must be numeric.", MsgIcon::Exclamation, "Fundara");
        return;
    }
    float step = 0, stop = 0;
    try {
        // The step and stop come from the leading numbers of the box texts, so a step of 0 can
        // reach FillSeries.
        step = ToSingle(LeadingNumber(a.step));
        stop = ToSingle(LeadingNumber(a.stop));
    } catch (const FundaraError&) {
        return;  // a step or stop beyond the single range fills nothing
    }
    FillSeries(grid, a.direction, step, stop);
}

}  // namespace fundara
