#pragma once
// The project workbook: its product identification and the preparation of its named
// parameters after a project is loaded or reset.
#include <string_view>

namespace fundara {

class Book;

// The signature every project file and template carries in its named cell vZProductID;
// File > Open accepts only files whose vZProductID equals it.
inline constexpr std::string_view kProductId = "Fundara project file 4.6";

// Defines the name in column A of every row of sheet "Parameters" (1 to the last used row)
// as a workbook name for the row's value cell in column B ("Parameters!$B$<row>"); existing
// names are redefined. Leaves "Parameters" the current sheet. A row whose column A is not a
// valid name fails with FundaraError (the names of the rows before it stay defined).
// A book without the sheet gets the not-found message of SelectSheet and no names.
void DefineParameters(Book& book);

// Writes each row's own number into column H ("Index") of sheet "Parameter Units", from
// row 2 to the last used row; row 1, the lookup row, keeps its formulas. Leaves
// "Parameter Units" the current sheet. A book without the sheet gets the not-found message
// and is left as it was.
void NumberParameterUnits(Book& book);

}  // namespace fundara
