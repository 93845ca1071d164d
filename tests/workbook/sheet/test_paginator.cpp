// Pages of a printed sheet against sizes worked out by hand: Letter portrait 12240 x 15840
// twips, margins 0.75 top, 0.5 bottom, 0.5 left, 0 right leave 11520 x 14040; default rows
// of 255 and columns of 945 twips give 55 rows and 12 columns a page at 100 %.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PrintedSheet.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Paginator.h"

using namespace fundara;
using fundara::test::Edit;
using fundara::test::Fill;

namespace {

// Letter paper in twips, 1440 to the inch (8.5 x 11 inches); landscape swaps them in the layout,
// as the checks on paperWidth and paperHeight show.
constexpr int kLetterW = 12240, kLetterH = 15840;

// One expected page: its first and last row (r1, r2) and first and last column (c1, c2), all
// inclusive.
struct Expect {
    int r1, r2, c1, c2;
};

// The count is checked with ASSERT so the loop never indexes past L.pages; each page must be
// numbered by its 1-based position, and a failure prints the band actually found.
void ExpectPages(const SheetLayout& L, const std::vector<Expect>& want) {
    ASSERT_EQ(L.pages.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const PrintPage& p = L.pages[i];
        EXPECT_EQ(p.number, static_cast<int>(i) + 1);
        EXPECT_EQ((Band{want[i].r1, want[i].r2}), p.rows)
            << "page " << i + 1 << " rows " << p.rows.first << "-" << p.rows.last;
        EXPECT_EQ((Band{want[i].c1, want[i].c2}), p.cols)
            << "page " << i + 1 << " cols " << p.cols.first << "-" << p.cols.last;
    }
}

// 200 rows at 55 a page give 55, 55, 55 and 35; the first page starts at the left margin (0.5 x
// 1440 = 720) and the top margin (0.75 x 1440 = 1080).
TEST(Paginator, RowsAndColumnsFallOnPagesDownThenAcross) {
    Book b;
    Fill(b, 200, 3);
    SheetLayout L = Paginate(b, kLetterW, kLetterH);
    EXPECT_EQ(L.paperWidth, kLetterW);
    EXPECT_EQ(L.scalePercent, 100);
    ExpectPages(L, {{1, 55, 1, 3}, {56, 110, 1, 3}, {111, 165, 1, 3}, {166, 200, 1, 3}});
    EXPECT_DOUBLE_EQ(L.pages[0].x, 720);
    EXPECT_DOUBLE_EQ(L.pages[0].y, 1080);

    // At 50 % a row takes 127.5 twips, and 14040 / 127.5 = 110.1 gives 110 rows, so 200 rows need
    // two pages: 110 and 90.
    Edit(b, [](PrintSettings& p) { p.scalePercent = 50; });
    ExpectPages(Paginate(b, kLetterW, kLetterH), {{1, 110, 1, 3}, {111, 200, 1, 3}});

    // Landscape: 15840 x 12240, 10440 high: 40 rows a page.
    Edit(b, [](PrintSettings& p) {
        p.scalePercent = 100;
        p.landscape = true;
    });
    L = Paginate(b, kLetterW, kLetterH);
    EXPECT_EQ(L.paperWidth, kLetterH);
    EXPECT_EQ(L.paperHeight, kLetterW);
    ExpectPages(
        L, {{1, 40, 1, 3}, {41, 80, 1, 3}, {81, 120, 1, 3}, {121, 160, 1, 3}, {161, 200, 1, 3}});

    // 12 x 945 = 11340 fits in 11520 but 13 x 945 = 12285 does not, so 20 columns make two bands;
    // by default every row band of columns 1-12 comes before columns 13-20.
    Book wide;
    Fill(wide, 200, 20);
    ExpectPages(Paginate(wide, kLetterW, kLetterH), {{1, 55, 1, 12},
                                                     {56, 110, 1, 12},
                                                     {111, 165, 1, 12},
                                                     {166, 200, 1, 12},
                                                     {1, 55, 13, 20},
                                                     {56, 110, 13, 20},
                                                     {111, 165, 13, 20},
                                                     {166, 200, 13, 20}});
    // Across first: page 2 holds the same rows in columns 13-20, and page 3 goes down to rows
    // 56-110.
    Edit(wide, [](PrintSettings& p) { p.leftToRight = true; });
    L = Paginate(wide, kLetterW, kLetterH);
    ASSERT_EQ(L.pages.size(), 8u);
    EXPECT_EQ((Band{1, 55}), L.pages[1].rows);
    EXPECT_EQ((Band{13, 20}), L.pages[1].cols);
    EXPECT_EQ((Band{56, 110}), L.pages[2].rows);
}

// wide and high are pages across and down, 0 leaving that direction free; SetPrintScale takes high
// before wide.
TEST(Paginator, FittingTakesTheLargestWholePercentThatFits) {
    struct Case {
        int wide, high;
        int scale;
        std::size_t pages;
    } cases[] = {
        // 20 columns of 945 = 18900 in 11520: 60 %; rows of 153 twips, 91 to a page.
        {1, 0, 60, 3},  {2, 0, 100, 8},
        {0, 1, 27, 1},  // 200 x 255 x s <= 14040 x 100: s = 27, every column on the page
        {1, 1, 27, 1},  {1, 2, 55, 2},  // 100 rows a page: 25500 s <= 1404000
        {0, 0, 100, 8},
    };
    for (const Case& c : cases) {
        Book b;
        Fill(b, 200, 20);
        Edit(b, [](PrintSettings& p) { p.fitToPages = true; });
        b.SetPrintScale(100, true, c.high, c.wide);
        const SheetLayout L = Paginate(b, kLetterW, kLetterH);
        EXPECT_EQ(L.scalePercent, c.scale) << c.wide << " x " << c.high;
        EXPECT_EQ(L.pages.size(), c.pages) << c.wide << " x " << c.high;
    }
    // The same as the case {1, 0}: at 60 % rows of 153 twips give 91 a page, so 200 rows fall as
    // 91, 91 and 18.
    Book b;
    Fill(b, 200, 20);
    b.SetPrintScale(100, true, 0, 1);
    ExpectPages(Paginate(b, kLetterW, kLetterH),
                {{1, 91, 1, 20}, {92, 182, 1, 20}, {183, 200, 1, 20}});

    // Nothing fits even at 10 %: 10 %.
    Book tall;
    // The row limit is raised so row 6000 can be filled: 6000 rows of 25.5 twips at 10 % still
    // take 153000, far over 14040, and the scale stops at 10.
    tall.SetRowLimit(Book::kMaxRows);
    Fill(tall, 3, 1);
    tall.SetCellNumber(6000, 1, 1);
    tall.SetPrintScale(100, true, 1, 1);
    EXPECT_EQ(Paginate(tall, kLetterW, kLetterH).scalePercent, 10);
}

// A break at row 33 ends page 1 at row 32; pages of 55 resume from there: 33-87, 88-142, 143-197,
// then 198-200.
TEST(Paginator, ManualBreaksAndTitles) {
    Book b;
    Fill(b, 200, 3);
    b.SetRowPageBreak(33, true);
    ExpectPages(
        Paginate(b, kLetterW, kLetterH),
        {{1, 32, 1, 3}, {33, 87, 1, 3}, {88, 142, 1, 3}, {143, 197, 1, 3}, {198, 200, 1, 3}});
    // Fitted to a number of pages high, the breaks go.
    b.SetPrintScale(100, true, 4, 1);
    // Four pages high already fit at 100 %, so the pages are the plain 55-row ones without the
    // break.
    ExpectPages(Paginate(b, kLetterW, kLetterH),
                {{1, 55, 1, 3}, {56, 110, 1, 3}, {111, 165, 1, 3}, {166, 200, 1, 3}});
    // Fitted only across, they stay.
    b.SetPrintScale(100, true, 0, 1);
    EXPECT_EQ(Paginate(b, kLetterW, kLetterH).pages[0].rows.last, 32);
    b.SetRowPageBreak(33, false);
    // Fitting is turned off again, so the titles below are paginated at 100 %.
    b.SetPrintScale(100, false, 1, 1);

    // Title rows 1-10 (a range over every column) repeat on the pages after the first: 45
    // body rows fit under them.
    Edit(b, [](PrintSettings& p) { p.printTitles = "A1:IV10"; });
    // Ten title rows take 2550 twips, leaving 11490, which fits 45 body rows of 255; page 1 holds
    // rows 1-55 itself, the later pages 45 rows each.
    SheetLayout L = Paginate(b, kLetterW, kLetterH);
    EXPECT_EQ((Band{1, 10}), L.titleRows);
    ExpectPages(
        L, {{1, 55, 1, 3}, {56, 100, 1, 3}, {101, 145, 1, 3}, {146, 190, 1, 3}, {191, 200, 1, 3}});
    EXPECT_FALSE(L.pages[0].titleRows);
    EXPECT_TRUE(L.pages[1].titleRows);
    // The whole-row form and a sheet-qualified one give the same five pages.
    Edit(b, [](PrintSettings& p) { p.printTitles = "$1:$10"; });
    EXPECT_EQ(Paginate(b, kLetterW, kLetterH).pages.size(), 5u);
    Edit(b, [](PrintSettings& p) { p.printTitles = "Sheet1!$1:$10"; });
    EXPECT_EQ(Paginate(b, kLetterW, kLetterH).pages.size(), 5u);

    // Titles that leave no room are dropped.
    Edit(b, [](PrintSettings& p) { p.printTitles = "$1:$56"; });
    // 56 rows take 14280 twips, more than the 14040 a page has, so the titles go and the plain
    // four pages come back.
    L = Paginate(b, kLetterW, kLetterH);
    EXPECT_TRUE(L.titleRows.Empty());
    EXPECT_EQ(L.pages.size(), 4u);

    // Title columns: A repeats left of the pages of M on.
    Book wide;
    Fill(wide, 10, 20);
    Edit(wide, [](PrintSettings& p) { p.printTitles = "$A:$A"; });
    L = Paginate(wide, kLetterW, kLetterH);
    // Page 2 holds columns 13-20 with A beside them: 9 x 945 = 8505 fits in 11520.
    ExpectPages(L, {{1, 10, 1, 12}, {1, 10, 13, 20}});
    EXPECT_TRUE(L.pages[1].titleCols);
}

// A range over every column (A to IV) counts as title rows and one over every row (1 to 65536) as
// title columns; a bounded block, text that is not a reference, or an empty string give neither,
// and a sheet prefix is skipped.
TEST(Paginator, ParsesPrintTitles) {
    struct Case {
        const char* ref;
        Band rows, cols;
    } cases[] = {
        {"$1:$10", {1, 10}, {}},
        {"A1:IV10", {1, 10}, {}},
        {"$A$1:$IV$3", {1, 3}, {}},
        {"$A:$B", {}, {1, 2}},
        {"A1:B65536", {}, {1, 2}},
        {"$1:$2,$A:$A", {1, 2}, {1, 1}},
        {"", {}, {}},
        {"B2:C3", {}, {}},
        {"junk", {}, {}},
        {"'My Sheet'!$3:$4", {3, 4}, {}},
    };
    for (const Case& c : cases) {
        Band rows, cols;
        ParsePrintTitles(c.ref, rows, cols);
        // Two empty bands count as equal whatever their first and last hold.
        auto same = [](const Band& a, const Band& b) { return a.Empty() ? b.Empty() : a == b; };
        EXPECT_TRUE(same(c.rows, rows)) << c.ref << " rows " << rows.first << "-" << rows.last;
        EXPECT_TRUE(same(c.cols, cols)) << c.ref << " cols " << cols.first << "-" << cols.last;
    }
}

TEST(Paginator, AreaHiddenColumnsOversizedItemsAndCentring) {
    Book b;
    Fill(b, 10, 20);
    // Columns 2-9 hidden leave 12 showing, 11340 twips, so all 20 fit in one band.
    b.SetColumnHidden(2, 9, true);  // 12 columns show: one band
    ExpectPages(Paginate(b, kLetterW, kLetterH), {{1, 10, 1, 20}});
    b.SetColumnHidden(2, 9, false);

    // The print area limits rows and columns, and rows 11-20 lie past the filled ones yet still
    // print.
    Edit(b, [](PrintSettings& p) { p.printArea = "$B$5:$C$20"; });
    ExpectPages(Paginate(b, kLetterW, kLetterH), {{5, 20, 2, 3}});

    Book big;
    Fill(big, 3, 3);
    // Column 2 alone is wider than 11520, so each of the three columns takes its own band.
    big.SetColumnWidthTwips(2, 20000);  // wider than a page: alone, clipped
    ExpectPages(Paginate(big, kLetterW, kLetterH), {{1, 3, 1, 1}, {1, 3, 2, 2}, {1, 3, 3, 3}});

    // Three columns (2835 twips) centred in 11520 from 720: 720 + 4342.5.
    Book c;
    Fill(c, 200, 3);
    Edit(c, [](PrintSettings& p) {
        p.centerHorizontally = true;
        p.centerVertically = true;
    });
    const SheetLayout L = Paginate(c, kLetterW, kLetterH);
    // (11520 - 2835) / 2 = 4342.5, plus the left margin 720.
    EXPECT_DOUBLE_EQ(L.pages[0].x, 5062.5);
    // Vertical centring uses the height left on each page: page 4 holds only 35 rows, so it starts
    // lower than page 1.
    EXPECT_DOUBLE_EQ(L.pages[0].y, 1080 + (14040 - 55 * 255) / 2.0);
    EXPECT_DOUBLE_EQ(L.pages[3].y, 1080 + (14040 - 35 * 255) / 2.0);

    // A book with nothing in it yields no pages.
    Book empty;
    EXPECT_TRUE(Paginate(empty, kLetterW, kLetterH).pages.empty());
}

// Margins are in inches: 8.5 wide or 11 high, or more, leaves no width or height, and Paginate
// must throw; ADD_FAILURE records a return without one.
TEST(Paginator, MarginsThatLeaveNoRoomFail) {
    struct Case {
        double top, bottom, left, right;
    } cases[] = {{0, 0, 8.5, 0}, {0, 0, 4.25, 4.25}, {48, 0, 0, 0}, {5.5, 5.5, 0, 0}};
    for (const Case& c : cases) {
        Book b;
        Fill(b, 5, 5);
        PrintSettings p;
        p.topMargin = c.top;
        p.bottomMargin = c.bottom;
        p.leftMargin = c.left;
        p.rightMargin = c.right;
        b.SetPrintSetup(p);
        try {
            Paginate(b, kLetterW, kLetterH);
            ADD_FAILURE() << c.top << " " << c.left;
        } catch (const FundaraError& e) {
            EXPECT_STREQ(e.what(), "The margins leave no room on the page.");
        }
    }
}

// &A is the sheet, &P the page, &N the pages, &F the title, &D and &T the date and time, && one
// ampersand; &L, &C and &R switch section, text before any goes to the centre, and &B or a
// trailing & stays as written.
TEST(Paginator, HeaderAndFooterCodes) {
    PageFields f;
    f.sheet = "Loads";
    f.page = 2;
    f.pages = 4;
    f.title = "PROJECT1.FDN";
    f.date = "12/14/2026";
    f.time = "11:30";
    struct Case {
        const char* code;
        const char *left, *center, *right;
    } cases[] = {
        {"&A, Page &P", "", "Loads, Page 2", ""},
        {"Page &P of &N", "", "Page 3 of 4", ""},  // with page 3 below
        {"R&&D", "", "R&D", ""},
        {"&LLeft&CMid&RRight", "Left", "Mid", "Right"},
        {"&F &D &T", "", "PROJECT1.FDN 12/14/2026 11:30", ""},
        {"&B bold &", "", "&B bold &", ""},
        {"&A", "", "Loads", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        PageFields g = f;
        // Only this case prints page 3, showing &P and &N read separate fields.
        if (std::string(c.code) == "Page &P of &N") g.page = 3;
        const HeaderFooter h = ExpandHeaderFooter(c.code, g);
        EXPECT_EQ(h.left, c.left) << c.code;
        EXPECT_EQ(h.center, c.center) << c.code;
        EXPECT_EQ(h.right, c.right) << c.code;
    }
}

}  // namespace
