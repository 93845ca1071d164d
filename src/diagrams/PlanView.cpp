/*
 * Builds the plan view's chart data from two tables held in a data book. FillPlanData copies a
 * sections sheet and a columns sheet into sheets 1 and 2 of an emptied six-sheet book.
 * PlanViewUnitFactors works out how to bring widths and column positions into the unit of the
 * section lengths. DrawPlanOutlines turns each record into a closed five-point outline, with
 * sections laid end to end from x = 0 and columns drawn as rectangles around their centres, all
 * centred on y = 0. The data book must be filled and the factors computed before drawing.
 */
#include "diagrams/PlanView.h"

#include <optional>
#include <vector>

#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

constexpr const char* kSectionsData = "Sheet1";
constexpr const char* kColumnsData = "Sheet2";
constexpr int kDataSheets = 6;
constexpr int kOutlineRows = 5;

float Factor(Book& project, const char* from, const char* to) {
    // Converts the text "1.0" from one parameter's current unit into the other's and reads the
    // result back as the factor; unparseable output gives 1, so the value is then used
    // unconverted.
    const std::string f =
        ConvertUnits(GetCurrentParamUnit(project, from), GetCurrentParamUnit(project, to), "1.0");
    const std::optional<double> v = ParseNumber(f);
    return v ? static_cast<float>(*v) : 1.0F;
}

// A coordinate as the chart receives it: the text form of the single.
double Coordinate(float v) { return ParseNumber(SingleToText(v)).value_or(0.0); }

// Writes a closed outline of four corners into series `series`.
void Outline(ChartState& chart, int series, const float (&x)[4], const float (&y)[4]) {
    // Series n owns chart columns 2n-1 (x) and 2n (y); the chart must already be sized by
    // SetDataSize, since rows are assigned, not appended.
    std::vector<double>& xs = chart.Column(2 * series - 1);
    std::vector<double>& ys = chart.Column(2 * series);
    for (std::size_t r = 0; r < kOutlineRows; ++r) {
        // r % 4 makes row 4 repeat corner 0, closing the outline: x {0, 10, 10, 0} is written as
        // 0, 10, 10, 0, 0.
        xs[r] = Coordinate(x[r % 4]);
        ys[r] = Coordinate(y[r % 4]);
    }
}

float Cell(const Book& book, int sheet, int row, int col) {
    return static_cast<float>(book.SheetCellNumber(sheet, row, col));
}

// A column's cell as the input check and the design read it.
float ColumnCell(const Book& book, int sheet, int row, int col) {
    return static_cast<float>(ColumnCellNumber(book, sheet, row, col));
}

}  // namespace

PlanViewFactors PlanViewUnitFactors(Book& project) {
    PlanViewFactors f;
    f.sectionWidth = Factor(project, "vSectionWidth", "vSectionLength");
    f.columnX = Factor(project, "vColumnXC", "vSectionLength");
    f.columnWidth = Factor(project, "vColumnWidth", "vSectionLength");
    f.columnLength = Factor(project, "vColumnLength", "vSectionLength");
    return f;
}

void EmptyPlanData(Book& dataBook) {
    dataBook.EmptyBook();
    dataBook.SetSheetCount(kDataSheets);
}

void FillPlanData(Book& dataBook, const Book& sectionsBook, const std::string& sectionsSheet,
                  const Book& columnsBook, const std::string& columnsSheet) {
    EmptyPlanData(dataBook);
    const int s = sectionsBook.SheetIndex(sectionsSheet);
    // The sections go to data sheet 1 and the columns to sheet 2; a source whose index is not
    // above 0 copies nothing, leaving that data sheet empty.
    if (s > 0) dataBook.CopyRangeFromBook(1, -1, -1, -1, -1, sectionsBook, s, -1, -1, -1, -1);
    const int c = columnsBook.SheetIndex(columnsSheet);
    if (c > 0) dataBook.CopyRangeFromBook(2, -1, -1, -1, -1, columnsBook, c, -1, -1, -1, -1);
}

void DrawPlanOutlines(ChartState& chart, Book& dataBook, const PlanViewFactors& factors) {
    using namespace project;
    // The records of the two tables, as the analysis reads them (wholly blank rows passed
    // over); the sheets are selected in turn (a missing one reported), the sections last.
    SelectSheet(dataBook, kColumnsData);
    SelectSheet(dataBook, kSectionsData);
    const int sections = dataBook.SheetIndex(kSectionsData);
    const int columns = dataBook.SheetIndex(kColumnsData);
    const std::vector<int> sectionRows = RecordRows(dataBook, sections, kSectionLength);
    const std::vector<int> columnRows = RecordRows(dataBook, columns, kColumnX);
    const int S = static_cast<int>(sectionRows.size());
    const int K = static_cast<int>(columnRows.size());
    // Each outline takes two data columns and five rows, so S sections and K columns need 2(S + K)
    // columns.
    chart.SetDataSize(2 * (S + K), kOutlineRows);

    float xs = 0;
    for (int n = 1; n <= S; ++n) {
        const int i = sectionRows[static_cast<std::size_t>(n - 1)];
        // Widths are halved for the symmetric outline: start width 2 and end width 4 with factor 1
        // give y 1, 2, -2, -1, and length 10 from xs 0 gives x 0, 10, 10, 0.
        const float h1 = Cell(dataBook, sections, i, kSectionStartWidth) * factors.sectionWidth / 2;
        const float h2 = Cell(dataBook, sections, i, kSectionEndWidth) * factors.sectionWidth / 2;
        // Lengths are not scaled because they are the unit every factor converts into; xs carries
        // each section's end to the next section's start.
        const float xe = xs + Cell(dataBook, sections, i, kSectionLength);
        Outline(chart, n, {xs, xe, xe, xs}, {h1, h2, -h2, -h1});
        xs = xe;
    }

    for (int n = 1; n <= K; ++n) {
        const int c = columnRows[static_cast<std::size_t>(n - 1)];
        // For example, centre 5, length 2 and width 1 with factors of 1 give x from 4 to 6 and y
        // of plus or minus 0.5.
        const float xc = ColumnCell(dataBook, columns, c, kColumnX) * factors.columnX;
        const float w = ColumnCell(dataBook, columns, c, kColumnWidth) * factors.columnWidth;
        const float l = ColumnCell(dataBook, columns, c, kColumnLength) * factors.columnLength;
        const float x1 = xc - l / 2;
        const float x2 = x1 + l;
        const float hw = w / 2;
        // Column series follow the sections, numbered S + 1 to S + K.
        Outline(chart, S + n, {x1, x2, x2, x1}, {hw, hw, -hw, -hw});
    }
}

}  // namespace fundara
