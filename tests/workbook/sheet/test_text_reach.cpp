// How far right the texts of a sheet reach, against positions worked out by hand: columns of
// 945 twips (the default), texts 100 twips a character, 30 twips of padding each side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/PrintedSheet.h"
#include "workbook/sheet/Paginator.h"
#include "workbook/sheet/TextReach.h"

using namespace fundara;

namespace {

double HundredEach(const Font&, const std::string& text) { return 100.0 * text.size(); }

const std::string kTwenty(20, 'x');  // 2000 twips: needs 2060, 1115 more than its cell

void Align(Book& b, int row, int col, int horizontal, bool wrap = false) {
    b.SetSelectionRange(row, col, row, col);
    b.SetSelectionAlignment(horizontal, wrap, VAlignBottom, 0);
}

TEST(TextReach, TextsSpillAsTheyAreShown) {
    struct Case {
        const char* what;
        std::function<void(Book&)> fill;
        int lastCol;
        std::int64_t right;
    };
    const Case cases[] = {
        {"empty sheet", [](Book&) {}, 0, 0},
        {"a text that fits", [](Book& b) { b.SetCellText(1, 1, "short"); }, 1, 560},
        {"spills over B and C", [](Book& b) { b.SetCellText(1, 1, kTwenty); }, 3, 2060},
        {"stopped by a filled neighbour",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             b.SetCellText(1, 2, "x");  // its own text ends at 945 + 160
         },
         2, 1105},
        {"aligned right, spills left",
         [](Book& b) {
             b.SetCellText(1, 3, kTwenty);
             Align(b, 1, 3, HAlignRight);
         },
         3, 2835},
        {"centred, half each way",  // 1890 + 472.5 + 1000 + 30
         [](Book& b) {
             b.SetCellText(1, 3, kTwenty);
             Align(b, 1, 3, HAlignCenter);
         },
         4, 3393},
        {"a number is not spilled", [](Book& b) { b.SetCellNumber(1, 1, 123456789012.0); }, 1, 945},
        {"wrapped, kept in its cell",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             Align(b, 1, 1, HAlignLeft, true);
         },
         1, 945},
        {"over a hidden column",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             b.SetColumnHidden(2, 2, true);
         },
         4, 2060},
        // A cell the reach of the rows above covers still counts where its text spills on.
        {"spills on past a covered cell",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             b.SetCellText(2, 2, kTwenty);  // over C and D: 945 + 2060
         },
         4, 3005},
        {"past the sheet's last column",
         [](Book& b) {
             b.SetColLimit(2);
             b.SetCellText(1, 2, kTwenty);
         },
         4, 3005},
    };
    for (const Case& c : cases) {
        Book b;
        c.fill(b);
        const TextReach reach = SheetTextReach(b, HundredEach);
        EXPECT_EQ(reach.lastCol, c.lastCol) << c.what;
        EXPECT_EQ(reach.right, c.right) << c.what;
    }
}

