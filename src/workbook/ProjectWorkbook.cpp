/*
 * Names each Parameters row's value cell after its column A text and numbers the Parameter Units
 * rows; each function first selects its sheet and stops if that fails.
 */
#include "workbook/ProjectWorkbook.h"

#include <string>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/sheet/Book.h"

namespace fundara {

void DefineParameters(Book& book) {
    // Without the sheet, the rows of another sheet must not be named nor written to.
    if (!SelectSheet(book, project::kParametersSheet)) return;
    const int last = book.LastUsedRow();
    for (int r = 1; r <= last; ++r) {
        book.DefineName(book.CellText(r, project::kParameterName),
                        std::string(project::kParametersSheet) + "!" +
                            Book::CellReference(r, project::kParameterValue, true));
    }
}

void NumberParameterUnits(Book& book) {
    if (!SelectSheet(book, project::kParameterUnitsSheet)) return;
    const int last = book.LastUsedRow();
    // Row 1 is skipped so its lookup formulas stay; a last used row of 4 writes 2, 3, 4.
    for (int r = project::kUnitLookupRow + 1; r <= last; ++r)
        book.SetCellNumber(r, project::kUnitIndex, r);
}

}  // namespace fundara
