/*
 * A single report workbook, created on first use and shared by all callers.
 */
#include "report/ReportBook.h"

namespace fundara {

Book& ReportBook() {
    static Book book;
    return book;
}

}  // namespace fundara
