// The Load Combinations hub without its windows: creating combinations by name, removing
// them, clearing them all and the limits checked when the hub closes.
#include <gtest/gtest.h>

#include "input/loads/CombinationOps.h"
#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// platform is declared before project, so it is constructed before the constructor body loads the
// template book, and it is destroyed after the book.
class CombinationOpsTest : public ::testing::Test {
protected:
    CombinationOpsTest() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        combos = project.SheetIndex(kCombinationsSheet);
    }
    // Reads by sheet index, so it does not depend on which sheet is current.
    std::string Cell(int row, int col) const { return project.SheetCellText(combos, row, col); }
    // GetCellType reads from the current sheet, so the combinations sheet is selected first.
    CellType Type(int row, int col) {
        project.SetCurrentSheet(combos);
        return project.GetCellType(row, col);
    }
    // Lists the non-empty names in the first eight columns, in column order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int c = 1; c <= 8; ++c)
            if (!Cell(kCombinationNameRow, c).empty())
                names.push_back(Cell(kCombinationNameRow, c));
        return names;
    }
    test::ScopedPlatform platform;
    Book project;
    int combos = 0;
};

}  // namespace

// Add's result only says whether the name was taken up at all. It is false for a blank, which
// leaves no fault. It is true both for a refusal, which sets fault, and for an append, which
// clears the fault left by the call before. A trimmed name that differs only in case is appended.
TEST_F(CombinationOpsTest, CreateRefusesAnExactRepeatOnly) {
    CreateCombinationList list(project);
    const std::vector<std::string> proposals = CreateCombinationList::Proposals();
    ASSERT_EQ(proposals.size(), 20u);
    EXPECT_EQ(proposals.front(), "COMBINATION 1");
    EXPECT_EQ(proposals.back(), "COMBINATION 20");
    EXPECT_EQ(list.InitialCount(), 4);
    FormCheck fault;
    EXPECT_FALSE(list.Add("   ", fault));
    EXPECT_FALSE(fault);
    EXPECT_TRUE(list.Add("DLLL", fault));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Combination can not be repeated.");
    EXPECT_EQ(fault->icon, MsgIcon::Exclamation);
    EXPECT_TRUE(list.Add(" dlll ", fault));
    EXPECT_FALSE(fault);
    EXPECT_EQ(list.Names().back(), "dlll");
    EXPECT_EQ(list.Names().size(), 5u);
}

// The case names look like a logical, a number and a formula, yet they must be copied as text.
// Close is where a list writes: the first list, closed with nothing added, must leave the content
// unchanged, and it goes out of scope before the second list reads the book.
TEST_F(CombinationOpsTest, CreateWritesEachNewCombinationActiveWithEveryCaseAsText) {
    const int cases = project.SheetIndex(kLoadCasesSheet);
    project.SetSheetCellText(cases, 2, kCaseName, "TRUE");
    project.SetSheetCellText(cases, 3, kCaseName, "1.0");
    project.SetSheetCellText(cases, 4, kCaseName, "=A1");
    const auto before = test::BookContent(project);
    {
        CreateCombinationList list(project);
        list.Close(project);  // nothing added: nothing written
    }
    EXPECT_EQ(test::BookContent(project), before);
    CreateCombinationList list(project);
    FormCheck fault;
    list.Add("COMBINATION 2", fault);
    list.Add("X", fault);
    list.Close(project);
    EXPECT_EQ(project.OpenChangeGroups(), 0);
    const char* expectedCases[] = {"Selfweight", "TRUE", "1.0",  "=A1",  "DL1",
                                   "WLD4",       "WLD1", "WLU4", "WLU1", "OVER"};
    // New columns 5 and 6 are active, with each case included and each factor as the number 1.
    for (int c : {5, 6}) {
        EXPECT_EQ(Cell(kCombinationNameRow, c), c == 5 ? "COMBINATION 2" : "X");
        EXPECT_EQ(Type(kCombinationActiveRow, c), CellType::Logical);
        EXPECT_EQ(Cell(kCombinationActiveRow, c), "TRUE");
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(Type(CombinationCaseRow(k), c), CellType::Text) << k;
            EXPECT_EQ(Cell(CombinationCaseRow(k), c), expectedCases[k - 1]) << k;
            EXPECT_EQ(Cell(CombinationIncludedRow(k), c), "TRUE") << k;
            EXPECT_EQ(Type(CombinationFactorRow(k), c), CellType::Number) << k;
            EXPECT_EQ(Cell(CombinationFactorRow(k), c), "1") << k;
        }
        EXPECT_EQ(Cell(CombinationCaseRow(11), c), "");
    }
    EXPECT_EQ(CountCombinations(project), 6);
}

