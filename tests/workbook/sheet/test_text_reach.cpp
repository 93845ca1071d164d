// How far right the texts of a sheet reach, against positions worked out by hand: columns of
// 945 twips (the default), texts 100 twips a character, 30 twips of padding each side.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
