/*
 * Mirrors one project sheet in a private grid book: Load copies the layout's columns in, the
 * editing calls change the grid and keep max_ and position_ in step, and Store copies the grid
 * back inside a change group. max_ is the row of the new record, one past the records, so a write
 * there first counts it as a record.
 */
#include "workbook/RecordBuffer.h"

#include <algorithm>
#include <utility>

#include "workbook/GridEditor.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/ChangeGroup.h"

namespace fundara {

namespace {

int ProjectSheet(const Book& project, const std::string& name) {
    const int index = project.SheetIndex(name);
    // SheetIndex gives 0 for an unknown name, which becomes a NotFound error before either book is
    // touched.
    if (index == 0) throw FundaraError("Sheet : " + name + "\nNot found.", ErrorKind::NotFound);
    return index;
}

// A value written as the same kind of entry into the current sheet.
void PutValue(Book& book, int row, int col, const CellValue& v) {
    switch (v.kind) {
    case CellValue::Kind::Blank: break;
    case CellValue::Kind::Number: book.SetCellNumber(row, col, v.number); break;
    case CellValue::Kind::Logical: book.SetCellLogical(row, col, v.logical); break;
    case CellValue::Kind::Text: book.SetCellText(row, col, v.text); break;
    // An error value is written as its text, so it comes back as text.
    case CellValue::Kind::Error: book.SetCellText(row, col, v.ToText()); break;
    }
}

}  // namespace

RecordBuffer::RecordBuffer(RecordLayout layout) : layout_(std::move(layout)) {
    grid_.SetSheetName(1, layout_.sheet);
    grid_.SetBookTitle(layout_.title);
    grid_.SetColLimit(Columns());
    for (int c = 1; c <= Columns(); ++c) {
        grid_.SetColumnHeading(c, layout_.headings[static_cast<std::size_t>(c - 1)]);
        grid_.SetColumnWidthTwips(c, layout_.columnTwips);
    }
}

void RecordBuffer::Load(const Book& project) {
    const int sheet = ProjectSheet(project, layout_.sheet);
    // Clearing first keeps rows of an earlier Load from outliving the new last row.
    grid_.ClearRange(-1, -1, -1, -1, ClearKind::Contents);
    // As many records as the project sheet offers rows.
    grid_.SetRowLimit(std::max(grid_.RowLimit(), project.SheetRowLimit(sheet)));
    const int last = project.SheetLastUsedRow(sheet);
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= Columns(); ++c) PutValue(grid_, r, c, project.SheetValue(sheet, r, c));
    // With the last data in row 3, max_ becomes 4: records 1 to 3 and the new record at 4.
    max_ = grid_.LastUsedRow() + 1;
    position_ = 1;
}

void RecordBuffer::SetPosition(int n) { position_ = std::clamp(n, 1, max_); }

std::string RecordBuffer::RecordCaption(int n) const {
    // The new record has no caption; with max_ 5, position 2 reads "Record  2  of  4 ".
    if (n == max_) return {};
    return "Record  " + std::to_string(n) + "  of  " + std::to_string(max_ - 1) + " ";
}

std::string RecordBuffer::Text(int row, int col) const { return grid_.CellText(row, col); }

bool RecordBuffer::IsBlank(int row, int col) const { return BlankCell(grid_.Value(row, col)); }

void RecordBuffer::WriteNumber(int row, int col, double value) {
    if (row == max_) IncreaseRecords();
    grid_.SetCellNumber(row, col, value);
}

void RecordBuffer::WriteText(int row, int col, const std::string& text) {
    if (row == max_) IncreaseRecords();
    grid_.SetCellText(row, col, text);
}

void RecordBuffer::WriteLogical(int row, int col, bool value) {
    if (row == max_) IncreaseRecords();
    grid_.SetCellLogical(row, col, value);
}

void RecordBuffer::Insert() {
    // Rows shift down, so position_ now names the empty row and the old record moves one down.
    grid_.InsertRange(position_, 1, position_, Columns(), ShiftKind::Rows);
    IncreaseRecords();
}

void RecordBuffer::Append() {
    IncreaseRecords();
    position_ = max_;
}

void RecordBuffer::Delete() {
    if (!CanDelete()) return;
    grid_.DeleteRange(position_, 1, position_, Columns(), ShiftKind::Rows);
    // Kept at least 1; the position drops onto the new record when the last record went.
    max_ = std::max(max_ - 1, 1);
    position_ = std::min(position_, max_);
}

void RecordBuffer::HandBack(int count, int current) {
    max_ = std::max(count, 0) + 1;
    SetPosition(current);
}

void RecordBuffer::PackRows(const std::function<bool(int row)>& blank) {
    const int last = grid_.LastUsedRow();
    // Slot r marks row r; slot 0 stays false.
    std::vector<bool> gone(static_cast<std::size_t>(last) + 1, false);
    for (int r = 1; r <= last; ++r) gone[static_cast<std::size_t>(r)] = blank(r);
    DeleteMarkedRows(grid_, std::move(gone));
    max_ = grid_.LastUsedRow() + 1;
    position_ = std::min(position_, max_);
}

void RecordBuffer::Store(Book& project, const std::function<void(Book&)>& alsoStore) const {
    const int sheet = ProjectSheet(project, layout_.sheet);
    const int current = project.CurrentSheet();
    const ChangeGroup group(project);  // a failure also brings back the current sheet
    // ClearRange and PutValue act on the current sheet, so the target is selected first.
    project.SetCurrentSheet(sheet);
    project.ClearRange(-1, -1, -1, -1, ClearKind::Contents);
    const int last = grid_.LastUsedRow();
    for (int r = 1; r <= last; ++r)
        for (int c = 1; c <= Columns(); ++c) PutValue(project, r, c, grid_.Value(r, c));
    // alsoStore runs inside the same group, so its failure also undoes the copied rows.
    if (alsoStore) alsoStore(project);
    project.SetCurrentSheet(current);
}

}  // namespace fundara
