#pragma once
// Sheets for the printing tests: a block of numbered cells under the margins the page
// arithmetic of those tests is worked out for (0.75 top, 0.5 bottom, 0.5 left, 0 right).
#include "workbook/sheet/Book.h"

namespace fundara::test {

// A sheet of rows x cols used cells, cell (r, c) holding r * 100 + c.
inline void Fill(Book& b, int rows, int cols) {
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) b.SetCellNumber(r, c, r * 100 + c);
    PrintSettings p;
    p.topMargin = 0.75;
    p.bottomMargin = 0.5;
    p.leftMargin = 0.5;
    p.rightMargin = 0;
    b.SetPrintSetup(p);
}

// Changes the sheet's print settings in place.
inline void Edit(Book& b, void (*f)(PrintSettings&)) {
    PrintSettings p = b.PrintSetup();
    f(p);
    b.SetPrintSetup(p);
}

}  // namespace fundara::test
