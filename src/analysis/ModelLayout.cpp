/*
 * Turns layout column numbers into their letters through Book, and finds a sheet by its exact
 * name; GetSheetIndex giving 0 means missing.
 */
#include "analysis/ModelLayout.h"

#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

namespace fundara {

std::string layout::Letters(int column) { return Book::ColumnLetters(column); }

int SheetOf(const Book& book, const char* name) {
    const int i = GetSheetIndex(book, name);
    if (i == 0) throw FundaraError(std::string("Sheet not found: ") + name, ErrorKind::NotFound);
    return i;
}

}  // namespace fundara
