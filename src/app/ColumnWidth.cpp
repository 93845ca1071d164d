/*
 * Hides or shows every column of the report's current selection together.
 */
#include "app/ColumnWidth.h"

#include "workbook/sheet/Book.h"

namespace fundara {

void HideSelectedColumns(Book& report, bool hidden) {
    report.SetColumnHidden(report.SelFirstCol(), report.SelLastCol(), hidden);
}

}  // namespace fundara
