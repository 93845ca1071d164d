#pragma once
// The Column Width dialog's form and the report's column commands (Format > Column).
#include <string>

namespace fundara {

class Book;

// The field as the dialog opens on the current sheet's selection: the active column's width
// / 256 as "0.000" when the selected columns share one width, else empty.
std::string ColumnWidthText(const Book& report);
// OK: the typed width for every selected column. A text that is no number gives "Numeric value
// required.", a width below 0 or above 32767/256 "Range error." (both exclamation, "Fundara");
// false then and nothing changes.
bool ApplyColumnWidth(Book& report, const std::string& text);
// Format > Column > Hide and Unhide: the selection's columns.
void HideSelectedColumns(Book& report, bool hidden);

}  // namespace fundara
