/*
 * Lays a sheet's print block out on pages. Paginate reads the book's print setup and works out
 * which cells to print, from the print area or from the used cells widened by spilling text. It
 * then copies every needed row height and column width in twips and cuts each axis into bands that
 * fit the room between the margins at a scale. Line holds one axis: its sizes, printed items,
 * repeated titles and manual breaks. It does the greedy split and the search for a fit-to-pages
 * scale, and Paginate crosses the row and column bands into numbered pages. Local helpers parse
 * print areas and print titles from reference text, and ExpandHeaderFooter fills header and footer
 * codes from page fields on its own.
 */
#include "workbook/sheet/Paginator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "workbook/common/Error.h"

namespace fundara {

namespace {

// Paper sizes, margins and row and column sizes are in twips; the setup gives margins in inches.
constexpr int kTwipsPerInch = 1440;
// Bounds, in whole percent, of the scale that fit-to-pages may choose.
constexpr int kMinFitScale = 10;
constexpr int kMaxFitScale = 100;

// Rounds to the nearest twip, so a margin of 0.75 in gives 1080.
int MarginTwips(double inches) { return static_cast<int>(std::lround(inches * kTwipsPerInch)); }

// Sizes of items base, base + 1, ... and how they fall on pages at a scale.
struct Line {
    // Indexed from base: item i is at sizes[i - base], so the vector must cover the items and the
    // titles.
    const std::vector<int>* sizes = nullptr;
    int base = 1;
    Band items;                             // the printed items
    Band titles;                            // repeated before every band that begins past them
    std::int64_t titleSize = 0;             // at 100 %
    // A break at item j makes j start a new band, unless j is already the band's first item.
    const std::set<int>* breaks = nullptr;  // an item that starts a band

    int Size(int i) const { return (*sizes)[static_cast<std::size_t>(i - base)]; }

    // Compares at 100 % to avoid dividing: title size 720 at scale 50 in room 400 gives 36000 <
    // 40000, so the titles fit. Empty titles never fit.
    bool TitlesFit(int scale, std::int64_t room) const {
        return !titles.Empty() && titleSize * scale < room * 100;
    }
    // Titles repeat only on bands that begin past the last title item, so the band that holds the
    // titles does not print them twice.
    bool HasTitles(const Band& band, int scale, std::int64_t room) const {
        return TitlesFit(scale, room) && band.first > titles.last;
    }

    // Greedy: each band takes items while they fit; its first visible item always goes.
    std::vector<Band> Split(int scale, std::int64_t room) const {
        std::vector<Band> bands;
        const std::int64_t room100 = room * 100;
        const bool titlesFit = TitlesFit(scale, room);
        int i = items.first;
        while (i <= items.last) {
            // Titles are added at full size, and the whole sum is then scaled in the check below.
            std::int64_t sum = titlesFit && i > titles.last ? titleSize : 0;
            bool took = false;
            int j = i;
            while (j <= items.last) {
                if (j > i && breaks && breaks->count(j)) break;
                const std::int64_t next = sum + Size(j);
                // Once the band holds a visible item, the first item that would overflow ends the
                // band. Hidden items (size 0) before that are still taken, and an oversized first
                // item is still taken, so each band moves on by at least one item. With sizes 300,
                // 300, 300, room 700 and scale 100, the bands are {1, 2} and {3}.
                if (took && next * scale > room100) break;
                sum = next;
                if (Size(j) > 0) took = true;
                ++j;
            }
            bands.push_back({i, j - 1});
            i = j;
        }
        return bands;
    }

    // The largest whole percent 10 .. 100 whose bands number at most `limit` (the smallest
    // when none does); the band count only falls as the scale does.
    int FitScale(int limit, std::int64_t room) const {
        // A binary search on the fact that fewer bands come from smaller scales. 100 is returned
        // when it fits. Otherwise lo starts at 10 without any check, so 10 comes back when nothing
        // fits.
        int lo = kMinFitScale, hi = kMaxFitScale;
        if (static_cast<int>(Split(hi, room).size()) <= limit) return hi;
        while (hi - lo > 1) {  // Split(lo) is taken to fit, Split(hi) does not
            const int mid = (lo + hi) / 2;
            if (static_cast<int>(Split(mid, room).size()) <= limit)
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    }
};

// "$AB$12" -> (row, col), either part may be missing (0).
bool ParseRef(std::string_view s, int& row, int& col) {
    // Letters are read in base 26 and digits in base 10, each checked against the book limit as it
    // grows so the value cannot overflow. "AB" gives column 28, "$A" gives column 1 with row 0,
    // and "$12" gives row 12 with column 0.
    row = col = 0;
    std::size_t i = 0;
    if (i < s.size() && s[i] == '$') ++i;
    std::int64_t c = 0;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
        if (c > Book::kMaxCols) return false;
        ++i;
    }
    if (i < s.size() && s[i] == '$') ++i;
    std::int64_t r = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        r = r * 10 + (s[i] - '0');
        if (r > Book::kMaxRows) return false;
        ++i;
    }
    // Any trailing character, or text with neither part (such as "$"), makes the parse fail.
    if (i != s.size() || (r == 0 && c == 0)) return false;
    row = static_cast<int>(r);
    col = static_cast<int>(c);
    return true;
}

// Only spaces are trimmed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view DropSheet(std::string_view s) {
    // Cuts at the last '!', so "'All Units'!A1" becomes "A1".
    const std::size_t bang = s.rfind('!');
    return bang == std::string_view::npos ? s : s.substr(bang + 1);
}

