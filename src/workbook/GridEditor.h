#pragma once
// The grid editor's window-free side: a caller's list copied into a book of the editor's own,
// edited there with spreadsheet commands and written back packed, all or nothing, when the
// user saves it. The window (ui/DesignerFrm) shows `book()` in a grid and routes its menu
// and closing paths here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbook/common/FormFault.h"
#include "workbook/sheet/Book.h"

namespace fundara {

class GridEditor {
public:
    // One empty sheet "Sheet1"; its columns 2816/256 of a character wide, page header "&A",
    // footer "Page &P".
    GridEditor();
    GridEditor(const GridEditor&) = delete;
    GridEditor& operator=(const GridEditor&) = delete;

    // Fills the editor from the current sheet of `source` (which must outlive the editor or
    // the next Load): its columns (limit, headings, widths), at least as many rows as it offers
    // and the entries of every used row as typed. The active cell is A<currentRow> (A1
    // without one). No trap.
    void Load(Book& source, std::optional<int> currentRow = std::nullopt);

    Book& book() { return book_; }
    const Book& book() const { return book_; }
    // The window caption: the source's title.
    const std::string& Caption() const { return caption_; }
    // The grid: the columns' widths + 950 twips, at least kMinGridTwips; the window 100
    // twips wider.
    static constexpr int kMinGridTwips = 4000;
    int GridWidthTwips() const { return gridTwips_; }
    int WindowWidthTwips() const { return gridTwips_ + 100; }

    // A row whose cells 1..ColLimit all read "" after trimming blanks.
    bool RowIsEmpty(int row) const;
    // Deletes every empty row of 1..LastUsedRow in one pass: the records move up in their
    // order and formulas follow their cells as on a row delete (a reference to a deleted row
    // becomes #REF!, a block over deleted rows shrinks). The selection stays.
    void PackRows();
    // The list check: PackRows, then every cell of every row must hold something: else the
    // fault "Records can not have empty fields" (critical, "Fundara"). Shows nothing.
    FormCheck Validate();
    // Writes the list into the source's current sheet in place of what it held and records
    // the record count and the active row. All or nothing: a list the source cannot hold
    // leaves the source as it was, shows why (critical, "Fundara") and gives false.
    bool GetData();

    // The closing paths. Save: Validate (its fault shown) and GetData (true when the editor
    // may close).
    // Discard: the edits are dropped. CloseBox: "Save changes to list?" (Yes/No/Cancel,
    // question, "Fundara"); Yes saves, No discards, Cancel keeps the editor open; true when
    // the editor may close.
    bool Save();
    void Discard() { cancelled_ = true; }
    bool CloseBox();
    // The last closing dropped the edits (also before any closing).
    bool Cancelled() const { return cancelled_; }
    // After a saving close: the record count (0 becomes 1) and the active row at save time
    // (lowered to that count); after a discard both stay as they are. Null skips.
    void HandBack(int* rowCount, int* currentRow) const;
    int RowCount() const { return rowCount_; }

    // Edit commands on the selection. A command the sheet refuses (rows pushed off the
    // sheet) shows the sheet's message (exclamation, "Fundara"), leaves the list unchanged
    // and gives false.
    bool FillDown();
    bool InsertRows();
    bool DeleteRows();
    void SelectAll();

private:
    Book book_;
    Book* source_ = nullptr;
    std::string caption_;
    int gridTwips_ = kMinGridTwips;
    bool cancelled_ = true;
    int rowCount_ = 0;
    int currentRow_ = 1;
};

// Runs an edit command on `book` as one change group: a failure the sheet reports undoes it,
// shows the sheet's reason (exclamation, "Fundara") and gives false.
bool GuardedEdit(Book& book, const std::function<void()>& edit);

// Deletes at once the rows of the current sheet marked in `gone` (index = row; rows beyond its
// end stay): the other rows move up in their order and formulas follow their cells as on a
// row delete (a reference to a deleted row becomes #REF!, a block over deleted rows shrinks).
void DeleteMarkedRows(Book& book, std::vector<bool> gone);

// The status-bar hint of a highlighted menu item, by its caption cut at the first TAB; ""
// (nothing highlighted) has its own hint, and any other item "Ready".
std::string MenuHint(std::string itemText);

}  // namespace fundara
