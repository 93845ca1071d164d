#pragma once
// Pages of a printed sheet: which rows and columns go on each page, at which scale and
// where on the paper, with the texts of the header and the footer. Lengths in twips
// (1/1440 inch). Window-free: a renderer draws what this decides.
//
// The printed area is the used range from A1, widened to the columns its texts spill into (or
// the sheet's print area), hidden columns left out. Each page holds whole rows and columns; one
// that alone is larger than the page gets a page of its own and is clipped. Columns that only
// spilled texts reach go on a page across only when those texts end past the page before.
// Manual row breaks start a new page (unless the sheet is fitted to a number of pages high).
// Print titles repeat on the pages that begin past them, unless they leave no room. Pages run
// down, then across (or across, then down).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/sheet/TextReach.h"

namespace fundara {

// A paper size, portrait, in twips.
struct Paper {
    std::string name;
    int width = 0;
    int height = 0;
};
// The papers a printer is offered, Letter first.
const std::vector<Paper>& StandardPapers();
// The paper of this name, or Letter.
const Paper& PaperByName(std::string_view name);

// Rows or columns first .. last (none when last < first).
struct Band {
    int first = 1;
    int last = 0;
    bool Empty() const { return last < first; }
    int Count() const { return Empty() ? 0 : last - first + 1; }
    friend bool operator==(const Band&, const Band&) = default;
};

struct PrintPage {
    int number = 0;  // in the sheet, from 1
    Band rows;       // the body
    Band cols;
    bool titleRows = false;  // the print-title rows are repeated above the body
    bool titleCols = false;  // the print-title columns left of it
    double x = 0;            // top-left corner of the printed block on the paper
    double y = 0;
};

struct SheetLayout {
    int paperWidth = 0;  // as the sheet's orientation turns the paper
    int paperHeight = 0;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int scalePercent = 100;  // cells (not the header and footer) are drawn at this scale
    CellRange area;          // the printed area (valid when there are pages)
    Band titleRows;          // print titles in use (empty: none)
    Band titleCols;
    std::vector<PrintPage> pages;

    // Size at 100 % of a row or column of the area or the titles, 0 for a hidden column.
    int RowHeight(int row) const { return rowHeights_[static_cast<std::size_t>(row - rowBase_)]; }
    int ColWidth(int col) const { return colWidths_[static_cast<std::size_t>(col - colBase_)]; }

private:
    friend SheetLayout Paginate(const Book& book, int paperWidth, int paperHeight,
                                const TextWidth& textWidth, int headingRows);
    int rowBase_ = 1, colBase_ = 1;
    std::vector<int> rowHeights_;
    std::vector<int> colWidths_;
};

// Pages of the current sheet of `book` on paper of this portrait size, as its print settings
// ask (margins, orientation, scale or fit, centring, titles, breaks, order). No used cell,
// no page. Margins leaving no room fail with FundaraError (BadInput). Without a text width
// the texts are taken to fit their cells. The first headingRows rows are the sheet's heading:
// what of its texts spills past the columns of the other rows goes on over the last page
// across as far as that page has room, is cut at its edge, and never starts a page of its own.
SheetLayout Paginate(const Book& book, int paperWidth, int paperHeight,
                     const TextWidth& textWidth = {}, int headingRows = 0);

// What the header and footer codes stand for on one page.
struct PageFields {
    std::string sheet;  // &A
    int page = 1;       // &P
    int pages = 1;      // &N
    std::string title;  // &F
    std::string date;   // &D
    std::string time;   // &T
};

// A header or footer in its three parts: &L, &C and &R start the left, centre and right part
// (text before any of them is centred); && is one &; other codes stay as typed.
struct HeaderFooter {
    std::string left, center, right;
    bool Empty() const { return left.empty() && center.empty() && right.empty(); }
};
HeaderFooter ExpandHeaderFooter(std::string_view code, const PageFields& fields);

// Rows ("$1:$10", or a range over every column such as "A1:IV10") and columns ("$A:$B", or a
// range over every row) of a print-titles reference; empty bands for none. An optional
// "Sheet!" prefix is ignored; two parts may be joined by a comma.
void ParsePrintTitles(std::string_view ref, Band& rows, Band& cols);

}  // namespace fundara
