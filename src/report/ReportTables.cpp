/*
 * Reads the project workbook for the report: active combinations, record rows and unit labels, all
 * through the project books. Writes copied rows and engine number tables into the report's current
 * sheet, leaving the written block selected, so callers can align or format it right away.
 */
#include "report/ReportTables.h"

#include "analysis/LoadFunc.h"
#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

// A project value into the report's current sheet as stored.
void PutValue(Book& report, int row, int col, const CellValue& x) {
    // Each stored kind is written with its own setter, so a text that looks like a number stays
    // text; any other kind is written as its text.
    switch (x.kind) {
    case CellValue::Kind::Blank: report.ClearCell(row, col); break;
    case CellValue::Kind::Number: report.SetCellNumber(row, col, x.number); break;
    case CellValue::Kind::Logical: report.SetCellLogical(row, col, x.logical); break;
    default: report.SetCellText(row, col, x.ToText()); break;
    }
}

}  // namespace

std::vector<ActiveCombination> ActiveCombinations() {
    const std::vector<int> columns = ActiveCombinationColumns();
    const std::vector<std::string> names = ActiveCombinationNames();
    std::vector<ActiveCombination> out;
    // Columns and names are paired by position; if one list is longer, its extra entries are
    // dropped.
    for (std::size_t k = 0; k < columns.size() && k < names.size(); ++k)
        out.push_back({columns[k], names[k]});
    return out;
}

std::vector<int> ProjectRecords(Book& project, const char* sheetName, int cols) {
    // A missing sheet gives an empty list, so callers copy nothing.
    if (!SelectSheet(project, sheetName)) return {};
    return RecordRows(project, project.CurrentSheet(), cols);
}

void CopyProjectRows(Book& project, int projectSheet, const std::vector<int>& rows, int cols,
                     Book& report, int row, int col) {
    const int n = static_cast<int>(rows.size());
    // No rows or no columns returns before any write, leaving the selection as it was.
    if (n < 1 || cols < 1) return;
    for (int i = 0; i < n; ++i) {
        const RangeValues v =
            project.GetRangeValues(projectSheet, rows[static_cast<std::size_t>(i)], 1,
                                   rows[static_cast<std::size_t>(i)], cols);
        // RangeValues is 1-based: for i = 0, the cell at v.at(1, c) lands in report row `row`,
        // column col + c - 1.
        for (int c = 1; c <= cols; ++c) PutValue(report, row + i, col + c - 1, v.at(1, c));
    }
    report.SetSelectionRange(row, col, row + n - 1, col + cols - 1);
}

CellRange PutNumberTable(Book& book, int row, int col, const NumberTable& table) {
    // The active cell is set first, so an empty table still returns a range at (row, col).
    book.SetActiveCell(row, col);
    if (table.rows < 1 || table.cols < 1) return book.SelectionRange();
    book.SetBlockCells(book.CurrentSheet(), row, col, table.rows, table.cols, table.values.data(),
                       table.texts);
    book.SetSelectionRange(row, col, row + table.rows - 1, col + table.cols - 1);
    return book.SelectionRange();
}

void UseSheet(Book& book, std::string_view name) {
    const int sheet = book.SheetIndex(name);
    // SheetIndex returns 0 for a missing name, and this is turned into a NotFound failure.
    if (sheet == 0)
        throw FundaraError("The sheet \"" + std::string(name) + "\" is missing.",
                           ErrorKind::NotFound);
    book.SetCurrentSheet(sheet);
}

double ProjectNumber(const Book& project, int sheet, int row, int col) {
    return StoredCellNumber(project, sheet, row, col);
}

std::string ParamUnitLabel(Book& project, std::string_view parameterName) {
    return "(" + GetCurrentParamUnit(project, parameterName) + ")";
}

std::string StdUnitLabel(Book& project, std::string_view quantityKey) {
    return "(" + GetStdUnit(project, quantityKey) + ")";
}

}  // namespace fundara
