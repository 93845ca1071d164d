#include "report/ReportTables.h"

#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

bool ProjectFlag(const Book& project, int sheet, int row, int col) {
    return BoolToCheck(project.SheetValue(sheet, row, col).ToText()) == 1;
}

std::vector<ActiveCombination> ActiveCombinations() {
    Book& project = RurururDataBook();
    const int count = CountCols(project, project::kCombinationsSheet, project::kCombinationNameRow);
    const int sheet = project.SheetIndex(project::kCombinationsSheet);
    std::vector<ActiveCombination> out;
    for (int i = 1; i <= count; ++i)
        if (ProjectFlag(project, sheet, project::kCombinationActiveRow, i))
            out.push_back({i, project.SheetCellText(sheet, project::kCombinationNameRow, i)});
    return out;
}

void CopyProjectBlock(Book& project, int projectSheet, int rows, int cols, Book& report, int row,
                      int col) {
    if (rows < 1 || cols < 1) return;
    const RangeValues v = project.GetRangeValues(projectSheet, 1, 1, rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const CellValue& x = v.at(r, c);
            const int rr = row + r - 1, cc = col + c - 1;
            switch (x.kind) {
            case CellValue::Kind::Blank: report.ClearCell(rr, cc); break;
            case CellValue::Kind::Number: report.SetCellNumber(rr, cc, x.number); break;
            case CellValue::Kind::Logical: report.SetCellLogical(rr, cc, x.logical); break;
            default: report.SetCellText(rr, cc, x.ToText()); break;
            }
        }
    report.SetSelectionRange(row, col, row + rows - 1, col + cols - 1);
}

CellRange PutNumberTable(Book& book, int row, int col, const NumberTable& table) {
    book.SetActiveCell(row, col);
    if (table.rows < 1 || table.cols < 1) return book.SelectionRange();
    book.SetBlockCells(book.CurrentSheet(), row, col, table.rows, table.cols, table.values.data(),
                       table.texts);
    book.SetSelectionRange(row, col, row + table.rows - 1, col + table.cols - 1);
    return book.SelectionRange();
}

void UseSheet(Book& book, std::string_view name) {
    const int sheet = book.SheetIndex(name);
    if (sheet == 0)
        throw FundaraError("The sheet \"" + std::string(name) + "\" is missing.",
                           ErrorKind::NotFound);
    book.SetCurrentSheet(sheet);
}

double ProjectNumber(const Book& project, int sheet, int row, int col) {
    const CellValue v = project.SheetValue(sheet, row, col);
    if (v.IsNumber()) return v.number;
    if (v.IsText()) return LeadingNumber(v.text);
    return v.ToNumber();
}

std::string ParamUnitLabel(Book& project, std::string_view parameterName) {
    return "(" + GetCurrentParamUnit(project, parameterName) + ")";
}

std::string StdUnitLabel(Book& project, std::string_view quantityKey) {
    return "(" + GetStdUnit(project, quantityKey) + ")";
}

}  // namespace fundara
