// The combination editor without its window: reading the template's combinations, the edits
// of the combination shown, Add and Remove, the refusals of OK in their order, and what OK
// writes back (untouched cells as they were read).
#include <gtest/gtest.h>

#include "input/loads/CombinationEditorForm.h"
#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

class CombinationEditorFormTest : public ::testing::Test {
protected:
    CombinationEditorFormTest() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        combos = project.SheetIndex(kCombinationsSheet);
    }
    std::string Cell(int row, int col) const { return project.SheetCellText(combos, row, col); }
    CellType Type(int row, int col) {
        project.SetCurrentSheet(combos);
        return project.GetCellType(row, col);
    }
    test::ScopedPlatform platform;
    Book project;
    int combos = 0;
};

}  // namespace

TEST_F(CombinationEditorFormTest, ReadsTheTemplatesCombinationsAndCaseRows) {
    project.SetSheetCellEntry(project.SheetIndex(kLoadCasesSheet), 10, kCaseActive, "FALSE");
    CombinationEditorForm form(project);
    ASSERT_EQ(form.CaseCount(), 10);
    EXPECT_EQ(form.Cases()[0].caption, "Selfweight");
    EXPECT_EQ(form.Cases()[9].caption, "OVER");
    EXPECT_TRUE(form.Cases()[8].enabled);
    EXPECT_FALSE(form.Cases()[9].enabled);  // OVER inactive
    ASSERT_EQ(form.CombList().size(), 4u);
    EXPECT_EQ(form.CurrentIndex(), 1);
    const CombClass& dlll = form.CombList()[1];
    EXPECT_EQ(dlll.Name, "DLLL");
    EXPECT_TRUE(dlll.Enabled);
    EXPECT_FALSE(form.CombList()[0].Enabled);
    EXPECT_EQ(dlll.CaseFactors[1], "1.6");
    EXPECT_EQ(FactorDisplay(dlll.CaseFactors[1]), "1.6000");
    EXPECT_EQ(FactorDisplay("1"), "1.0000");
    EXPECT_EQ(FactorDisplay("1.23456"), "1.2346");
    EXPECT_EQ(FactorDisplay("abc"), "abc");
    EXPECT_FALSE(dlll.CaseIncluded[5]);  // WLD4
}

TEST_F(CombinationEditorFormTest, OkUntouchedWritesEveryCellBackAsItWasRead) {
    project.SetSheetCellNumber(combos, 11, 1, 1);  // a factor held as a number
    const auto before = test::BookContent(project);
    CombinationEditorForm form(project);
    EXPECT_FALSE(form.ValidCombinations());
    form.Store(project);
    EXPECT_EQ(test::BookContent(project), before);
    EXPECT_EQ(project.OpenChangeGroups(), 0);
}

TEST_F(CombinationEditorFormTest, FlagEditsLeaveFactorsAsRead) {
    project.SetSheetCellText(combos, 14, 1, "1.23456");
    project.SetSheetCellText(combos, 17, 1, "0.00004");
    CombinationEditorForm form(project);
    form.SetIncluded(4, false);  // DL4 of COMBINATION 1
    form.SetIncluded(4, true);
    form.SetEnabled(true);
    form.SetCurrentIndex(2);
    form.SetIncluded(2, false);
    form.SetIncluded(2, true);
    EXPECT_FALSE(form.ValidCombinations());
    form.Store(project);
    EXPECT_EQ(Cell(14, 1), "1.23456");
    EXPECT_EQ(Cell(17, 1), "0.00004");
    EXPECT_EQ(Cell(8, 2), "1.6");
    EXPECT_EQ(Cell(2, 1), "TRUE");
    EXPECT_EQ(Type(2, 1), CellType::Logical);
}

TEST_F(CombinationEditorFormTest, ATypedFactorIsWrittenAsItsText) {
    CombinationEditorForm form(project);
    form.SetCurrentIndex(2);
    form.SetFactor(1, "1.4");
    form.Store(project);
    EXPECT_EQ(Cell(CombinationFactorRow(1), 2), "1.4");
    EXPECT_EQ(Type(CombinationFactorRow(1), 2), CellType::Text);
}

TEST_F(CombinationEditorFormTest, OkRefusesInItsOrderShowingTheCombination) {
    struct Case {
        const char* what;
        int comb;          // the combination edited (from 1)
        const char* name;  // its new name, or null
        int k;             // a factor edited, or 0
        const char* factor;
        const char* field;
        const char* message;
        int record;
    };
    const Case cases[] = {
        {"blank name", 3, "  ", 0, "", "Combo1", "No blank entries are allowed.", 3},
        {"blank before repeat", 4, "", 0, "", "Combo1", "No blank entries are allowed.", 4},
        {"repeat, case ignored", 4, "dlll", 0, "", "Combo1", "Duplicate names not allowed.", 4},
        {"zero", 3, nullptr, 2, "0", "Factor(1)", "Valid factors are numbers greater than 0.0", 3},
        {"negative", 2, nullptr, 10, "-1", "Factor(9)",
         "Valid factors are numbers greater than 0.0", 2},
        {"text", 1, nullptr, 1, "abc", "Factor(0)", "Valid factors are numbers greater than 0.0",
         1},
    };
    for (const Case& c : cases) {
        CombinationEditorForm form(project);
        form.SetCurrentIndex(c.comb);
        if (c.name) form.Rename(c.name);
        if (c.k) form.SetFactor(c.k, c.factor);
        if (std::string_view(c.what) == "blank before repeat") {
            form.SetCurrentIndex(2);
            form.Rename("dlllwld");  // a repeat of column 3 comes earlier, the blank wins
        }
        const FormCheck fault = form.ValidCombinations();
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->field, c.field) << c.what;
        EXPECT_EQ(fault->message, c.message) << c.what;
        EXPECT_EQ(fault->record, c.record) << c.what;
        EXPECT_EQ(fault->icon, MsgIcon::Exclamation) << c.what;
        EXPECT_EQ(fault->title, "Fundara") << c.what;
    }
}

