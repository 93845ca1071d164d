#pragma once
// Writes sheets of values as an Excel 5.0 workbook (a BIFF5 "Book" stream in an OLE2
// compound document). Used by the workbook's save as file type 4.
#include <string>
#include <vector>

#include "workbook/common/Error.h"

namespace fundara::xls {

struct Cell {
    enum class Kind { Number, Text };
    int row = 1;  // from 1
    int col = 1;  // from 1
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;  // UTF-8; written in code page 1252, other characters as "?"
};

struct ColumnWidth {
    int col = 1;       // from 1
    int width = 2304;  // in 1/256 of a character
};

struct Sheet {
    std::string name;  // at most 31 characters
    std::vector<Cell> cells;
    std::vector<ColumnWidth> columnWidths;
};

// A sheet the format cannot hold, as WriteBiff5Workbook reports it (its text also names the
// file): the sheet's name as given, the cell (row and column from 1; both 0 when the sheet's
// name is at fault) and the problem with the limit it breaks.
class LimitError : public FundaraError {
public:
    LimitError(const std::string& path, std::string sheet, int row, int col, std::string problem);
    const std::string& sheet() const { return sheet_; }
    int row() const { return row_; }
    int col() const { return col_; }
    const std::string& problem() const { return problem_; }

private:
    std::string sheet_;
    int row_ = 0, col_ = 0;
    std::string problem_;
};

// Writes the workbook atomically (a temporary file beside the target, then a rename).
// Fails with FundaraError, leaving no file, when a sheet breaks a limit of the format
// (16,384 rows, 256 columns, 255 bytes of label, 31 characters of sheet name: a LimitError)
// or the file cannot be written.
// Also refused, as a reader would reject or misread them: a workbook without sheets; a sheet
// name that is empty, repeats another (case ignored) or holds a character a sheet name cannot
// hold (: \ / ? * [ ], a control character, an apostrophe at either end, a character outside
// code page 1252); a number that is not finite; a cell or a column width given twice; a width
// outside 0 to 65535.
void WriteBiff5Workbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace fundara::xls
