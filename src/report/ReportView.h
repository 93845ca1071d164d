#pragma once
// What the report needs to be shown and printed: the view settings of the report workbook
// and of each built sheet, the main window's sheet list, the zoom of every sheet, the page
// size the main window lays out (twips at the zoom) and the refresh before a print.
#include <cstdint>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/sheet/TextReach.h"

namespace fundara {

// The heading block every report sheet begins with (company, project, location, subject, file,
// date, engineer): rows 1 to 5.
inline constexpr int kReportHeadingRows = 5;

// Empties the report workbook and gives it the report's view: no headings, no grid lines.
void SetReportBookView();
// Every sheet: no headings, no grid lines, A1 selected and in view, its columns as wide as its
// values (FitSheetValues); sheet 1 current at the end.
void FormatReportSheets(Book& book);
// The main window's sheet list from the report's sheet names, in order (stepper 1 .. count
// at 1).
void FillSheetList();
// Every sheet of the report shown at `zoom` percent, held to 10 .. 400; the current sheet
// stays. A sheet that refuses is skipped.
void SetReportZoom(int zoom);
// The zoom box's number (the longest number its text begins with), held to 10 .. 400.
double GetZoom();
// The width of the widest sheet (at least 10 columns, up to its ColLimit) and the height of
// the tallest (at least 50 rows, up to its last used row), in twips at the zoom. The current
// sheet stays.
std::int64_t GetBookWidth(Book& book);
std::int64_t GetBookHeight(Book& book);
// The height of the current sheet's rows (at least 50, up to its last used row) as the report
// grid lays them out: each row's height at the sheet's zoom rounded to whole pixels at dpi, the
// total in twips at that dpi. The report page ends there, so that the sheet's last rows stand
// at the bottom of the page.
std::int64_t GetSheetShownHeight(Book& book, double dpi);
// Every sheet offers the columns its texts reach: a sheet whose texts spill past its last
// column gets the columns they spill into (a column limit is never lowered). Gives the right
// edge of the rightmost text of any sheet, in twips at 100 % (the texts are measured at 100 %
// whatever the zoom). The current sheet stays.
std::int64_t FitReportColumns(Book& book, const TextWidth& width);
// How the report's texts are measured where they are shown and printed (the program installs
// the screen's and the printer's, ShownTextWidth); without one the report keeps the widths of
// its template.
void setReportTextWidth(TextWidth width);
// Every column of the sheet widened, where it needs it, to the widest of its values as the
// installed measure gives them (ValueWidths): no number shows "#" for want of room and no
// label is cut. A column is never narrowed; the current sheet stays. FormatReportSheets does
// it for every sheet of a built report, FitReportValues for every sheet of the report given.
void FitSheetValues(Book& book, int sheet);
void FitReportValues(Book& book);
// The sheets File > Print and Print Preview take: report sheet i exactly when entry i - 1 of
// the sheet list is selected, and the sheet shown.
void SelectPrintedSheets(Book& book, const std::vector<int>& entries);
// The sheet shown alone selected, as after a print: Page Setup's "This Page" acts on it alone.
void SelectShownSheetOnly(Book& book);
// Recalculates every formula of the report (constants are left as they are), with the
// status texts "Refreshing report..." and "Ready..." and the busy pointer meanwhile.
void RefreshReport();

}  // namespace fundara
