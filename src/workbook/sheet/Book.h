#pragma once
// A workbook: named sheets of cells (numbers, texts, logicals, formulas), workbook-level
// defined names, recalculation, editing, formats, view and print settings, and the files
// it is saved in. Window-free; a grid view observes it through BookListener.
//
// Conventions: sheets, rows and columns count from 1; the row comes before the column;
// cell operations without a sheet argument work on the current sheet; texts are UTF-8.
// Failures that reach the caller throw FundaraError.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbook/sheet/CellValue.h"
#include "workbook/sheet/SheetFormat.h"

namespace fundara {

// File types of WriteBook.
enum class FileType : int {
    Text = 3,      // tab-delimited text of the current sheet
    Excel5 = 4,    // Excel 5.0 workbook (values only)
    Workbook = 5,  // our own workbook format (JSON), everything kept
};

// What ClearRange clears.
enum class ClearKind : int {
    All = 1,       // contents and formats
    Formats = 2,   // formats only
    Contents = 3,  // entries only
};

// How InsertRange and DeleteRange move the neighbouring cells.
enum class ShiftKind : int {
    Horizontal = 1,  // the cells to the right move sideways
    Vertical = 2,    // the cells below move up or down
    Rows = 3,        // whole rows are inserted or deleted
    Columns = 4,     // whole columns are inserted or deleted
};

// Values of a block, row by row.
struct RangeValues {
    int rows = 0;
    int cols = 0;
    std::vector<CellValue> values;                 // rows * cols
    const CellValue& at(int row, int col) const {  // from 1
        return values[static_cast<std::size_t>((row - 1) * cols + (col - 1))];
    }
};

// Observer of a book (the grid view). Calls arrive after the change.
class BookListener {
public:
    virtual ~BookListener() = default;
    // Entries, values or formats of the block changed (recalculated formulas included).
    virtual void cellsChanged(int /*sheet*/, int /*r1*/, int /*c1*/, int /*r2*/, int /*c2*/) {}
    // The selection, the active cell or the current sheet changed.
    virtual void selectionChanged() {}
    // Sheets, rows or columns were added, removed or moved, widths, heights, labels or
    // view settings changed, or the whole book was replaced.
    virtual void structureChanged() {}
    // The book is going away (destroyed, or moved from): the listener must let go of it. It
    // may still call RemoveListener, nothing else.
    virtual void bookDestroyed() {}
};

class Book {
public:
    Book();  // one empty sheet "Sheet1"
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;
    // A move leaves the listeners behind: those of the moved-from book are told it is gone;
    // a book assigned to keeps its own listeners, which see the whole book replaced.
    Book(Book&&) noexcept;
    Book& operator=(Book&&) noexcept;

    // ---- Cells of the current sheet -------------------------------------------------
    // Blank 0; a text that reads as a number that number, another text 0; TRUE 1;
    // an error 0; a formula its value read the same way.
    double CellNumber(int row, int col) const;
    void SetCellNumber(int row, int col, double value);  // a finite value
    // Blank ""; a number in its number format (general text form without one); a logical
    // "TRUE"/"FALSE"; an error its text; a formula its value's text.
    std::string CellText(int row, int col) const;
    // Stored as text; "" blanks the cell, as clearing a typed entry does. An empty text
    // constant is put with SetCellFormula(r, c, "\"\""); it is kept by the file.
    void SetCellText(int row, int col, const std::string& text);
    // The entry as typed: numbers in general text form, logicals TRUE/FALSE, formulas
    // "=" + formula, texts as they are.
    std::string CellEntry(int row, int col) const;
    // Parses like typed input: "" blank, a number, TRUE/FALSE in any case, "=formula",
    // else text.
    void SetCellEntry(int row, int col, const std::string& entry);
    // The formula without "=" for a formula; for constants a form that puts back the same
    // kind: a number's exact digits, TRUE/FALSE, a text in double quotes ("" doubled).
    std::string CellFormula(int row, int col) const;
    // A number, TRUE/FALSE, a quoted text constant, or a formula (with or without "=");
    // "" blanks. A formula that does not parse fails.
    void SetCellFormula(int row, int col, const std::string& formula);
    bool CellLogical(int row, int col) const;  // CellNumber != 0
    void SetCellLogical(int row, int col, bool value);
    CellType GetCellType(int row, int col) const;
    // The value (a formula's last computed value).
    CellValue Value(int row, int col) const;
    void ClearCell(int row, int col);

