#pragma once
// What the report reads of the project workbook besides named values (flags, the active
// combinations, blocks of data copied as they are stored), and the sheets it writes.
#include <string>
#include <string_view>
#include <vector>

namespace fundara {

class Book;
struct NumberTable;
struct CellRange;

// An active load combination: its number as the load build numbers it (ActiveCombinationColumns)
// and its name (row 1).
struct ActiveCombination {
    int column = 0;
    std::string name;
};
// The combinations whose row 2 reads true, in column order: the k-th is analysis k of the
// run (and nActive + k of the unfactored pass).
std::vector<ActiveCombination> ActiveCombinations();

// The records of a project sheet over its first cols columns, as the input check reads them
// (RecordRows: wholly blank rows passed over). Selects the sheet, reporting a missing one.
std::vector<int> ProjectRecords(Book& project, const char* sheetName, int cols);

// Copies the first cols values of the given rows of the project sheet (its records) to the
// current sheet of report from (row, col), one under the other, each as stored: numbers as
// numbers, texts as texts (never read as entries), logicals as logicals; blanks stay blank.
// Selects the block written.
void CopyProjectRows(Book& project, int projectSheet, const std::vector<int>& rows, int cols,
                     Book& report, int row, int col);

// Puts an engine table given as numbers at (row, col) of the current sheet, as SetBlockText of
// its text would: the same cells, the block left selected (an empty table selects the cell).
CellRange PutNumberTable(Book& book, int row, int col, const NumberTable& table);

// Makes the sheet of that exact name current. A book without it fails (NotFound), without a
// box: the failure ends the build and is reported once, by the analysis run.
void UseSheet(Book& book, std::string_view name);

// The number a cell holds as every reader reads it (StoredCellNumber).
double ProjectNumber(const Book& project, int sheet, int row, int col);

// "(" + the current unit of an input parameter + ")", such as "(ft)".
std::string ParamUnitLabel(Book& project, std::string_view parameterName);
// "(" + the standard unit of a quantity key in the current system + ")", such as "(kip)".
std::string StdUnitLabel(Book& project, std::string_view quantityKey);

}  // namespace fundara
