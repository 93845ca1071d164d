// The Load Combinations hub and its create and remove forms without their windows: creating
// combinations by name, removing them, clearing them all and the limits checked when the hub
// closes.
#include <gtest/gtest.h>

#include "input/loads/CombinationForms.h"
#include "input/loads/CombinationsFixture.h"
#include "support/BookContent.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// Names lists the non-empty names in the first eight columns, in column order.
class CombinationFormsTest : public test::CombinationsFixture {
protected:
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int c = 1; c <= 8; ++c)
            if (!Cell(kCombinationNameRow, c).empty())
                names.push_back(Cell(kCombinationNameRow, c));
        return names;
    }
};

}  // namespace

// Proposals are fixed, COMBINATION 1 to COMBINATION 20, and InitialCount holds the four
// combinations read. Add trims the name and ignores a blank one without a fault. It refuses an
// exact repeat with an exclamation, but accepts and appends a repeat that differs only in case.
TEST_F(CombinationFormsTest, CreateRefusesAnExactRepeatOnly) {
    AddCombinationForm::State s = AddCombinationForm::Load(project);
    const std::vector<std::string> proposals = AddCombinationForm::Proposals();
    ASSERT_EQ(proposals.size(), 20u);
    EXPECT_EQ(proposals.front(), "COMBINATION 1");
    EXPECT_EQ(proposals.back(), "COMBINATION 20");
    EXPECT_EQ(s.InitialCount, 4);
    FormCheck fault = AddCombinationForm::Add(s, "   ");
    EXPECT_FALSE(fault);
    EXPECT_EQ(s.List1.size(), 4u);
    fault = AddCombinationForm::Add(s, "DLLL");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Combination can not be repeated.");
    EXPECT_EQ(fault->icon, MsgIcon::Exclamation);
    EXPECT_EQ(s.List1.size(), 4u);
    fault = AddCombinationForm::Add(s, " dlll ");
    EXPECT_FALSE(fault);
    EXPECT_EQ(s.List1.back(), "dlll");
    EXPECT_EQ(s.List1.size(), 5u);
}