    // The same on a given sheet.
    double SheetCellNumber(int sheet, int row, int col) const;
    std::string SheetCellText(int sheet, int row, int col) const;
    CellValue SheetValue(int sheet, int row, int col) const;
    void SetSheetCellNumber(int sheet, int row, int col, double value);
    void SetSheetCellText(int sheet, int row, int col, const std::string& text);
    void SetSheetCellEntry(int sheet, int row, int col, const std::string& entry);

    // ---- Selection and view position (current sheet) ----------------------------------
    // An A1 cell or range ("B5", "$A$2:$D$75", "Sheet!A1:B2") or a defined name (case
    // ignored): selects it and makes its sheet current. Fails on a bad reference.
    void SetSelection(const std::string& refOrName);
    // What SetSelection would select, without selecting: the sheet (from 1) and the range.
    // Fails as SetSelection does.
    std::pair<int, CellRange> ResolveRange(const std::string& refOrName) const;
    std::string Selection() const;  // "B2:C5", or "B2" for one cell
    void SetSelectionRange(int r1, int c1, int r2, int c2);
    CellRange SelectionRange() const;
    int SelFirstRow() const;
    int SelFirstCol() const;
    int SelLastRow() const;
    int SelLastCol() const;
    // Selects one cell and makes it the active cell.
    void SetActiveCell(int row, int col);
    int ActiveRow() const;
    int ActiveCol() const;
    int FirstVisibleRow() const;
    void SetFirstVisibleRow(int row);
    int FirstVisibleCol() const;
    void SetFirstVisibleCol(int col);

    // The view state of the book: the current sheet and, on every sheet, the selection, the
    // active cell and the first visible cell. Restoring it puts back what reads and selections
    // moved since it was taken (on the sheets that are still there, within their limits).
    struct ViewState {
        struct SheetView {
            CellRange selection;
            int activeRow = 1, activeCol = 1, firstRow = 1, firstCol = 1;
        };
        int currentSheet = 1;
        std::vector<SheetView> sheets;
    };
    ViewState SavedView() const;
    void RestoreView(const ViewState& view);

    // ---- Names and references -------------------------------------------------------
    // Defines or redefines a workbook-level name for a cell or range reference such as
    // "Parameters!$B$18" ("=" in front allowed; without a sheet the current sheet). Names
    // are matched without regard to case. An invalid name or reference fails.
    void DefineName(const std::string& name, const std::string& reference);
    bool HasName(const std::string& name) const;
    // The reference of a name, as "Sheet!$B$18" (quotes around sheet names that need them),
    // "" when there is no such name. A name whose cells were deleted reads "#REF!".
    std::string NameReference(const std::string& name) const;
    void DeleteName(const std::string& name);
    std::vector<std::string> Names() const;  // as defined, in definition order
    // "B5", or "$B$5" when absolute.
    static std::string CellReference(int row, int col, bool absolute);
    // "A".."Z", "AA", ... for a column number.
    static std::string ColumnLetters(int col);

    // ---- Extents (current sheet) ------------------------------------------------------
    int LastUsedRow() const;  // 0 on an empty sheet
    int LastUsedCol() const;
    int SheetLastUsedRow(int sheet) const;  // the same on a given sheet
    int SheetLastUsedCol(int sheet) const;
    int RowLimit() const;                // rows a sheet offers (default 65536)
    int SheetRowLimit(int sheet) const;  // the same on a given sheet
    int ColLimit() const;                // columns a sheet offers (default 765)
    void SetRowLimit(int rows);
    void SetColLimit(int cols);
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxCols = 16384;

    // ---- Sheets and the book --------------------------------------------------------
    int SheetCount() const;
    // More sheets are added at the end, named "SheetN" (N their index, or the next free
    // number); fewer deletes from the end. At least 1.
    void SetSheetCount(int count);
    int CurrentSheet() const;
    void SetCurrentSheet(int sheet);
    std::string SheetName(int sheet) const;
    void SetSheetName(int sheet, const std::string& name);  // formulas follow the new name
    // The index of the sheet with exactly this name, 0 when none.
    int SheetIndex(std::string_view name) const;
    // Inserts an empty sheet before `before` (SheetCount() + 1 appends); returns its index.
    int InsertSheet(int before, const std::string& name);
    // Deletes `count` sheets from `first`; at least one sheet remains (fails otherwise).
    void DeleteSheets(int first, int count);
    // The group of selected sheets (the current sheet always belongs to it).
    bool SheetSelected(int sheet) const;
    void SetSheetSelected(int sheet, bool selected);
    // The book as new: one empty sheet "Sheet1", no names. The title stays.
    void EmptyBook();
    std::string BookTitle() const;
    void SetBookTitle(const std::string& title);