TEST_F(CombinationEditorFormTest, TwoNamesDifferingInCaseShowTheSecond) {
    CombinationEditorForm form(project);
    form.SetCurrentIndex(1);
    form.Rename("ULT");
    form.SetCurrentIndex(4);
    form.Rename("ult");
    const FormCheck fault = form.ValidCombinations();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Duplicate names not allowed.");
    EXPECT_EQ(fault->record, 4);
}

TEST_F(CombinationEditorFormTest, AddAppendsAnOffCombinationAndRefusesAnExactRepeat) {
    CombinationEditorForm form(project);
    const FormCheck repeat = form.Add("DLLL");
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->message, "Combination can not be repeated.");
    EXPECT_FALSE(form.Add("dlll"));  // case counts here; OK refuses the pair
    form.Remove("dlll");
    EXPECT_FALSE(form.Add("NEW"));
    EXPECT_EQ(form.CurrentIndex(), 5);
    form.Store(project);
    EXPECT_EQ(Cell(kCombinationNameRow, 5), "NEW");
    EXPECT_EQ(Type(kCombinationActiveRow, 5), CellType::Logical);
    EXPECT_EQ(Cell(kCombinationActiveRow, 5), "FALSE");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Cell(CombinationCaseRow(k), 5), Cell(CombinationCaseRow(k), 1)) << k;
        EXPECT_EQ(Cell(CombinationIncludedRow(k), 5), "FALSE") << k;
        EXPECT_EQ(Cell(CombinationFactorRow(k), 5), "1.0000") << k;
        EXPECT_EQ(Type(CombinationFactorRow(k), 5), CellType::Text) << k;
    }
    EXPECT_EQ(Cell(CombinationCaseRow(11), 5), "");
}

TEST_F(CombinationEditorFormTest, RemoveTakesTheCombinationShownAndKeepsTheLast) {
    CombinationEditorForm form(project);
    form.SetCurrentIndex(2);
    form.Rename("RENAMED");
    const FormCheck empty = form.Remove("  ");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->message, "Select a name from Combination list.");
    EXPECT_FALSE(form.Remove("RENAMED"));
    EXPECT_EQ(form.CurrentIndex(), 0);
    ASSERT_TRUE(form.Remove("DLLLWLD"));  // nothing shown after a removal
    for (int i : {3, 2}) {
        form.SetCurrentIndex(i);
        EXPECT_FALSE(form.Remove("x"));
    }
    form.SetCurrentIndex(1);
    const FormCheck last = form.Remove("COMBINATION 1");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->message, "Must have at least one combination.");
    ASSERT_EQ(form.CombList().size(), 1u);
    form.Store(project);
    EXPECT_EQ(Cell(kCombinationNameRow, 1), "COMBINATION 1");
    EXPECT_EQ(Cell(kCombinationNameRow, 2), "");
}

TEST_F(CombinationEditorFormTest, ShortColumnsArePaddedExtraCellsKeptFlagsReadAsLogicals) {
    Book& p = project;
    p.SetCurrentSheet(combos);
    p.ClearRange(24, 2, 32, 2, ClearKind::Contents);  // DLLL: eight triplets only
    p.SetCellEntry(35, 3, "extra");                   // DLLLWLD: a cell past the ten cases
    p.SetCellText(2, 4, "yes");                       // a text that is no logical
    p.SetCellNumber(7, 4, 2);                         // a number not 0
    CombinationEditorForm form(project);
    EXPECT_EQ(form.CombList()[1].CaseNames.size(), 10u);
    EXPECT_FALSE(form.CombList()[3].Enabled);
    EXPECT_TRUE(form.CombList()[3].CaseIncluded[1]);
    form.Store(project);
    EXPECT_EQ(Cell(CombinationCaseRow(9), 2), "WLU1");
    EXPECT_EQ(Cell(CombinationIncludedRow(9), 2), "FALSE");
    EXPECT_EQ(Cell(CombinationFactorRow(10), 2), "1.0000");
    EXPECT_EQ(Cell(35, 3), "extra");
    EXPECT_EQ(Cell(2, 4), "FALSE");
    EXPECT_EQ(Type(2, 4), CellType::Logical);
    EXPECT_EQ(Cell(7, 4), "TRUE");
}

TEST_F(CombinationEditorFormTest, WithoutCombinationsNothingIsShownAndNoneWritten) {
    project.SetCurrentSheet(combos);
    DeleteAllRows(project);
    CombinationEditorForm form(project);
    EXPECT_EQ(form.CurrentIndex(), 0);
    EXPECT_TRUE(form.CombList().empty());
    EXPECT_FALSE(form.ValidCombinations());
    form.Store(project);
    project.SetCurrentSheet(combos);
    EXPECT_EQ(project.LastUsedRow(), 0);
}
