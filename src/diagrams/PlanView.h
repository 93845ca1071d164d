#pragma once
// The plan view: the rururur seen from above. Each section is a closed outline (a trapezoid
// where its widths differ) placed end to end from x = 0; each column a closed rectangle at its
// centre; all symmetric about y = 0, in single precision.
#include <string>

#include "diagrams/ChartState.h"

namespace fundara {

class Book;

// Factors into the unit of the section lengths.
struct PlanViewFactors {
    float sectionWidth = 1;  // the section widths
    float columnX = 1;       // the column centres
    float columnWidth = 1;
    float columnLength = 1;
};

// The factors from the project's current units ("vSectionWidth", "vColumnXC",
// "vColumnWidth", "vColumnLength" into "vSectionLength"); a factor that cannot be worked out
// is 1.
PlanViewFactors PlanViewUnitFactors(Book& project);

// The plan view's input: sheet "Sheet1" holds the sections (start width, end width,
// thickness, length), "Sheet2" the columns (width, length, centre), "Sheet3" to "Sheet6"
// are spare. Empty: six empty sheets.
void EmptyPlanData(Book& dataBook);
// Copies the whole sheets given into "Sheet1" and "Sheet2" of an emptied data book.
void FillPlanData(Book& dataBook, const Book& sectionsBook, const std::string& sectionsSheet,
                  const Book& columnsBook, const std::string& columnsSheet);

// Writes the outlines of the data book's tables into the chart's data: 2 x (sections +
// columns) data columns, 5 rows, series i section i, then the columns; every point closes
// its outline. The tables hold as many rows as their column A has non-blank cells.
void DrawPlanOutlines(ChartState& chart, Book& dataBook, const PlanViewFactors& factors);

}  // namespace fundara
