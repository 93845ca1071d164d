#pragma once
// The record editors' window-free side: a private copy of one project sheet in a grid book of
// its own, edited one record (row) at a time. Positions 1 .. Max() - 1 are the records;
// position Max() is the new record, whose fields are empty and which becomes a record as soon
// as something is written into it. Nothing reaches the project before Store.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "workbook/common/FormFault.h"
#include "workbook/sheet/Book.h"

namespace fundara {

// What a record editor copies: the project sheet (also the grid's sheet name), the grid's
// column headings (their number is the grid's ColLimit and the columns copied both ways), the
// grid's title (the list editor's caption) and its column widths in twips.
struct RecordLayout {
    std::string sheet;
    std::vector<std::string> headings;
    std::string title;
    int columnTwips = 1440;
};

class RecordBuffer {
public:
    explicit RecordBuffer(RecordLayout layout);

    // Copies the layout's columns of the project sheet, rows 1 to its last used row (a blank
    // cell in column A ends nothing), and stands on record 1; the grid offers at least the
    // rows the project sheet offers. Reads without selecting.
    void Load(const Book& project);

    const RecordLayout& Layout() const { return layout_; }
    Book& Grid() { return grid_; }
    const Book& Grid() const { return grid_; }
    int Columns() const { return static_cast<int>(layout_.headings.size()); }

    int Max() const { return max_; }
    int Position() const { return position_; }
    // Moves to record n, kept within 1 .. Max().
    void SetPosition(int n);
    // The status-bar caption of position n: "" for the new record, else
    // "Record  n  of  count ".
    std::string RecordCaption(int n) const;
    // Delete applies to a record, never to the new one.
    bool CanDelete() const { return position_ != max_; }

    // The text of cell (row, col) as the grid shows it ("" blank).
    std::string Text(int row, int col) const;
    CellValue Value(int row, int col) const { return grid_.Value(row, col); }

    // The writers: a write into the new record (row Max()) makes it a record first.
    void WriteNumber(int row, int col, double value);
    void WriteText(int row, int col, const std::string& text);
    void WriteLogical(int row, int col, bool value);

    // Insert: an empty record before the current one, which it becomes. Append: an empty
    // record after the last, the position on the new record. Delete: the current record goes
    // and the position stays (or drops onto the new record).
    void Insert();
    void Append();
    void Delete();

    // After the list editor: `count` records, standing on `current`.
    void HandBack(int count, int current);

    // Deletes the rows for which `blank(row)` holds, in one pass; Max() becomes the last used
    // row + 1.
    void PackRows(const std::function<bool(int row)>& blank);
    // The cell reads blank: empty, or a text of blanks only.
    bool IsBlank(int row, int col) const;

    // Replaces the project sheet's contents with rows 1 .. last used row of the grid's
    // columns, then runs `alsoStore` (the units). All or nothing: a failure undoes every
    // change to the project and rethrows.
    void Store(Book& project, const std::function<void(Book&)>& alsoStore = {}) const;

private:
    void IncreaseRecords() { ++max_; }

    RecordLayout layout_;
    Book grid_;
    int max_ = 1;
    int position_ = 1;
};

// A record editor's refusal on OK: the message in an exclamation box "Fundara", the record
// made current (0 none) and its field (control name) focused.
inline FormFault RecordFault(std::string field, std::string message, int record) {
    return {std::move(field), std::move(message), record, "Fundara", MsgIcon::Exclamation};
}

}  // namespace fundara
