/*
 * Holds the list editor's logic. Load copies a source sheet's entries into the editor's own book,
 * edit commands run there inside change groups, and Save packs away empty rows, checks that no
 * field is blank and rewrites the source in one change group. DeleteMarkedRows does the packing:
 * RowPacking turns a mask of deleted rows into prefix counts, and every cell that must move or
 * whose formula changes is read first, then the sheet is cleared from the first deleted row down
 * and rewritten. HandBack reports results only after a saving close.
 */
#include "workbook/GridEditor.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/sheet/Formula.h"

namespace fundara {

namespace {

constexpr int kDesignColumnWidth = 2816;  // 1/256 of a character
constexpr int kDesignLastColumn = 256;    // column IV
constexpr char kSheetName[] = "Sheet1";

// Also true for the empty string, since find_first_not_of then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The cell's text is empty after trimming blanks. Only a text can read so: a number, a
// logical or an error always shows something, so their texts need not be made.
bool BlankCell(const Book& book, int row, int col) {
    const CellValue v = book.Value(row, col);
    return v.IsBlank() || (v.IsText() && Blank(v.text));
}

// Puts an entry as typed; a text that only looks like a formula and does not parse stays a
// text, so nothing the user typed is lost on the way.
void PutEntry(Book& book, int row, int col, const std::string& entry) {
    // Any FundaraError from SetCellEntry falls back to plain text, not only a parse failure.
    try {
        book.SetCellEntry(row, col, entry);
    } catch (const FundaraError&) {
        book.SetCellText(row, col, entry);
    }
}

// Where the rows of a sheet land when some of rows 1..last are deleted at once.
class RowPacking {
public:
    // goneUpTo_[r] counts the deleted rows among 1..r, and gone[0] is never counted. Example:
    // flags for rows 1..4 of false, true, false, true give counts {0, 0, 1, 1, 2}.
    explicit RowPacking(std::vector<bool> gone) : goneUpTo_(gone.size(), 0) {
        for (std::size_t r = 1; r < gone.size(); ++r)
            goneUpTo_[r] = goneUpTo_[r - 1] + (gone[r] ? 1 : 0);
    }
    int Gone() const { return goneUpTo_.back(); }
    // A row is deleted when its count steps up from the row above; rows outside 1..Size()-1 never
    // count as deleted.
    bool IsGone(int row) const {
        return row >= 1 && row < Size() && goneUpTo_[Index(row)] != goneUpTo_[Index(row - 1)];
    }
    // With the counts {0, 0, 1, 1, 2}, row 3 becomes 3-1 = 2 and row 5, past the mask, becomes 5-2
    // = 3.
    int NewRow(int row) const { return row - GoneUpTo(row); }
    // Moves the span [a, b] as successive row deletes move it: a deleted end moves to the
    // nearest remaining row inside the span; false when no row of it remains.
    bool MoveSpan(int& a, int& b) const {
        // A deleted start moves down to the next remaining row, hence the +1. With rows 2 and 4
        // deleted, span [2,4] gives na = 2-1+1 = 2 and nb = 4-2 = 2, so [2,2]. Span [4,4] gives na
        // = 3 and nb = 2, so nothing remains.
        const int na = a - GoneUpTo(a) + (IsGone(a) ? 1 : 0);
        const int nb = b - GoneUpTo(b);
        if (nb < na) return false;
        a = na;
        b = nb;
        return true;
    }

private:
    int Size() const { return static_cast<int>(goneUpTo_.size()); }
    static std::size_t Index(int row) { return static_cast<std::size_t>(row); }
    int GoneUpTo(int row) const {
        // Rows at or above 0 count nothing, and rows past the mask take the last count, so
        // everything below the mask moves up by the total.
        if (row <= 0) return 0;
        return goneUpTo_[Index(std::min(row, Size() - 1))];
    }
    std::vector<int> goneUpTo_;  // deleted rows among 1..r, r = 0..last
};

// The formula text with its references to this sheet moved by the packing; nothing when no
// reference moves.
std::optional<std::string> MovedFormula(const std::string& text, const std::string& sheetName,
                                        const RowPacking& packing) {
    sheet::Formula f = *sheet::ParseFormula(text);
    const bool changed = sheet::ForEachRef(f.root, [&](sheet::AreaRef& ref) {
        // References already deleted, or naming another sheet (compared without case), are left
        // alone; a reference without a sheet counts as this sheet.
        if (ref.deleted || (ref.hasSheet && !EqualsNoCase(ref.sheet, sheetName))) return false;
        int a = ref.a.row, b = ref.b.row;
        if (!packing.MoveSpan(a, b)) {
            // When all of a reference's rows are gone it is marked deleted, and that counts as a
            // change.
            ref.deleted = true;
            return true;
        }
        // Only row numbers are moved; columns are never changed.
        if (a == ref.a.row && b == ref.b.row) return false;
        ref.a.row = a;
        ref.b.row = b;
        return true;
    });
    if (!changed) return std::nullopt;
    return sheet::PrintFormula(f.root);
}

// A cell as stored, to be written elsewhere with the same kind.
struct Stored {
    int row = 0, col = 0;
    CellType type = CellType::Blank;
    // value is filled for moved cells that are not formulas; formula holds the text for formula
    // cells.
    CellValue value;
    std::string formula;
};

// Blank writes nothing, since the target rows have just been cleared.
void Put(Book& book, const Stored& s) {
    switch (s.type) {
    case CellType::Number: book.SetCellNumber(s.row, s.col, s.value.number); break;
    case CellType::Text: book.SetCellText(s.row, s.col, s.value.text); break;
    case CellType::Logical: book.SetCellLogical(s.row, s.col, s.value.logical); break;
    case CellType::Formula: book.SetCellFormula(s.row, s.col, s.formula); break;
    case CellType::Blank: break;
    }
}

}  // namespace

void DeleteMarkedRows(Book& book, std::vector<bool> gone) {
    // Rows past the mask or past the last used row are never deleted; with no row 1 in range there
    // is nothing to do.
    const int last = std::min(book.LastUsedRow(), static_cast<int>(gone.size()) - 1);
    if (last < 1) return;
    gone.resize(static_cast<std::size_t>(last) + 1);
    // Row 0 is not a sheet row, so its flag is dropped before the search for the first deleted row
    // and before the packing.
    gone[0] = false;
    const auto first = std::find(gone.begin(), gone.end(), true);
    if (first == gone.end()) return;
    const int firstGone = static_cast<int>(first - gone.begin());
    // Taken before any write, so the loops cover every used row even when the mask is shorter.
    const int lastUsed = book.LastUsedRow();
    const int cols = book.ColLimit();
    const RowPacking packing(std::move(gone));
    const std::string sheetName = book.SheetName(book.CurrentSheet());

    // What stays, read before anything is written: the rows below the first deleted one move
    // up; a formula above it stays where it is but may point at rows that move.
    std::vector<Stored> cells;
    for (int r = 1; r <= lastUsed; ++r) {
        if (packing.IsGone(r)) continue;
        const bool moves = r > firstGone;
        for (int c = 1; c <= cols; ++c) {
            Stored s{packing.NewRow(r), c, book.GetCellType(r, c), {}, {}};
            if (s.type == CellType::Formula) {
                const std::string text = book.CellFormula(r, c);
                std::optional<std::string> moved = MovedFormula(text, sheetName, packing);
                // A formula above the first deleted row is rewritten only when a reference in it
                // moved; a formula below it is always rewritten at its new row.
                if (!moved && !moves) continue;
                s.formula = moved ? *moved : text;
            } else if (!moves || s.type == CellType::Blank) {
                continue;
            } else {
                s.value = book.Value(r, c);
            }
            cells.push_back(std::move(s));
        }
    }
    // Every cell to be kept was read before this clear, so a row moving up can never overwrite one
    // not yet read.
    book.ClearRange(firstGone, 1, lastUsed, cols, ClearKind::Contents);
    for (const Stored& s : cells) Put(book, s);
}

GridEditor::GridEditor() {
    book_.SetSheetName(1, kSheetName);
    book_.SetColumnWidth(1, kDesignLastColumn, kDesignColumnWidth);
    PrintSettings print = book_.PrintSetup();
    print.header = "&A";
    print.footer = "Page &P";
    book_.SetPrintSetup(print);
}

void GridEditor::Load(Book& source, std::optional<int> currentRow) {
    source_ = &source;
    caption_ = source.BookTitle();
    book_.SetCurrentSheet(1);
    ClearSheet(book_, ClearKind::Contents);
    const int cols = source.ColLimit();
    book_.SetColLimit(cols);
    // The row limit only grows, so a larger earlier limit stays.
    if (source.RowLimit() > book_.RowLimit()) book_.SetRowLimit(source.RowLimit());
    int total = 0;
    for (int c = 1; c <= cols; ++c) {
        book_.SetColumnHeading(c, source.ColumnHeading(c));
        book_.SetColumnWidthTwips(c, source.ColumnWidthTwips(c));
        total += book_.ColumnWidthTwips(c);
    }
    // The widths are read back from the editor's book. Example: three columns of 1000 twips give
    // 3950, below 4000, so the grid is 4000 wide; five such columns give 5950.
    gridTwips_ = std::max(total + 950, kMinGridTwips);
    for (int r = 1, last = source.LastUsedRow(); r <= last; ++r)
        for (int c = 1; c <= cols; ++c) {
            const std::string entry = source.CellEntry(r, c);
            // Empty entries are skipped; a non-empty entry goes through PutEntry, which keeps
            // unparsable text.
            if (!entry.empty()) PutEntry(book_, r, c, entry);
        }
    rowCount_ = CountRows(book_, kSheetName, 1);
    // A row outside 1..RowLimit is clamped, so 0 gives row 1.
    book_.SetActiveCell(std::clamp(currentRow.value_or(1), 1, book_.RowLimit()), 1);
}

bool GridEditor::RowIsEmpty(int row) const {
    for (int c = 1, cols = book_.ColLimit(); c <= cols; ++c)
        if (!BlankCell(book_, row, c)) return false;
    return true;
}

void GridEditor::PackRows() {
    const int last = book_.LastUsedRow();
    // Index 0 stays false; an empty sheet gives a one-element mask, which DeleteMarkedRows
    // ignores.
    std::vector<bool> gone(static_cast<std::size_t>(last) + 1, false);
    for (int r = 1; r <= last; ++r) gone[static_cast<std::size_t>(r)] = RowIsEmpty(r);
    DeleteMarkedRows(book_, std::move(gone));
}

FormCheck GridEditor::Validate() {
    // Packing first means only a blank field inside a record can fail the check, not a whole empty
    // row.
    PackRows();
    // The first blank cell ends the check; the fault's empty field name means no field is focused.
    for (int r = 1, last = book_.LastUsedRow(), cols = book_.ColLimit(); r <= last; ++r)
        for (int c = 1; c <= cols; ++c)
            if (BlankCell(book_, r, c))
                return FormFault{"", "Records can not have empty fields", 0, "Fundara",
                                 MsgIcon::Critical};
    return std::nullopt;
}

bool GridEditor::GetData() {
    if (!source_) return false;
    Book& source = *source_;
    const int last = book_.LastUsedRow();
    // Only columns up to the last used one are copied, and only they are checked against the
    // source's column limit.
    const int lastCol = book_.LastUsedCol();
    std::vector<int> records;
    // A record is any row with a non-blank cell, so blank rows are closed up on write-back even
    // without Validate.
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= lastCol; ++c)
            if (!BlankCell(book_, r, c)) {
                records.push_back(r);
                break;
            }
    // Both limits are checked before the source is touched, so a refusal leaves it as it was.
    if (static_cast<int>(records.size()) > source.RowLimit() || lastCol > source.ColLimit()) {
        MsgBox("The list can hold at most " + std::to_string(source.RowLimit()) + " records.",
               MsgIcon::Critical, "Fundara");
        return false;
    }
    try {
        // The clear and every write share one change group; a FundaraError from any of them leaves
        // through the group's destructor before the message shows.
        const ChangeGroup group(source);
        ClearSheet(source, ClearKind::Contents);
        // dst counts written records from row 1, closing up the gaps between them.
        int dst = 1;
        for (int r : records) {
            for (int c = 1; c <= lastCol; ++c) {
                const std::string entry = book_.CellEntry(r, c);
                if (!entry.empty()) PutEntry(source, dst, c, entry);
            }
            ++dst;
        }
    } catch (const FundaraError& e) {
        MsgBox(e.what(), MsgIcon::Critical, "Fundara");
        return false;
    }
    rowCount_ = CountRows(book_, kSheetName, 1);
    // The editor's active row at save time; HandBack lowers it to the record count.
    currentRow_ = book_.ActiveRow();
    return true;
}