// A print area "A1:D20" (or one cell); false when it is none.
bool ParseArea(std::string_view ref, CellRange& area) {
    // Trimmed on both sides of the sheet prefix, so spaces around the '!' do no harm.
    ref = Trim(DropSheet(Trim(ref)));
    if (ref.empty()) return false;
    const std::size_t colon = ref.find(':');
    int r1, c1, r2, c2;
    // With no colon, substr(0, npos) is the whole text. Whole-row or whole-column forms such as
    // "$1:$5" fail because a part is 0.
    if (!ParseRef(ref.substr(0, colon), r1, c1) || r1 == 0 || c1 == 0) return false;
    if (colon == std::string_view::npos) {
        r2 = r1;
        c2 = c1;
    } else if (!ParseRef(ref.substr(colon + 1), r2, c2) || r2 == 0 || c2 == 0) {
        return false;
    }
    // Corners are ordered, so "D20:A1" gives rows 1..20 and columns 1..4.
    area = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return true;
}

}  // namespace

// Width and height are in twips for portrait, e.g. Letter is 8.5 in × 1440 = 12240 wide.
const std::vector<Paper>& StandardPapers() {
    static const std::vector<Paper> papers = {
        {"Letter", 12240, 15840},  {"Legal", 12240, 20160}, {"A4", 11906, 16838},
        {"A3", 16838, 23811},      {"A5", 8391, 11906},     {"Executive", 10440, 15120},
        {"Tabloid", 15840, 24480},
    };
    return papers;
}

// An unknown name falls back to the first paper in the list.
const Paper& PaperByName(std::string_view name) {
    for (const Paper& p : StandardPapers())
        if (p.name == name) return p;
    return StandardPapers().front();
}

// Comma-separated parts are read one by one; a part without a colon or with a bad reference is
// skipped, and a later part overwrites an earlier one. "$1:$2,$A:$A" gives rows {1, 2} and columns
// {1, 1}.
void ParsePrintTitles(std::string_view ref, Band& rows, Band& cols) {
    rows = cols = Band{};
    std::string_view rest = ref;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view part = Trim(DropSheet(Trim(rest.substr(0, comma))));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos) continue;
        int r1, c1, r2, c2;
        if (!ParseRef(part.substr(0, colon), r1, c1) || !ParseRef(part.substr(colon + 1), r2, c2))
            continue;
        if (c1 == 0 && c2 == 0 && r1 > 0 && r2 > 0) {  // $1:$10
            rows = {std::min(r1, r2), std::max(r1, r2)};
        } else if (r1 == 0 && r2 == 0 && c1 > 0 && c2 > 0) {  // $A:$B
            cols = {std::min(c1, c2), std::max(c1, c2)};
        } else if (r1 > 0 && r2 > 0 && c1 > 0 && c2 > 0) {
            // A range over every column (to IV at least) gives rows; over every row, columns.
            if (std::min(c1, c2) == 1 && std::max(c1, c2) >= 256)
                rows = {std::min(r1, r2), std::max(r1, r2)};
            else if (std::min(r1, r2) == 1 && std::max(r1, r2) >= 16384)
                cols = {std::min(c1, c2), std::max(c1, c2)};
        }
    }
}