// What each column needs for its entries to show whole: the text and 30 twips each side, or
// for a text, what its blank neighbours cannot take.
TEST(TextReach, ValueWidthsGiveWhatAnEntryLacks) {
    struct Case {
        const char* what;
        std::function<void(Book&)> fill;
        int col;
        std::int64_t need;
    };
    const Case cases[] = {
        {"a number that fits", [](Book& b) { b.SetCellNumber(1, 1, 12345); }, 1, 0},
        {"a number too wide", [](Book& b) { b.SetCellNumber(1, 1, 123456789012.0); }, 1, 1260},
        {"the widest of a column in a fixed format",  // -123456.50: 10 characters
         [](Book& b) {
             for (double v : {5.0, -123456.5, 99999.999, -7.0}) {
                 const int row = b.LastUsedRow() + 1;
                 b.SetCellNumber(row, 1, v);
                 b.SetSelectionRange(row, 1, row, 1);
                 b.SetSelectionNumberFormat("0.00");
             }
         },
         1, 1060},
        {"rounded up to a digit more",  // 9999999.996 shows 10000000.00
         [](Book& b) {
             b.SetCellNumber(1, 1, 9999999.996);
             b.SetCellNumber(2, 1, -5);
             b.SetSelectionRange(1, 1, 2, 1);
             b.SetSelectionNumberFormat("0.00");
         },
         1, 1160},
        {"general numbers, whole or not",  // 0.333333333333333 outruns -123456
         [](Book& b) {
             b.SetCellNumber(1, 1, -123456);
             b.SetCellNumber(2, 1, 1.0 / 3);
         },
         1, 1760},
        {"a text its blank neighbours take", [](Book& b) { b.SetCellText(1, 1, kTwenty); }, 1, 0},
        {"a text its neighbour stops",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             b.SetCellNumber(1, 2, 1);
         },
         1, 2060},
        {"a text stopped past one neighbour",  // 1115 more than A, of which B gives 945
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             b.SetCellText(1, 3, "x");
         },
         1, 1115},
        {"aligned right against the sheet's left edge",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             Align(b, 1, 1, HAlignRight);
         },
         1, 2060},
        {"centred, stopped on the right",  // 557.5 lacking there, its cell widened both ways
         [](Book& b) {
             b.SetCellText(1, 2, kTwenty);
             Align(b, 1, 2, HAlignCenter);
             b.SetCellText(1, 3, "x");
         },
         2, 2060},
        {"wrapped",
         [](Book& b) {
             b.SetCellText(1, 1, kTwenty);
             b.SetCellNumber(1, 2, 1);
             Align(b, 1, 1, HAlignLeft, true);
         },
         1, 0},
        {"in a hidden column",
         [](Book& b) {
             b.SetCellNumber(1, 1, 123456789012.0);
             b.SetColumnHidden(1, 1, true);
         },
         1, 0},
        {"a zero the sheet does not show",
         [](Book& b) {
             b.SetCellNumber(1, 1, 0);
             b.SetSelectionRange(1, 1, 1, 1);
             b.SetSelectionNumberFormat("0.000000000000");
             ViewSettings v = b.View();
             v.zeroValues = false;
             b.SetView(v);
         },
         1, 0},
        {"spilling past the sheet's last column",
         [](Book& b) {
             b.SetColLimit(1);
             b.SetCellText(1, 1, kTwenty);
         },
         1, 0},
    };
    for (const Case& c : cases) {
        Book b;
        c.fill(b);
        const std::vector<std::int64_t> need = ValueWidths(b, HundredEach);
        ASSERT_GT(need.size(), static_cast<std::size_t>(c.col)) << c.what;
        EXPECT_EQ(need[static_cast<std::size_t>(c.col)], c.need) << c.what;
    }

    // A number is measured as its widest digit would write it: 8 of 150 twips makes 1111111
    // (760 twips) need 7 x 150 + 60.
    Book b;
    b.SetCellNumber(1, 1, 1111111);
    const std::vector<std::int64_t> need = ValueWidths(b, [](const Font&, const std::string& t) {
        double w = 0;
        for (char ch : t) w += ch == '8' ? 150 : 100;
        return w;
    });
    EXPECT_EQ(need[1], 1110);
}

TEST(TextReach, ThePrintedAreaTakesTheColumnsATextSpillsInto) {
    // Twelve columns fill the page's 11520 twips; a text in L4 spills over M and N.
    Book b;
    test::Fill(b, 3, 12);
    b.SetCellText(4, 12, kTwenty);
    const SheetLayout fitted = Paginate(b, 12240, 15840);
    ASSERT_EQ(fitted.pages.size(), 1u);
    EXPECT_EQ(fitted.area.c2, 12);
    const SheetLayout spilled = Paginate(b, 12240, 15840, HundredEach);
    ASSERT_EQ(spilled.pages.size(), 2u);
    EXPECT_EQ(spilled.pages[0].cols, (Band{1, 12}));
    EXPECT_EQ(spilled.pages[1].cols, (Band{13, 14}));
}

// Twelve used columns end at 11340 of the page's 11520 twips; M (11340 .. 12285) does not fit
// whole. A text spilling into M that ends on the page takes no page across; one that ends past
// it goes on there, unless it is the heading's, which is cut at the page's edge.
TEST(TextReach, SpilledTextsMakeAPageAcrossOnlyWhenTheyEndPastThePage) {
    struct Case {
        const char* what;
        int row;           // the text's row, in L (rows 1 to 3 hold numbers in A to L)
        std::size_t size;  // characters of 100 twips
        int headingRows;
        std::vector<Band> cols;  // the pages' columns
    };
    const Case cases[] = {
        // 10395 + 30 + 1000 + 30 = 11455: on the page.
        {"ends on the page", 4, 10, 0, {{1, 13}}},
        // 10395 + 30 + 1100 + 30 = 11555: past it, its end on the page across.
        {"ends past the page", 4, 11, 0, {{1, 12}, {13, 13}}},
        // The heading goes on over M, which starts on the page, and stops there.
        {"a heading past the page", 1, 40, 1, {{1, 13}}},
        {"the same text below the heading", 2, 40, 1, {{1, 12}, {13, 16}}},
        // Row 1 is no heading without the heading rows.
        {"no heading rows", 1, 40, 0, {{1, 12}, {13, 16}}},
    };
    for (const Case& c : cases) {
        Book b;
        test::Fill(b, 3, 12);
        b.SetCellText(c.row, 12, std::string(c.size, 'x'));
        const SheetLayout L = Paginate(b, 12240, 15840, HundredEach, c.headingRows);
        ASSERT_EQ(L.pages.size(), c.cols.size()) << c.what;
        for (std::size_t i = 0; i < c.cols.size(); ++i)
            EXPECT_EQ(L.pages[i].cols, c.cols[i]) << c.what << ", page " << i + 1;
        EXPECT_EQ(L.area.c2, c.cols.back().last) << c.what;
    }
}

}  // namespace