bool GridEditor::Save() {
    // The closing paths live here (the close box asks first), so the fault is shown here: it
    // names no field to focus.
    if (const FormCheck fault = Validate()) {
        MsgBox(fault->message, fault->icon, fault->title);
        return false;
    }
    if (!GetData()) return false;
    // Only a completed save clears cancelled_, so after a failed Validate or GetData HandBack
    // writes nothing.
    cancelled_ = false;
    return true;
}

bool GridEditor::CloseBox() {
    switch (
        MsgBox("Save changes to list?", MsgIcon::Question, "Fundara", MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return Save();
    // No drops the edits and lets the editor close; Cancel or any other answer keeps it open.
    case MsgAnswer::No: Discard(); return true;
    default: return false;
    }
}

void GridEditor::HandBack(int* rowCount, int* currentRow) const {
    if (cancelled_) return;
    // An empty list still reports one record: rowCount_ 0 with currentRow_ 5 hands back 1 and 1.
    const int count = rowCount_ == 0 ? 1 : rowCount_;
    if (rowCount) *rowCount = count;
    if (currentRow) *currentRow = std::min(currentRow_, count);
}

bool GridEditor::FillDown() {
    return GuardedEdit(book_, [&] { book_.FillDown(); });
}

bool GridEditor::InsertRows() {
    return GuardedEdit(book_, [&] { book_.InsertCells(ShiftKind::Rows); });
}

bool GridEditor::DeleteRows() {
    return GuardedEdit(book_, [&] { book_.DeleteCells(ShiftKind::Rows); });
}

// The change group spans exactly the edit; a throw from the edit leaves through its destructor
// before the message shows.
bool GuardedEdit(Book& book, const std::function<void()>& edit) {
    try {
        const ChangeGroup group(book);
        edit();
    } catch (const FundaraError& e) {
        MsgBox(e.what(), MsgIcon::Exclamation, "Fundara");
        return false;
    }
    return true;
}

void GridEditor::SelectAll() { fundara::SelectAll(book_); }

std::string MenuHint(std::string itemText) {
    struct Hint {
        std::string_view item, text;
    };
    // The empty item matches a caption with nothing before its TAB and gives the right-click hint.
    static constexpr Hint kHints[] = {
        {"", "Click right mouse button for more options"},
        {"&Copy", "Copy selected cells to clipboard."},
        {"&Paste", "Paste data into selected cells from the Clipboard."},
        {"Cu&t", "Moves the selected cells to the Clipboard."},
        {"&Select All", "Selects all cells."},
        {"Fill &Down", "Copies top row to rest of selections."},
        {"Fill &Series", "Fills selected cell range with numbers."},
        {"&Insert Rows", "Insert entire rows."},
        {"Delete Rows", "Delete selected rows."},
        {"&Find...", "Find cells containing specified text."},
        {"&Replace...", "Replaces specified text with different text."},
    };
    // Everything from the first TAB on is dropped before the exact, case-sensitive lookup.
    const std::string item = TextBeforeTab(itemText);
    for (const Hint& h : kHints)
        if (item == h.item) return std::string(h.text);
    return "Ready";
}

}  // namespace fundara
