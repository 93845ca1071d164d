/*
 * Finds and replaces text over a rectangle of a book's cells. SelOk fixes the grid, the range and
 * the starting position from the selection and counts the range's cells; FindReplace calls Advance
 * before each test, so the starting cell is examined last, and each call makes at most one lap of
 * the range. Matcher prepares the search text once per pass; CellMatches is its one-call form.
 */
#include "workbook/GridSearch.h"

#include <algorithm>
#include <cctype>

#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {

// Goes through unsigned char so bytes above 127 are valid input to tolower.
char Low(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The match rule with the searched text prepared once for a whole pass.
class Matcher {
public:
    // Without matchCase the search text is lowered once here, and only the cell text is lowered
    // character by character.
    Matcher(std::string_view what, bool matchCase, bool entireCell)
        : what_(matchCase ? std::string(what) : ToLower(what)),
          matchCase_(matchCase),
          entireCell_(entireCell) {}

    bool operator()(std::string_view text) const {
        // A length check plus containment amounts to equality; "ab" against "abc" fails on size.
        if (entireCell_ && text.size() != what_.size()) return false;
        if (matchCase_) return text.find(what_) != std::string_view::npos;
        return std::search(text.begin(), text.end(), what_.begin(), what_.end(),
                           [](char t, char w) { return Low(t) == w; }) != text.end();
    }

private:
    std::string what_;
    bool matchCase_;
    bool entireCell_;
};

}  // namespace

bool CellMatches(std::string_view text, std::string_view what, bool matchCase, bool entireCell) {
    return Matcher(what, matchCase, entireCell)(text);
}

bool GridSearch::SelOk(Book& grid) {
    grid_ = &grid;
    const CellRange s = grid.SelectionRange();
    r1_ = s.r1;
    c1_ = s.c1;
    r2_ = s.r2;
    c2_ = s.c2;
    const int lastRow = grid.LastUsedRow();
    const int lastCol = grid.LastUsedCol();
    const bool single = r1_ == r2_ && c1_ == c2_;
    // Whole columns (or the sheet) span every row; whole rows span every column.
    if (single || (r1_ == 1 && r2_ == grid.RowLimit())) {
        r1_ = 1;
        r2_ = lastRow;
    }
    if (single || (c1_ == 1 && c2_ == grid.ColLimit())) {
        c1_ = 1;
        c2_ = lastCol;
    }
    // A range starting past the used cells gives false and a count of 0, which FindReplace treats
    // as nothing to search.
    const bool ok = r1_ <= lastRow && c1_ <= lastCol;
    row_ = r1_;
    col_ = c1_;
    // The product is taken in 64 bits, since rows times columns can exceed int.
    cells_ = ok ? std::int64_t{r2_ - r1_ + 1} * (c2_ - c1_ + 1) : 0;
    return ok;
}

// Wraps from the range's last cell to its first: from (1,1) in a 2×2 range by rows the steps are
// (1,2), (2,1), (2,2), (1,1).
void GridSearch::Advance(SearchOrder order) {
    if (order == SearchOrder::ByColumns) {
        if (++row_ > r2_) {
            row_ = r1_;
            if (++col_ > c2_) col_ = c1_;
        }
    } else {
        if (++col_ > c2_) {
            col_ = c1_;
            if (++row_ > r2_) row_ = r1_;
        }
    }
}

bool GridSearch::FindReplace(const SearchOptions& options, bool doReplace, bool replaceAll) {
    if (!grid_ || cells_ == 0) return false;
    const Matcher matches(options.findWhat, options.matchCase, options.entireCell);
    bool replaced = false;
    int lastRow = 0, lastCol = 0;  // the last match of a Replace All
    for (std::int64_t i = 0; i < cells_; ++i) {
        Advance(options.order);
        if (options.findWhat.empty()) return false;
        std::string text = grid_->CellText(row_, col_);
        if (!matches(text)) continue;
        if (doReplace) {
            ReplaceAll(text, options.findWhat, options.replaceWith, options.matchCase);
            grid_->SetCellText(row_, col_, text);
            replaced = true;
        }
        if (!replaceAll) {
            grid_->SetActiveCell(row_, col_);
            return true;
        }
        lastRow = row_;
        lastCol = col_;
    }
    // After Replace All the position rests where the lap ended, and the last match becomes active.
    if (lastRow > 0) grid_->SetActiveCell(lastRow, lastCol);
    if (!replaced) MsgBox("Matching pattern NOT found.", MsgIcon::Exclamation, "Fundara");
    return replaced;
}

}  // namespace fundara
