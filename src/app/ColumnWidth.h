#pragma once
// The report's column commands (Format > Column > Hide and Unhide). The Width dialog's form
// is ColWidthForm.h.

namespace fundara {

class Book;

// Format > Column > Hide and Unhide: the selection's columns.
void HideSelectedColumns(Book& report, bool hidden);

}  // namespace fundara