// The stray cell makes column 5 the last used one, so NEW goes to column 6, and the stray cell is
// kept.
TEST_F(CombinationOpsTest, CreateWritesAfterTheLastUsedColumn) {
    project.SetSheetCellText(combos, 2, 5, "stray");  // a column without a name
    CreateCombinationList list(project);
    FormCheck fault;
    list.Add("NEW", fault);
    list.Close(project);
    EXPECT_EQ(Cell(2, 5), "stray");
    EXPECT_EQ(Cell(kCombinationNameRow, 6), "NEW");
}

// CanRemove raises no fault with four entries. Remove takes a position counted from 0 and applies
// it at once, so after DLLL goes, DLWLU is at index 2. Close deletes the removed columns, shifting
// DLLLWLD from column 3 to column 2.
TEST_F(CombinationOpsTest, RemoveDeletesTheColumnsOfTheRemovedEntries) {
    const std::string dlllwld = Cell(20, 3);
    RemoveCombinationList list(project);
    ASSERT_EQ(list.Entries().size(), 4u);
    EXPECT_FALSE(list.CanRemove());
    list.Remove(1);  // DLLL
    list.Remove(2);  // DLWLU
    EXPECT_EQ(list.Entries().size(), 2u);
    list.Close(project);
    EXPECT_EQ(Names(), (std::vector<std::string>{"COMBINATION 1", "DLLLWLD"}));
    EXPECT_EQ(Cell(20, 2), dlllwld);
    EXPECT_EQ(Cell(8, 1), "1.0000");
}

// Removal goes by position, so entry 1, the lower-case name, is deleted, not the first name that
// matches when case is ignored.
TEST_F(CombinationOpsTest, RemoveKeepsEachEntrysOwnColumn) {
    project.SetCurrentSheet(combos);
    DeleteAllRows(project);
    const char* names[] = {"COMBINATION 3", "combination 3", "X"};
    for (int c = 1; c <= 3; ++c) project.SetSheetCellText(combos, 1, c, names[c - 1]);
    RemoveCombinationList list(project);
    list.Remove(1);
    list.Close(project);
    EXPECT_EQ(Names(), (std::vector<std::string>{"COMBINATION 3", "X"}));
}

// With a single column left, CanRemove refuses with an information icon.
TEST_F(CombinationOpsTest, TheLastEntryCannotBeRemoved) {
    project.SetCurrentSheet(combos);
    DeleteCols(project, 2, 3);
    RemoveCombinationList list(project);
    const FormCheck fault = list.CanRemove();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message,
              "You can not remove all Combinations.\nYou must have at least one Combination.");
    EXPECT_EQ(fault->icon, MsgIcon::Information);
}

// CombinationsCloseCheck counts the names in row 1: 1 to 255 pass, 256 fail, and zero fails after
// ClearCombinations empties the sheet. Both refusals are critical.
TEST_F(CombinationOpsTest, CloseNeedsOneToTwoHundredFiftyFiveCombinations) {
    EXPECT_FALSE(CombinationsCloseCheck(project));
    for (int c = 5; c <= 255; ++c) project.SetSheetCellText(combos, 1, c, "C" + std::to_string(c));
    EXPECT_FALSE(CombinationsCloseCheck(project));
    project.SetSheetCellText(combos, 1, 256, "C256");
    FormCheck fault = CombinationsCloseCheck(project);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "More than 255 load combinations are not allowed.");
    EXPECT_EQ(fault->icon, MsgIcon::Critical);
    ClearCombinations(project);
    project.SetCurrentSheet(combos);
    EXPECT_EQ(project.LastUsedRow(), 0);
    fault = CombinationsCloseCheck(project);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "You must have at least one Combination defined.");
    EXPECT_EQ(fault->icon, MsgIcon::Critical);
}

// The edge text leaves no column for B, so Close throws. The book must match its content from
// before Close, so A is not kept either.
TEST_F(CombinationOpsTest, ACreateTheSheetCannotHoldLeavesItAsItWas) {
    project.SetCurrentSheet(combos);
    project.SetCellText(3, project.ColLimit() - 1, "near the edge");
    const auto before = test::BookContent(project);
    CreateCombinationList list(project);
    FormCheck fault;
    list.Add("A", fault);
    list.Add("B", fault);  // the second finds no column
    EXPECT_THROW(list.Close(project), FundaraError);
    EXPECT_EQ(test::BookContent(project), before);
}
