#pragma once
// Find and replace over the cells of a grid: the window-free side of the find/replace dialog
// (ui/Replace). A search keeps its grid, a range and a position; every Find Next, Replace or
// Replace All walks on from the position and wraps around the range.
#include <cstdint>
#include <string>
#include <string_view>

#include "workbook/sheet/Book.h"

namespace fundara {

enum class SearchOrder : int { ByRows = 0, ByColumns = 1 };

// What the dialog's controls hold.
struct SearchOptions {
    std::string findWhat;
    std::string replaceWith;
    SearchOrder order = SearchOrder::ByRows;
    bool matchCase = false;
    bool entireCell = false;
};

// The cell's text holds what (with entireCell: is what), case ignored without matchCase
// (as FindNoCase compares).
bool CellMatches(std::string_view text, std::string_view what, bool matchCase, bool entireCell);

class GridSearch {
public:
    // Keeps the grid (which must outlive the search) and takes the range from its selection:
    // a single cell, or a selection of whole rows, columns or the sheet, stands for the used
    // cells in those directions. The position is the range's first cell. True when the range
    // starts inside the used cells.
    bool SelOk(Book& grid);

    // One pass from the cell after the position over at most every cell of the range. A
    // matching cell becomes the active cell; with doReplace every occurrence of findWhat in
    // its text is replaced (ReplaceAll's one-pass rule) and the text written back as text.
    // Without replaceAll the pass stops at the first match; with it every matching cell is
    // changed and the last one becomes active. A pass that meets no match and replaces
    // nothing shows "Matching pattern NOT found." (exclamation, "Fundara"); an empty findWhat
    // does nothing. True when it stopped on or changed a cell.
    bool FindReplace(const SearchOptions& options, bool doReplace, bool replaceAll = false);

    CellRange Range() const { return {r1_, c1_, r2_, c2_}; }
    std::int64_t CellCount() const { return cells_; }
    int Row() const { return row_; }
    int Col() const { return col_; }

private:
    void Advance(SearchOrder order);

    Book* grid_ = nullptr;
    int r1_ = 1, c1_ = 1, r2_ = 1, c2_ = 1;
    std::int64_t cells_ = 0;
    int row_ = 1, col_ = 1;
};

}  // namespace fundara
