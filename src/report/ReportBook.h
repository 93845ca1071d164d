#pragma once
// The program's report workbook: built after each analysis and shown by the main window.
#include "workbook/sheet/Book.h"

namespace fundara {

Book& ReportBook();

}  // namespace fundara