// The case names are set to texts that look like a logical, a number and a formula. A new
// combination must copy each one as text, not reinterpret it. A Store with nothing added must
// leave the book as it was.
TEST_F(CombinationFormsTest, CreateWritesEachNewCombinationActiveWithEveryCaseAsText) {
    const int cases = project.SheetIndex(kLoadCasesSheet);
    project.SetSheetCellText(cases, 2, kCaseName, "TRUE");
    project.SetSheetCellText(cases, 3, kCaseName, "1.0");
    project.SetSheetCellText(cases, 4, kCaseName, "=A1");
    const auto before = test::BookContent(project);
    AddCombinationForm::Store(project, AddCombinationForm::Load(project));  // nothing added
    EXPECT_EQ(test::BookContent(project), before);
    AddCombinationForm::State s = AddCombinationForm::Load(project);
    AddCombinationForm::Add(s, "COMBINATION 2");
    AddCombinationForm::Add(s, "X");
    AddCombinationForm::Store(project, s);
    EXPECT_EQ(project.OpenChangeGroups(), 0);
    const char* expectedCases[] = {"Selfweight", "TRUE", "1.0",  "=A1",  "DL1",
                                   "WLD4",       "WLD1", "WLU4", "WLU1", "OVER"};
    // Columns 5 and 6 follow the four template columns in the order of Add. Unlike the editor's
    // Add, this one writes the combination active, with each case included and each factor as the
    // number 1.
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

// The stray cell makes column 5 the last used one, so the new combination goes to column 6 even
// though column 5 has no name. The stray cell itself is kept.
TEST_F(CombinationFormsTest, CreateWritesAfterTheLastUsedColumn) {
    project.SetSheetCellText(combos, 2, 5, "stray");  // a column without a name
    AddCombinationForm::State s = AddCombinationForm::Load(project);
    AddCombinationForm::Add(s, "NEW");
    AddCombinationForm::Store(project, s);
    EXPECT_EQ(Cell(2, 5), "stray");
    EXPECT_EQ(Cell(kCombinationNameRow, 6), "NEW");
}

// Remove takes a position in List1, counted from 0, and applies it at once: after DLLL goes, DLWLU
// sits at index 2. Store deletes the removed columns so the rest shift left, moving DLLLWLD's row
// 20 from column 3 to column 2. Column 1 is untouched.
TEST_F(CombinationFormsTest, RemoveDeletesTheColumnsOfTheRemovedEntries) {
    const std::string dlllwld = Cell(20, 3);
    RemoveCombinationForm::State s = RemoveCombinationForm::Load(project);
    ASSERT_EQ(s.List1.size(), 4u);
    EXPECT_FALSE(RemoveCombinationForm::Remove(s, 1));  // DLLL
    EXPECT_FALSE(RemoveCombinationForm::Remove(s, 2));  // DLWLU
    EXPECT_EQ(s.List1.size(), 2u);
    RemoveCombinationForm::Store(project, s);
    EXPECT_EQ(Names(), (std::vector<std::string>{"COMBINATION 1", "DLLLWLD"}));
    EXPECT_EQ(Cell(20, 2), dlllwld);
    EXPECT_EQ(Cell(8, 1), "1.0000");
}

// Removal goes by position, not by name. Removing entry 1 deletes the lower-case column, while the
// first column keeps its name, which compares equal when case is ignored.
TEST_F(CombinationFormsTest, RemoveKeepsEachEntrysOwnColumn) {
    project.SetCurrentSheet(combos);
    DeleteAllRows(project);
    const char* names[] = {"COMBINATION 3", "combination 3", "X"};
    for (int c = 1; c <= 3; ++c) project.SetSheetCellText(combos, 1, c, names[c - 1]);
    RemoveCombinationForm::State s = RemoveCombinationForm::Load(project);
    RemoveCombinationForm::Remove(s, 1);
    RemoveCombinationForm::Store(project, s);
    EXPECT_EQ(Names(), (std::vector<std::string>{"COMBINATION 3", "X"}));
}

// With only one combination left, Remove refuses with an information icon and leaves List1 as it
// was.
TEST_F(CombinationFormsTest, TheLastEntryCannotBeRemoved) {
    project.SetCurrentSheet(combos);
    DeleteCols(project, 2, 3);
    RemoveCombinationForm::State s = RemoveCombinationForm::Load(project);
    const FormCheck fault = RemoveCombinationForm::Remove(s, 0);
    ASSERT_TRUE(fault);
    EXPECT_EQ(s.List1.size(), 1u);
    EXPECT_EQ(fault->message,
              "You can not remove all Combinations.\nYou must have at least one Combination.");
    EXPECT_EQ(fault->icon, MsgIcon::Information);
}

// Validate counts the names in row 1. Four from the template pass and 255 pass, but 256 fail.
// After Clear empties the sheet, zero fails. Both refusals are critical.
TEST_F(CombinationFormsTest, CloseNeedsOneToTwoHundredFiftyFiveCombinations) {
    EXPECT_FALSE(CombinationsForm::Validate(project));
    for (int c = 5; c <= 255; ++c) project.SetSheetCellText(combos, 1, c, "C" + std::to_string(c));
    EXPECT_FALSE(CombinationsForm::Validate(project));
    project.SetSheetCellText(combos, 1, 256, "C256");
    FormCheck fault = CombinationsForm::Validate(project);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "More than 255 load combinations are not allowed.");
    EXPECT_EQ(fault->icon, MsgIcon::Critical);
    CombinationsForm::Clear(project);
    project.SetCurrentSheet(combos);
    EXPECT_EQ(project.LastUsedRow(), 0);
    fault = CombinationsForm::Validate(project);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "You must have at least one Combination defined.");
    EXPECT_EQ(fault->icon, MsgIcon::Critical);
}

// The text near the right edge makes that the last used column, leaving no room for the second new
// combination. Store throws, and the book must match its content from before Store, so even the
// first combination, which found a column, is not kept.
TEST_F(CombinationFormsTest, ACreateTheSheetCannotHoldLeavesItAsItWas) {
    project.SetCurrentSheet(combos);
    project.SetCellText(3, project.ColLimit() - 1, "near the edge");
    const auto before = test::BookContent(project);
    AddCombinationForm::State s = AddCombinationForm::Load(project);
    AddCombinationForm::Add(s, "A");
    AddCombinationForm::Add(s, "B");  // the second finds no column
    EXPECT_THROW(AddCombinationForm::Store(project, s), FundaraError);
    EXPECT_EQ(test::BookContent(project), before);
}