    // Changes between BeginChanges and CommitChanges can be undone together by
    // RollbackChanges (cells, names, sheets, formats, settings). Groups nest; a rollback or
    // commit with no open group does nothing.
    void BeginChanges();
    void CommitChanges();
    void RollbackChanges();
    int OpenChangeGroups() const;

    // ---- Files -----------------------------------------------------------------------
    // Type 5: our workbook file (atomic: a temporary file beside the target, then a
    // rename). Type 3: the tab-delimited text of the current sheet (TAB between fields,
    // CR LF after every row). Type 4: Excel 5.0 (values only). Fails with FundaraError;
    // the old file is then left as it was.
    void WriteBook(const std::string& path, FileType fileType) const;
    // Reads a type-5 file into this book. A missing, malformed, truncated or foreign file
    // fails with FundaraError and leaves the book exactly as it was.
    void ReadBook(const std::string& path);
    void LoadBookFile(const std::string& path);  // the same as ReadBook
    // The type-5 content as text, and reading it from text (the built-in books).
    std::string BookJson() const;
    void LoadBookJson(std::string_view json);

    // The text a cell entered with `entry` shows (an empty one ""): numbers in their general
    // text form, logicals TRUE/FALSE, texts as they stand, a formula its value alone.
    static std::string EntryShownText(const std::string& entry);
    // The value a cell entered with a constant `entry` (no formula) holds: blank for "",
    // a number where the text reads as one, a logical for TRUE/FALSE (case ignored), else
    // the text.
    static CellValue EntryConstant(const std::string& entry);

    // ---- Blocks -------------------------------------------------------------------------
    // Spreads the text from the selection's first cell: TAB between fields, a row ends at
    // CR, LF or CR LF; each field is parsed as an entry (an empty field blanks its cell).
    // The block written is left selected. "" changes nothing.
    void SetBlockText(const std::string& text);
    // The values of a block of a sheet.
    RangeValues GetRangeValues(int sheet, int r1, int c1, int r2, int c2) const;
    // The numbers of a block of a sheet, row by row (each cell read as CellNumber reads it).
    std::vector<double> GetRangeNumbers(int sheet, int r1, int c1, int r2, int c2) const;
    // The same into `out`, reusing its memory.
    void GetRangeNumbers(int sheet, int r1, int c1, int r2, int c2, std::vector<double>& out) const;
    // The number constants of a block of a sheet, row by row: `constant` tells for each cell
    // whether it holds one (a cell that does not reads 0 in `values`).
    void GetRangeConstants(int sheet, int r1, int c1, int r2, int c2, std::vector<double>& values,
                           std::vector<std::uint8_t>& constant) const;
    // Writes rows x cols numbers (row by row, all finite) into a sheet from (r1, c1): the
    // same as writing each with SetSheetCellNumber, at about the cost of a copy.
    void SetBlockNumbers(int sheet, int r1, int c1, int rows, int cols, const double* values);
    // The same, except the cells listed in `entries` (index into values, ascending; the value
    // there is ignored), which take their text parsed as an entry, as SetBlockText parses a
    // field. A block of numbers read from text so written holds what SetBlockText of the text
    // would write. Nothing is written when a number is not finite or an entry is malformed.
    void SetBlockCells(int sheet, int r1, int c1, int rows, int cols, const double* values,
                       const std::vector<std::pair<std::size_t, std::string>>& entries);
    // The block of the current sheet in text-table form: TAB between fields, CR after
    // every row, numbers in general text form, logicals TRUE/FALSE, errors their text.
    std::string RangeText(int r1, int c1, int r2, int c2) const;
    // The same on a given sheet; the current sheet stays as it is.
    std::string SheetRangeText(int sheet, int r1, int c1, int r2, int c2) const;