SheetLayout Paginate(const Book& book, int paperWidth, int paperHeight, const TextWidth& textWidth,
                     int headingRows) {
    const PrintSettings ps = book.PrintSetup();
    SheetLayout L;
    // Landscape swaps the paper's width and height.
    L.paperWidth = ps.landscape ? paperHeight : paperWidth;
    L.paperHeight = ps.landscape ? paperWidth : paperHeight;
    L.marginLeft = MarginTwips(ps.leftMargin);
    L.marginRight = MarginTwips(ps.rightMargin);
    L.marginTop = MarginTwips(ps.topMargin);
    L.marginBottom = MarginTwips(ps.bottomMargin);
    const std::int64_t roomW = std::int64_t{L.paperWidth} - L.marginLeft - L.marginRight;
    const std::int64_t roomH = std::int64_t{L.paperHeight} - L.marginTop - L.marginBottom;
    if (roomW <= 0 || roomH <= 0)
        throw FundaraError("The margins leave no room on the page.", ErrorKind::BadInput);
    L.scalePercent = ps.scalePercent;

    CellRange area;
    int usedEnd = 0;     // the last used column, when spilled texts widen the area
    TextReach spilled;   // how far the texts of the rows below the heading reach
    int headingEnd = 0;  // the last column the heading's texts reach
    // With no valid print area, the used cells are printed, and an empty sheet gives a layout with
    // no pages. usedEnd keeps the last used column so the widening from spilled text can be undone
    // below.
    if (!ParseArea(ps.printArea, area)) {
        if (book.LastUsedRow() == 0) return L;
        area = {1, 1, book.LastUsedRow(), book.LastUsedCol()};
        usedEnd = area.c2;
        if (textWidth) {
            // Rows up to headingRows (a negative value counts as 0) are measured on their own, so
            // only the rows below them widen the area.
            const int first = std::max(0, headingRows) + 1;
            spilled = SheetTextReach(book, textWidth, first);
            area.c2 = std::max(area.c2, spilled.lastCol);
            if (first > 1) headingEnd = SheetTextReach(book, textWidth, 1, first - 1).lastCol;
        }
    }
    // Clamping to the book limits can leave the area empty, which gives no pages.
    area.r2 = std::min(area.r2, book.RowLimit());
    area.c2 = std::min(area.c2, book.ColLimit());
    headingEnd = std::min(headingEnd, book.ColLimit());
    if (area.r1 > area.r2 || area.c1 > area.c2) return L;
    L.area = area;

    Band titleRows, titleCols;
    ParsePrintTitles(ps.printTitles, titleRows, titleCols);
    titleRows.last = std::min(titleRows.last, book.RowLimit());
    titleCols.last = std::min(titleCols.last, book.ColLimit());

    // Sizes of every row and column the pages or their titles use.
    L.rowBase_ = titleRows.Empty() ? area.r1 : std::min(area.r1, titleRows.first);
    const int rowEnd = titleRows.Empty() ? area.r2 : std::max(area.r2, titleRows.last);
    L.rowHeights_.resize(static_cast<std::size_t>(rowEnd - L.rowBase_ + 1));
    for (int r = L.rowBase_; r <= rowEnd; ++r)
        L.rowHeights_[static_cast<std::size_t>(r - L.rowBase_)] = book.RowHeight(r);
    L.colBase_ = titleCols.Empty() ? area.c1 : std::min(area.c1, titleCols.first);
    const int colEnd =
        std::max(titleCols.Empty() ? area.c2 : std::max(area.c2, titleCols.last), headingEnd);
    L.colWidths_.resize(static_cast<std::size_t>(colEnd - L.colBase_ + 1));
    for (int c = L.colBase_; c <= colEnd; ++c)
        L.colWidths_[static_cast<std::size_t>(c - L.colBase_)] = book.ColumnWidthTwips(c);

    // Adds the sizes of items first..last inclusive, and gives 0 when last is before first.
    auto sum = [](const std::vector<int>& sizes, int base, const Band& b) {
        std::int64_t s = 0;
        for (int i = b.first; i <= b.last; ++i) s += sizes[static_cast<std::size_t>(i - base)];
        return s;
    };

    std::set<int> breaks;
    const bool fit = ps.fitToPages;
    // Manual row breaks are dropped when fit-to-pages fixes a page count down. Only breaks after
    // the area's first row count, since the first row starts a band anyway.
    if (!(fit && ps.pagesHigh > 0))
        for (int r : book.RowPageBreaks())
            if (r > area.r1 && r <= area.r2) breaks.insert(r);

    Line rows{&L.rowHeights_,
              L.rowBase_,
              {area.r1, area.r2},
              titleRows,
              sum(L.rowHeights_, L.rowBase_, titleRows),
              &breaks};
    Line cols{&L.colWidths_,
              L.colBase_,
              {area.c1, area.c2},
              titleCols,
              sum(L.colWidths_, L.colBase_, titleCols),
              nullptr};

    // The smaller of the two axis scales keeps both page limits, and it replaces the set scale.
    // With neither count set, the scale stays at 100.
    if (fit) {
        int scale = kMaxFitScale;
        if (ps.pagesWide > 0) scale = std::min(scale, cols.FitScale(ps.pagesWide, roomW));
        if (ps.pagesHigh > 0) scale = std::min(scale, rows.FitScale(ps.pagesHigh, roomH));
        L.scalePercent = scale;
    }
    const int s = L.scalePercent;
    // Titles go into the layout only when they fit at the final scale.
    if (rows.TitlesFit(s, roomH)) L.titleRows = titleRows;
    if (cols.TitlesFit(s, roomW)) L.titleCols = titleCols;

    const std::vector<Band> rowBands = rows.Split(s, roomH);
    std::vector<Band> colBands = cols.Split(s, roomW);
    if (usedEnd > 0 && area.c2 > usedEnd) {
        // Columns that only spilled texts reach: when those texts end on the page of the last
        // used column, its page takes them (the last one cut at its edge) and none goes on.
        const auto k = static_cast<std::size_t>(
            std::find_if(colBands.begin(), colBands.end(),
                         [&](const Band& b) { return b.last >= usedEnd; }) -
            colBands.begin());
        if (k < colBands.size()) {
            Band& band = colBands[k];
            // The reach of the spilled text inside this band is spilled.right less the widths of
            // the columns before the band, plus the titles when the band repeats them.
            const std::int64_t end = spilled.right -
                                     sum(L.colWidths_, L.colBase_, {area.c1, band.first - 1}) +
                                     (cols.HasTitles(band, s, roomW) ? cols.titleSize : 0);
            if (end * s <= roomW * 100) {
                band.last = area.c2;
                colBands.resize(k + 1);
            }
        }
    }
    // Columns are added one at a time while the width so far is under the room. The column that
    // crosses the edge is still added, and the area is widened to match.
    if (!colBands.empty() && headingEnd > colBands.back().last) {
        // The heading's texts spill on over the last page across while it has room.
        Band& last = colBands.back();
        std::int64_t width = sum(L.colWidths_, L.colBase_, last) +
                             (cols.HasTitles(last, s, roomW) ? cols.titleSize : 0);
        while (last.last < headingEnd && width * s < roomW * 100) width += L.ColWidth(++last.last);
        L.area.c2 = last.last;
    }

    // Pages are numbered in the order they are placed. Content size is scaled, and the centring
    // offset is clamped to 0 when the content is wider or taller than the room.
    auto place = [&](const Band& rb, const Band& cb) {
        PrintPage p;
        p.number = static_cast<int>(L.pages.size()) + 1;
        p.rows = rb;
        p.cols = cb;
        p.titleRows = rows.HasTitles(rb, s, roomH);
        p.titleCols = cols.HasTitles(cb, s, roomW);
        const double w = static_cast<double>(sum(L.colWidths_, L.colBase_, cb) +
                                             (p.titleCols ? cols.titleSize : 0)) *
                         s / 100.0;
        const double h = static_cast<double>(sum(L.rowHeights_, L.rowBase_, rb) +
                                             (p.titleRows ? rows.titleSize : 0)) *
                         s / 100.0;
        p.x = L.marginLeft +
              (ps.centerHorizontally ? std::max(0.0, (static_cast<double>(roomW) - w) / 2) : 0.0);
        p.y = L.marginTop +
              (ps.centerVertically ? std::max(0.0, (static_cast<double>(roomH) - h) / 2) : 0.0);
        L.pages.push_back(p);
    };
    // Across then down, or down then across: with 2 row bands and 3 column bands, page 2 is row
    // band 1 with column band 2 in the first order, and row band 2 with column band 1 in the
    // other.
    if (ps.leftToRight) {
        for (const Band& rb : rowBands)
            for (const Band& cb : colBands) place(rb, cb);
    } else {
        for (const Band& cb : colBands)
            for (const Band& rb : rowBands) place(rb, cb);
    }
    return L;
}

// Text begins in the centre section, and &L, &C and &R switch sections, adding to what a section
// already holds. A lone trailing '&' stays as it is, and an unknown code keeps both characters.
// "&LPage &P of &N" for page 2 of 5 gives a left part of "Page 2 of 5".
HeaderFooter ExpandHeaderFooter(std::string_view code, const PageFields& f) {
    HeaderFooter out;
    std::string* part = &out.center;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch != '&' || i + 1 == code.size()) {
            *part += ch;
            continue;
        }
        const char next = code[i + 1];
        // Skips the code character so it is not copied as text.
        ++i;
        switch (next) {
        case 'L': part = &out.left; break;
        case 'C': part = &out.center; break;
        case 'R': part = &out.right; break;
        case 'A': *part += f.sheet; break;
        case 'P': *part += std::to_string(f.page); break;
        case 'N': *part += std::to_string(f.pages); break;
        case 'F': *part += f.title; break;
        case 'D': *part += f.date; break;
        case 'T': *part += f.time; break;
        case '&': *part += '&'; break;
        default:
            *part += '&';
            *part += next;
            break;
        }
    }
    return out;
}

}  // namespace fundara
