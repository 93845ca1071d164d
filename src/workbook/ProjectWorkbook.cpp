#include "workbook/ProjectWorkbook.h"

#include <string>

#include "workbook/SpreadFunc.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

constexpr int kIndexColumn = 8;  // "Parameter Units" column H

}  // namespace

void DefineParameters(Book& book) {
    // Without the sheet, the rows of another sheet must not be named nor written to.
    if (!SelectSheet(book, "Parameters")) return;
    const int last = book.LastUsedRow();
    for (int r = 1; r <= last; ++r) {
        book.DefineName(book.CellText(r, 1), "Parameters!" + Book::CellReference(r, 2, true));
    }
}

void NumberParameterUnits(Book& book) {
    if (!SelectSheet(book, "Parameter Units")) return;
    const int last = book.LastUsedRow();
    for (int r = 2; r <= last; ++r) book.SetCellNumber(r, kIndexColumn, r);
}

}  // namespace fundara