    // ---- Editing (current sheet) --------------------------------------------------------
    // -1 bounds: the whole sheet.
    void ClearRange(int r1, int c1, int r2, int c2, ClearKind what);
    void ClearSelection(ClearKind what = ClearKind::Contents);
    // Formulas and names that refer to moved cells follow them; references to deleted cells
    // become #REF!.
    void InsertRange(int r1, int c1, int r2, int c2, ShiftKind shift);
    void DeleteRange(int r1, int c1, int r2, int c2, ShiftKind shift);
    void InsertCells(ShiftKind shift);  // InsertRange over the selection
    void DeleteCells(ShiftKind shift);  // DeleteRange over the selection
    // The clipboard is internal to the program (shared by all books), never the system's.
    void CopySelection();
    void CutSelection();  // copies, then clears the selection's entries and formats
    // Pastes at the selection's first cell (relative references adjusted) and selects the
    // pasted block. Nothing happens when the clipboard is empty.
    void PasteSelection();
    static bool ClipboardHasData();
    static void ClearClipboard();
    // Every cell of the selection receives the entry of the first row (column), relative
    // references adjusted; formats stay as they are.
    void FillDown();
    void FillRight();
    // Sorts rows (sortRows) or columns of the block by up to two keys: key columns (or
    // rows) as absolute numbers, 0 for none; texts after numbers, case ignored; blanks last.
    // A formula moves with its row (column), its relative references as in a copy.
    void SortRange(int r1, int c1, int r2, int c2, bool sortRows, int key1, int key2,
                   bool descending1 = false, bool descending2 = false);
    // Copies a block of another book (or this one) into sheet dstSheet at (r1, c1):
    // entries, formats and, for whole columns, widths. -1 bounds: the whole sheet.
    void CopyRangeFromBook(int dstSheet, int r1, int c1, int r2, int c2, const Book& src,
                           int srcSheet, int sr1, int sc1, int sr2, int sc2);

    // ---- Formats of the selection ---------------------------------------------------------
    // The number format of the active cell ("General" when none); setting applies it to
    // the whole selection. Patterns as in FormatNumber ("0.00", "#,##0.00", "0.00E+00").
    std::string SelectionNumberFormat() const;
    void SetSelectionNumberFormat(const std::string& pattern);
    // The number format "0.00" on the selection.
    void FormatSelectionFixed();
    // The font of the active cell, the size in 1/20 of a point.
    Font GetFont() const;
    // Sets the font of the selection; the size in points.
    void SetFont(const std::string& name, int sizePoints, bool bold, bool italic, bool underline,
                 bool strikeout, Color color, bool outline, bool shadow);
    // Alignment of the selection: horizontal (HAlign), wrap, vertical (VAlign), orientation.
    void SetSelectionAlignment(int horizontal, bool wrap, int vertical, int orientation);
    Alignment SelectionAlignment() const;
    // Borders of the selection: an outline around the block, the left/right/top/bottom
    // edge of every cell, and shading; -1 leaves a value unchanged. Colours per line.
    void SetSelectionBorders(int outline, int left, int right, int top, int bottom, int shade,
                             Color outlineColor, Color leftColor, Color rightColor, Color topColor,
                             Color bottomColor);
    SelectionBorders GetSelectionBorders() const;
    // The complete format of a cell of the current sheet (for display).
    CellFormat GetCellFormat(int row, int col) const;
    // The text a cell shows (its value in its number format).
    std::string DisplayText(int row, int col) const;

    // ---- Columns, rows, headings, view (current sheet) -------------------------------------
    int ColumnWidth(int col) const;  // in 1/256 of a character (default 2304)
    void SetColumnWidth(int firstCol, int lastCol, int width);
    int ColumnWidthTwips(int col) const;  // 0 for a hidden column
    void SetColumnWidthTwips(int col, int twips);
    bool ColumnHidden(int col) const;
    void SetColumnHidden(int firstCol, int lastCol, bool hidden);
    int RowHeight(int row) const;  // in twips (default 255)
    void SetRowHeight(int row, int twips);
    // Custom heading labels ("" = none: the view shows A, B, ... and 1, 2, ...).
    std::string ColumnHeading(int col) const;
    void SetColumnHeading(int col, const std::string& label);
    std::string RowHeading(int row) const;
    void SetRowHeading(int row, const std::string& label);
    int ZoomPercent() const;
    void SetZoomPercent(int percent);  // 10 to 400
    ViewSettings View() const;
    void SetView(const ViewSettings& view);

    // ---- Print settings (current sheet) ---------------------------------------------------
    PrintSettings PrintSetup() const;
    void SetPrintSetup(const PrintSettings& settings);
    void SetPrintScale(int scalePercent, bool fitToPages, int pagesHigh, int pagesWide);
    PrintScale GetPrintScale() const;
    // Manual page breaks before a row.
    void SetRowPageBreak(int row, bool on);
    bool RowPageBreak(int row) const;
    std::vector<int> RowPageBreaks() const;

    // ---- Observers -------------------------------------------------------------------------
    void AddListener(BookListener* listener);
    void RemoveListener(BookListener* listener);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Writes a file from pieces: `produce` hands each piece to the writer it is given, in order.
// Written as every save is (a temporary file renamed over the target), so a failure (or a
// throw from produce) leaves the old file as it was; a failed write throws FundaraError.
using PieceWriter = std::function<void(const std::string&)>;
void WriteFileInPieces(const std::string& path,
                       const std::function<void(const PieceWriter&)>& produce);

}  // namespace fundara
