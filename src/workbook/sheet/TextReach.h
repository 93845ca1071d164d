#pragma once
// How far right the texts of a sheet reach as the grid and the printed page show them: a text
// wider than its cell spills over its blank neighbours (a text aligned left, or a text in the
// general alignment, to the right; a centred one half each way; one aligned right to the
// left), and stops at the first neighbour that holds something. Numbers, wrapped texts and
// texts in hidden columns do not spill. Window-free: the renderer says how wide a text is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "workbook/sheet/Book.h"

namespace fundara {

// The width of a text drawn in a font, in twips at 100 %.
using TextWidth = std::function<double(const Font& font, const std::string& text)>;

// Twips between a text and the edges of its cell (the grid's 2 pixels at 100 %).
inline constexpr int kTextPad = 30;

struct TextReach {
    int lastCol = 0;         // the last column a shown text reaches; 0 when nothing is shown
    std::int64_t right = 0;  // the right edge of the rightmost text (its padding included), in
                             // twips at 100 % from the left edge of column A
};

// The reach of the texts of the current sheet's rows firstRow .. lastRow (0: its last used
// row). A text spilling past the sheet's last column goes on over columns of the default width.
TextReach SheetTextReach(const Book& book, const TextWidth& width, int firstRow = 1,
                         int lastRow = 0);

// The width in twips each column of the current sheet needs so that all of its entries show
// whole: a number (as the widest digit would write it), a logical or error value, or a text
// that its blank neighbours cannot take far enough (its own padding included). Entry c is
// column c, 1 .. the last used column; 0 where nothing is wider than its cell or needs no width
// (wrapped texts, hidden columns, zeros not shown).
std::vector<std::int64_t> ValueWidths(const Book& book, const TextWidth& width);

}  // namespace fundara
