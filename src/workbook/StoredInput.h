#pragma once
// One reading of the stored input: the input check, the model, the load build, the design and
// the report read a flag cell, a load-case name and the records of an input sheet alike, so
// that what the check passed is what is analysed, designed and reported.
#include <optional>
#include <string_view>
#include <vector>

namespace fundara {

class Book;
struct CellValue;

// ---- Flags ("LoadCases" B, "Combinations" rows 2 and 3k+1, the load sheets' B) ---------------

// What a flag cell means: a logical its value; a number, or a text that reads wholly as one,
// true unless 0; the text TRUE or FALSE, blanks around it and letter case ignored. Anything
// else (a blank, another text, an error) is no flag.
std::optional<bool> FlagValue(const CellValue& v);
// A flag as the run reads it; a cell that is no flag (which the input check refuses) throws
// FundaraError (BadInput) naming the cell.
bool ReadFlag(const Book& book, int sheet, int row, int col);
// A flag as a dialog shows it: a cell that is no flag shows as not set.
bool FlagReadsTrue(const CellValue& v);

// ---- Numbers -----------------------------------------------------------------------------------

// The number a cell holds as every reader reads it: a number, or a text that reads wholly as one
// number (DecimalCommaText's comma rule applied); nothing for any other cell.
std::optional<double> StoredNumber(const CellValue& v);
// A text as StoredNumber reads a text cell ("1,6" 1.6); nothing when it reads as no number.
std::optional<double> StoredTextNumber(std::string_view text);
// StoredNumber of a sheet's cell, 0 where it reads no number.
double StoredCellNumber(const Book& book, int sheet, int row, int col);

// ---- Load-case names ---------------------------------------------------------------------------

// Two names name one load case when they are equal trimmed, letter case ignored (the load
// editors' comparison).
bool SameCaseName(std::string_view a, std::string_view b);
// The name is the self-weight case's ("Selfweight") by that comparison.
bool IsSelfweightCase(std::string_view name);

// ---- Records -----------------------------------------------------------------------------------

// Blank as the editors read a cell: empty, or a text of blanks only.
bool BlankCell(const CellValue& v);
// The records of an input sheet: the rows 1..last used whose first `columns` cells are not all
// blank, in order. A wholly blank row is passed over, as the editors drop it on OK. None for a
// sheet below 1.
std::vector<int> RecordRows(const Book& book, int sheet, int columns);
// The load cases: the records of "LoadCases" (name and flag); load case k is the k-th.
std::vector<int> LoadCaseRows(const Book& project);

// "Combinations" as every reader reads it: its wholly blank rows and columns passed over, the
// rest numbered as the layout numbers them (row 1 the names, row 2 the active flags, rows 3k,
// 3k+1, 3k+2 the triplet of load case k; combination i the i-th column).
class CombinationTable {
public:
    explicit CombinationTable(const Book& project);

    int Sheet() const { return sheet_; }  // 0 when the project has no "Combinations"
    int Count() const { return static_cast<int>(cols_.size()); }  // the combinations
    int Rows() const { return static_cast<int>(rows_.size()); }   // the table's rows
    // The sheet column of combination i (from 1); past the last, a blank column beyond it.
    int Column(int i) const;
    // The sheet row of table row r (from 1); past the last, a blank row beyond it.
    int Row(int r) const;

private:
    int sheet_ = 0;
    int lastRow_ = 0, lastCol_ = 0;
    std::vector<int> rows_, cols_;
};

}  // namespace fundara
