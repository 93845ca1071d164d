#pragma once
// The workbook access layer: the procedures through which every part of the program reads
// and writes its books. Each takes the book first and works by sheet name, by defined name
// or by row and column. Unless a procedure selects a sheet itself it works on the book's
// current sheet.
//
// A procedure that selects a sheet by name and meets a missing sheet shows
// "Sheet : <name>" LF "Not found." and then changes nothing and returns its neutral result
// (0, "", an empty array). Procedures marked "no trap" let a failure of the workbook
// (FundaraError) reach the caller. Reading or writing a named cell of a `Book&` leaves the
// cell selected and its sheet ("Parameters") current; the read paths on a `const Book&`
// (what a form's Load uses) leave the selection and the current sheet alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/sheet/Book.h"

namespace fundara {

// ---- Sheets -----------------------------------------------------------------------------

// Makes current the first sheet whose name equals sheetName exactly (case and blanks
// count). When there is none: the not-found message, the current sheet stays, false.
bool SelectSheet(Book& book, std::string_view sheetName);
// The same without a message; when there is none, sheet 1 becomes current.
bool SelectSheetQuiet(Book& book, std::string_view sheetName);
// The index of the first sheet named exactly name; else the not-found message and 0.
// The current sheet does not change.
int GetSheetIndex(const Book& book, std::string_view name);
// The index of the first sheet whose trimmed name equals the trimmed name (case counts);
// 0 when none. No message.
int FindSheetIndex(const Book& book, std::string_view name);
// Deletes the sheet with that index, or the sheet GetSheetIndex finds by name (the
// not-found message then, and nothing deleted). Failures are ignored.
void DeleteSheet(Book& book, int sheetIndex);
void DeleteSheet(Book& book, std::string_view sheetName);
// Empties the book: one empty sheet remains. No trap.
void ClearBook(Book& book);
// Every sheet scrolled home with A1 selected; sheet 1 current at the end. No trap.
void ScrollSheetsHome(Book& book);
// Clears the whole current sheet. No trap.
void ClearSheet(Book& book, ClearKind clearKind);
// Clears every sheet in turn; the last sheet stays current. No trap.
void ClearAllSheets(Book& book, ClearKind clearKind);

// Makes sheets current for a while and puts the current sheet back at the end (unless that
// sheet no longer exists; a failure to select it is ignored).
class KeepCurrentSheet {
public:
    explicit KeepCurrentSheet(Book& book) : book_(book), sheet_(book.CurrentSheet()) {}
    ~KeepCurrentSheet();
    KeepCurrentSheet(const KeepCurrentSheet&) = delete;
    KeepCurrentSheet& operator=(const KeepCurrentSheet&) = delete;

private:
    Book& book_;
    int sheet_;
};

// Takes the book's view state (current sheet; every sheet's selection, active cell and first
// visible cell) and puts it back at the end unless Keep() was called. Around a dialog that
// stores nothing, so that what its reads and checks select leaves the book as it was.
class KeepView {
public:
    explicit KeepView(Book& book) : book_(book), view_(book.SavedView()) {}
    ~KeepView() {
        if (!kept_) book_.RestoreView(view_);
    }
    KeepView(const KeepView&) = delete;
    KeepView& operator=(const KeepView&) = delete;
    // The view stays as it will be at the end.
    void Keep() { kept_ = true; }

private:
    Book& book_;
    Book::ViewState view_;
    bool kept_ = false;
};

// ---- Named parameter cells (name matched without regard to case) ---------------------------
// A name that is not defined, or any failure on the cell, shows
// "Invalid defined name  : <name>" (GetCellInt: one blank before the colon), critical icon,
// title "Error"; reading then gives "", 0 or 0 and writing changes nothing.

std::string GetCellText(Book& book, std::string_view name);
// The number rounded to the nearest integer, a half to the even neighbour; a value outside
// -32768..32767 is reported like a missing name.
std::int16_t GetCellInt(Book& book, std::string_view name);
float GetCellSingle(Book& book, std::string_view name);
// The same reads, with the same messages, selecting nothing.
std::string GetCellText(const Book& book, std::string_view name);
std::int16_t GetCellInt(const Book& book, std::string_view name);
float GetCellSingle(const Book& book, std::string_view name);
void SetCellText(Book& book, std::string_view name, const std::string& text);
void SetCellInt(Book& book, std::string_view name, std::int16_t value);
void SetCellSingle(Book& book, std::string_view name, float value);

// ---- Counting and finding --------------------------------------------------------------------

// Selects the sheet; the number of rows 1..LastUsedRow whose cell in column col is not
// blank after trimming (blanks inside the table are skipped). 0 for a missing sheet.
int CountRows(Book& book, std::string_view sheetName, int col);
// The same over the columns 1..LastUsedCol of row.
int CountCols(Book& book, std::string_view sheetName, int row);
// Selects the sheet; over the columns 1..LastUsedCol: +1 when the cell in row is not blank
// after trimming, -1 when the cell in row 2 is no true flag (FlagValue). On "Combinations" with
// row 1: the number of active combinations. 0 for a missing sheet.
int CountActiveColumns(Book& book, std::string_view sheetName, int row);
// Compares each cell's text, trimmed and upper-cased, with the key treated the same way.
// row1 == row2: columns col1..col2 of row1, a hit sets col1; else col1 == col2: rows
// row1..row2 of col1, a hit sets row1; else the block column by column, a hit sets both.
// False, and nothing changed, when there is no hit. Current sheet.
bool FindText(const Book& book, std::string_view key, int& row1, int& col1, int row2, int col2);
// The first row 1..LastUsedRow of column col matching key as FindText does, or -1.
int FindRow(const Book& book, std::string_view key, int col);
// The first column 1..LastUsedCol of row matching key as FindText does, or -1.
int FindCol(const Book& book, std::string_view key, int row);

// ---- Rows and columns (current sheet; no trap) ------------------------------------------------

void SelectAll(Book& book);
void SelectRows(Book& book, int row);  // the whole row; nothing when row < 1
void SelectCols(Book& book, int col);  // the whole column; nothing when col < 1
// count empty rows before row (nothing when row < 1 or count < 1).
void InsertRows(Book& book, int row, int count = 1);
// Rows row .. row + count - 1 go, the rows below move up (nothing when row < 1).
void DeleteRows(Book& book, int row, int count = 1);
// Columns col .. col + count - 1 go, the columns to the right move left.
void DeleteCols(Book& book, int col, int count = 1);
// Every row of the current sheet, or of the named sheet (nothing when it is missing), goes.
void DeleteAllRows(Book& book);
void DeleteAllRows(Book& book, std::string_view sheetName);

// ---- Ranges as text ----------------------------------------------------------------------------
// Text blocks: TAB between cells, CR after every row (the last one included), numbers in the
// general text form of a double, logicals TRUE/FALSE.

// "B3"; with row2 and col2 "B3:D7"; with asOffset the end cell is (row1 + row2, col1 + col2).
std::string RangeRef(const Book& book, int row1, int col1, std::optional<int> row2 = {},
                     std::optional<int> col2 = {}, bool asOffset = false);
// Selects the sheet and the range; its size (0 x 0 for a missing sheet). No trap otherwise.
void GetRangeSize(Book& book, std::string_view sheetName, std::string_view rangeRef, int& rows,
                  int& cols);
// The current selection as a text block; "" on any failure.
std::string GetSelectionText(const Book& book);
// Selects the sheet and the range and reads it as a text block; "" on any failure (no
// message, apart from the not-found message of a missing sheet).
std::string GetRangeText(Book& book, std::string_view sheetName, std::string_view rangeRef);
// Selects the sheet and the range and spreads the text from the range's first cell, whatever
// the range's size. A failure ends it silently.
void SetRangeText(Book& book, std::string_view sheetName, std::string_view rangeRef,
                  const std::string& text);
// Copies the source block as text into the destination, starting at dstRange's first cell.
// An empty table (a range whose last row is 0, such as "A1:D0") copies nothing and succeeds.
// False when the copy failed (a missing sheet, a bad range, a block the destination
// refuses); the destination is then left as it was.
[[nodiscard]] bool CopyRangeText(Book& srcBook, std::string_view srcSheet,
                                 std::string_view srcRange, Book& dstBook,
                                 std::string_view dstSheet, std::string_view dstRange);
// Every occurrence of find in the range's text replaced, the text put back. No trap.
void ReplaceInRange(Book& book, std::string_view sheetName, std::string_view rangeRef,
                    std::string_view find, std::string_view replacement);
// Every cell of the range receives entry (relative references adjusted). No trap.
void FillFormula(Book& book, std::string_view sheetName, const std::string& entry,
                 std::string_view rangeRef);

// Numbers of a rectangular block, row by row.
struct NumberArray {
    int rows = 0;
    int cols = 0;
    bool flat = false;           // one-dimensional: elements 1 .. rows * cols, row by row
    std::vector<double> values;  // rows * cols, row by row

