#pragma once
// How far right the texts of a sheet reach as the grid and the printed page show them: a text
// wider than its cell spills over its blank neighbours (a text aligned left, or a text in the
// general alignment, to the right; a centred one half each way; one aligned right to the
// left), and stops at the first neighbour that holds something. Numbers, wrapped texts and
// texts in hidden columns do not spill. Window-free: the renderer says how wide a text is.
#include <cstdint>
#include <functional>
#include <string>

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

// The reach of the current sheet's texts. A text spilling past the sheet's last column goes
// on over columns of the default width.
TextReach SheetTextReach(const Book& book, const TextWidth& width);

}  // namespace fundara
