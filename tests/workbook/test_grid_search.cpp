// Find and replace over a grid: the range from the selection, the walk, the match rules, the
// in-text replacement and the not-found message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "workbook/GridSearch.h"
#include "workbook/SeriesForm.h"

using namespace fundara;
using fundara::test::ScopedPlatform;

namespace {

// A1 "LL1", B1 "x", C1 "LL14" / A2 "y", B2 "ll1", C2 "z" / A3 "DL1", B3 "LL1", C3 "aa";
// A1 the single selected cell.
void SearchFixture(Book& b) {
    const char* cells[3][3] = {{"LL1", "x", "LL14"}, {"y", "ll1", "z"}, {"DL1", "LL1", "aa"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) b.SetCellText(r, c, cells[r - 1][c - 1]);
    b.SetActiveCell(1, 1);
}

class GridSearchTest : public ::testing::Test {
protected:
    // The constructor makes A1 the single selected cell, so SelOk searches the whole used area.
    GridSearchTest() {
        SearchFixture(grid);
        EXPECT_TRUE(search.SelOk(grid));
    }
    // The active cells after `times` passes.
    std::vector<std::string> Walk(const SearchOptions& o, int times, bool doReplace = false) {
        std::vector<std::string> seen;
        for (int i = 0; i < times; ++i) {
            search.FindReplace(o, doReplace);
            seen.push_back(grid.Selection());
        }
        return seen;
    }

    ScopedPlatform p;
    Book grid;
    GridSearch search;
};

TEST_F(GridSearchTest, FindNextWalksTheMatchesAndWraps) {
    struct Case {
        const char* what;
        SearchOptions options;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"by rows", {"ll1", "", SearchOrder::ByRows, false, false}, {"C1", "B2", "B3", "A1", "C1"}},
        {"by columns", {"ll1", "", SearchOrder::ByColumns, false, false}, {"B2", "B3", "C1", "A1"}},
        {"match case", {"ll1", "", SearchOrder::ByRows, true, false}, {"B2", "B2", "B2"}},
        {"entire cells", {"ll1", "", SearchOrder::ByRows, false, true}, {"B2", "B3", "A1", "B2"}},
        {"entire cells, case", {"LL1", "", SearchOrder::ByRows, true, true}, {"B3", "A1", "B3"}},
    };
    for (const Case& c : cases) {
        // The walk moves the position, so each case starts again from A1 and a fresh SelOk.
        grid.SetActiveCell(1, 1);
        ASSERT_TRUE(search.SelOk(grid));
        EXPECT_EQ(Walk(c.options, static_cast<int>(c.expected.size())), c.expected) << c.what;
    }
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST_F(GridSearchTest, ReplaceChangesTheNextMatchOnly) {
    const SearchOptions o{"LL1", "X", SearchOrder::ByRows, false, false};
    EXPECT_TRUE(search.FindReplace(o, true));
    // Only the matched part is replaced: "LL14" becomes "X4". Each call handles one match and
    // selects it.
    EXPECT_EQ(grid.CellText(1, 3), "X4");
    EXPECT_EQ(grid.Selection(), "C1");
    EXPECT_EQ(grid.CellText(2, 2), "ll1");
    EXPECT_TRUE(search.FindReplace(o, true));
    EXPECT_EQ(grid.CellText(2, 2), "X");
    EXPECT_EQ(grid.Selection(), "B2");
    EXPECT_EQ(grid.CellText(3, 2), "LL1");
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST_F(GridSearchTest, ReplaceAllChangesEachMatchingCellOnceWithoutABox) {
    EXPECT_TRUE(search.FindReplace({"a", "ab", SearchOrder::ByRows, false, false}, true, true));
    // Each cell is changed once: "aa" becomes "abab" and is not scanned again for the "a" inside
    // the replacement. C3 is the only cell containing "a", so it ends selected.
    EXPECT_EQ(grid.CellText(3, 3), "abab");
    EXPECT_EQ(grid.Selection(), "C3");
    EXPECT_TRUE(p.prompter.shown.empty());
    EXPECT_TRUE(search.FindReplace({"l", "", SearchOrder::ByColumns, false, false}, true, true));
    // Removing "l" ignores case and takes every occurrence in a cell, so "DL1" becomes "D1" and
    // "LL14" becomes "14".
    EXPECT_EQ(grid.CellText(1, 1), "1");
    EXPECT_EQ(grid.CellText(2, 2), "1");
    EXPECT_EQ(grid.CellText(3, 1), "D1");
    EXPECT_EQ(grid.CellText(1, 3), "14");
    EXPECT_EQ(grid.Selection(), "A1");                  // the position, examined last, matched last
    EXPECT_EQ(grid.GetCellType(1, 3), CellType::Text);  // written as text
}

TEST_F(GridSearchTest, NoMatchShowsTheMessageAndEndsWhereItStarted) {
    for (bool doReplace : {false, true}) {
        p.prompter.shown.clear();
        // Whether finding or replacing all, a miss shows one box and leaves the position at the
        // range's top-left, 1,1.
        EXPECT_FALSE(search.FindReplace({"q", "r", SearchOrder::ByRows, false, false}, doReplace,
                                        doReplace));
        ASSERT_EQ(p.prompter.shown.size(), 1u);
        EXPECT_EQ(p.prompter.shown[0].text, "Matching pattern NOT found.");
        EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
        EXPECT_EQ(search.Row(), 1);
        EXPECT_EQ(search.Col(), 1);
    }
    // An empty search text does nothing and says nothing.
    p.prompter.shown.clear();
    EXPECT_FALSE(search.FindReplace({"", "", SearchOrder::ByRows, false, false}, false));
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST(GridSearchRange, TheSelectionGivesTheRange) {
    struct Case {
        const char* what;
        CellRange selection;  // -1 for the sheet's limits
        bool ok;
        CellRange range;
    };
    // The used area is A1 to C4. A single cell or the whole sheet searches the used area. A block
    // is kept as selected, even past the used cells. Whole rows or whole columns are cut to the
    // used area. A block starting outside the used area is refused.
    const Case cases[] = {
        {"single cell", {2, 2, 2, 2}, true, {1, 1, 4, 3}},
        {"block", {2, 2, 3, 3}, true, {2, 2, 3, 3}},
        {"block past the used cells", {2, 3, 9, 9}, true, {2, 3, 9, 9}},
        {"whole sheet", {1, 1, -1, -1}, true, {1, 1, 4, 3}},
        {"whole rows", {2, 1, 3, -1}, true, {2, 1, 3, 3}},
        {"whole columns", {1, 2, -1, 3}, true, {1, 2, 4, 3}},
        {"starts below the used rows", {5, 1, 6, 2}, false, {}},
        {"starts right of the used columns", {1, 4, 2, 5}, false, {}},
        {"single cell beyond", {9, 9, 9, 9}, true, {1, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        Book b;
        b.SetCellText(4, 3, "x");
        b.SetCellText(1, 1, "y");
        const int r2 = c.selection.r2 == -1 ? b.RowLimit() : c.selection.r2;
        const int c2 = c.selection.c2 == -1 ? b.ColLimit() : c.selection.c2;
        b.SetSelectionRange(c.selection.r1, c.selection.c1, r2, c2);
        GridSearch s;
        EXPECT_EQ(s.SelOk(b), c.ok) << c.what;
        if (!c.ok) continue;
        EXPECT_EQ(s.Range(), c.range) << c.what;
        EXPECT_EQ(s.Row(), c.range.r1);
        EXPECT_EQ(s.Col(), c.range.c1);
        // CellCount is rows times columns, computed in 64 bits.
        EXPECT_EQ(s.CellCount(), std::int64_t{c.range.Rows()} * c.range.Cols()) << c.what;
    }
    Book empty;
    GridSearch s;
    // An empty book has no used area, so nothing can be searched.
    EXPECT_FALSE(s.SelOk(empty));
}

TEST(GridSearchRange, ABlockIsWalkedWithinItself) {
    ScopedPlatform p;
    Book b;
    SearchFixture(b);
    b.SetSelection("B2:C3");
    GridSearch s;
    ASSERT_TRUE(s.SelOk(b));
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // From B2, by rows within B2:C3: C2 misses, B3 matches, C3 misses, then B2 matches, then
        // it wraps to B3.
        s.FindReplace({"1", "", SearchOrder::ByRows, false, false}, false);
        seen.push_back(b.Selection());
    }
    // B2 is the position: examined last.
    EXPECT_EQ(seen, (std::vector<std::string>{"B3", "B2", "B3"}));
}

TEST(CellMatch, Rules) {
    struct Case {
        const char* text;
        const char* what;
        bool matchCase, entireCell, expected;
    };
    const Case cases[] = {
        {"LL1", "ll1", false, false, true},  {"LL1", "ll1", true, false, false},
        {"LL14", "ll1", false, true, false}, {"LL1", "ll1", false, true, true},
        {"LL1", "LL1", true, true, true},    {"", "a", false, false, false},
        {"xAy", "a", false, false, true},    {"\xc3\x89", "\xc3\xa9", false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellMatches(c.text, c.what, c.matchCase, c.entireCell), c.expected)
            << c.text << " / " << c.what << " " << c.matchCase << c.entireCell;
}

TEST(SeriesFormCheck, StepAndStopMustBeNumbers) {
    struct Case {
        const char* step;
        const char* stop;
        const char* field;  // "" accepted
    };
    const Case cases[] = {
        {"1", "", ""},           {"2", "   ", ""},     {" 2 ", "6", ""}, {"-0.5", "1E3", ""},
        {"x", "", "Step"},       {"1,5", "", "Step"},  {"", "", "Step"}, {"2", "abc", "StopVal"},
        {"2", "1,5", "StopVal"}, {"x", "abc", "Step"},
    };
    for (const Case& c : cases) {
        SeriesForm::State s = SeriesForm::Design();
        s.step = c.step;
        s.stop = c.stop;
        const FormCheck fault = SeriesForm::Validate(s);
        if (*c.field == '\0') {
            EXPECT_FALSE(fault) << c.step << " / " << c.stop;
            continue;
        }
        ASSERT_TRUE(fault) << c.step << " / " << c.stop;
        // The fault names the field to focus and carries the fixed message, with its trailing
        // spaces, and an exclamation icon.
        EXPECT_EQ(*fault, (FormFault{c.field, "Number is NOT valid.      ", 0, "Fundara",
                                     MsgIcon::Exclamation}));
    }
    const SeriesForm::State design = SeriesForm::Design();
    // The defaults are columns, step "1" and no stop.
    EXPECT_EQ(design.direction, SeriesDirection::Columns);
    EXPECT_EQ(design.step, "1");
    EXPECT_EQ(design.stop, "");
}

}  // namespace