    bool empty() const { return values.empty(); }
    int size() const { return static_cast<int>(values.size()); }
    double operator()(int i) const { return values.at(static_cast<std::size_t>(i - 1)); }
    double operator()(int row, int col) const {  // from 1
        return values.at(static_cast<std::size_t>((row - 1) * cols + (col - 1)));
    }
};

// book is a scratch book: emptied, the text spread from A1. An empty result for a text that
// is empty after trimming; a flat array when the block's used columns are 1 column; else
// rows x cols. Blank cells read 0. No trap.
NumberArray ReadTextBlock(Book& book, const std::string& text);

// ---- Ranges as numbers -------------------------------------------------------------------------

// Selects the sheet and the range; the numbers of the range (blank 0), row by row; flat when
// asked. Empty for a missing sheet. No trap otherwise.
NumberArray ReadRangeToArray(Book& book, std::string_view sheetName, std::string_view rangeRef,
                             bool flat = false);
// The numbers of the range row by row as a list (item n at [n - 1]); empty for an empty
// table (a range whose last row is 0) or a missing sheet.
std::vector<double> ReadRangeToCollection(Book& book, std::string_view sheetName,
                                          std::string_view rangeRef);
std::vector<double> ReadRangeToCollection2(Book& book, std::string_view sheetName,
                                           std::string_view rangeRef);
// Every cell of the range multiplied by factor (a blank becomes 0). No trap.
void ScaleRange(Book& book, std::string_view sheetName, double factor, std::string_view rangeRef);
// values (two-dimensional) added cell by cell to the range cut to values' size. No trap.
void AddArrayToRange(Book& book, std::string_view sheetName, const NumberArray& values,
                     std::string_view rangeRef);

// ---- Format ------------------------------------------------------------------------------------

// Copies the font of srcRange to dstRange (both on their book's current sheet: the sheet
// names select nothing). dstBook defaults to srcBook, dstRange to srcRange. No trap.
void CopyRangeFont(Book& srcBook, std::string_view srcSheet, std::string_view srcRange,
                   Book* dstBook = nullptr, std::string_view dstSheet = {},
                   std::string_view dstRange = {});
// A thin line on the left edge of the range, in the colour the range's borders have. No trap.
void SetLeftBorder(Book& book, std::string_view sheetName, std::string_view rangeRef);

// ---- Fill series --------------------------------------------------------------------------------

enum class SeriesDirection : int { Rows = 0, Columns = 1 };

// Fills the current selection from its first cell in each row (Rows) or column (Columns) with the
// previous value plus step, as single-precision numbers. A single selected cell extends to the
// sheet's last column (row); with stop 0 it then fills nothing. With stop not 0 a line ends before
// the first value beyond stop (above it for a step >= 0, below it for a negative step); a value
// equal to stop is written. A line whose first cell is not a number is left as it was. A failure
// ends the fill; the cells written stay.
void FillSeries(Book& grid, SeriesDirection direction, float step, float stop);

// What the fill-series dialog answered.
struct SeriesAnswer {
    bool accepted = false;                                 // closed with OK
    SeriesDirection direction = SeriesDirection::Columns;  // the chosen "Series in" option
    std::string step;                                      // the text of the step box
    std::string stop;                                      // the text of the stop-value box
};

// The fill-series dialog as the fill command sees it. The implementation shows it modally,
// disables the grid's view meanwhile, and enables and focuses it again afterwards.
class SeriesDialog {
public:
    virtual ~SeriesDialog() = default;
    virtual SeriesAnswer ShowModal() = 0;
};

// The Fill Series command: asks the dialog; when it was accepted and the selection's first
// cell holds a number, fills the selection (step and stop are the leading numbers of their
// texts, 0 when none). A first cell that is not a number shows
// "First value in series must be numeric." and fills nothing.
void FillSeriesFromDialog(Book& grid, SeriesDialog& dialog);

// ---- Conversion ---------------------------------------------------------------------------------

// 1 when the value reads as true, else 0 (a check box's value). A text must be TRUE or
// FALSE (case ignored) or a number (not 0 reads true); another text fails with FundaraError.
int BoolToCheck(bool value);
int BoolToCheck(std::string_view value);
inline int BoolToCheck(const char* value) { return BoolToCheck(std::string_view(value)); }

}  // namespace fundara
