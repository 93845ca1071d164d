// The combination editor without its window: reading the template's combinations, the edits
// of the combination shown, Add and Remove, the refusals of OK in their order, and what OK
// writes back (untouched cells as they were read).
#include <gtest/gtest.h>

#include "input/loads/CombinationsFixture.h"
#include "input/loads/LoadCombinationsForm.h"
#include "support/BookContent.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using LoadCombinationsFormTest = test::CombinationsFixture;

}  // namespace

// Load takes each case's caption and enabled flag from the load cases sheet, one case per row, so
// clearing the active cell of row 10 disables the tenth case, OVER. CurrentIndex counts from 1,
// with 0 meaning nothing is shown. A fresh load therefore shows COMBINATION 1, while CombList,
// counted from 0, holds DLLL at [1].
TEST_F(LoadCombinationsFormTest, ReadsTheTemplatesCombinationsAndCaseRows) {
    project.SetSheetCellEntry(project.SheetIndex(kLoadCasesSheet), 10, kCaseActive, "FALSE");
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    ASSERT_EQ(s.Cases.size(), 10u);
    EXPECT_EQ(s.Cases[0].caption, "Selfweight");
    EXPECT_EQ(s.Cases[9].caption, "OVER");
    EXPECT_TRUE(s.Cases[8].enabled);
    EXPECT_FALSE(s.Cases[9].enabled);  // OVER inactive
    ASSERT_EQ(s.CombList.size(), 4u);
    EXPECT_EQ(s.CurrentIndex, 1);
    const CombClass& dlll = s.CombList[1];
    EXPECT_EQ(dlll.Name, "DLLL");
    EXPECT_TRUE(dlll.Enabled);
    EXPECT_FALSE(s.CombList[0].Enabled);
    EXPECT_EQ(dlll.CaseFactors[1], "1.6");
    // CaseFactors keep the text as it was read. FactorDisplay only formats a number to four
    // decimals, rounding 1.23456 to 1.2346, and passes a text that is no number through unchanged.
    EXPECT_EQ(FactorDisplay(dlll.CaseFactors[1]), "1.6000");
    EXPECT_EQ(FactorDisplay("1"), "1.0000");
    EXPECT_EQ(FactorDisplay("1.23456"), "1.2346");
    EXPECT_EQ(FactorDisplay("abc"), "abc");
    // CaseIncluded is counted from 0 like Cases, so [5] is the sixth case.
    EXPECT_FALSE(dlll.CaseIncluded[5]);  // WLD4
}

// After the name and active rows, each case takes three rows: case k's name, flag and factor lie
// in rows 3k, 3k+1 and 3k+2, so row 11 is the third case's factor. Store must write that number
// back as a number, because the whole content, types included, is compared. No change group may
// remain open after Store.
TEST_F(LoadCombinationsFormTest, OkUntouchedWritesEveryCellBackAsItWasRead) {
    project.SetSheetCellNumber(combos, 11, 1, 1);  // a factor held as a number
    const auto before = test::BookContent(project);
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    EXPECT_FALSE(LoadCombinationsForm::Validate(s));
    LoadCombinationsForm::Store(project, s);
    EXPECT_EQ(test::BookContent(project), before);
    EXPECT_EQ(project.OpenChangeGroups(), 0);
}

// Toggling a flag off and on must not rewrite any factor. 1.23456 stays unrounded, and 0.00004 is
// not replaced by its four-decimal display. SetIncluded and SetEnabled act on the combination at
// CurrentIndex: first COMBINATION 1, then DLLL.
TEST_F(LoadCombinationsFormTest, FlagEditsLeaveFactorsAsRead) {
    project.SetSheetCellText(combos, 14, 1, "1.23456");
    project.SetSheetCellText(combos, 17, 1, "0.00004");
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    LoadCombinationsForm::SetIncluded(s, 4, false);  // DL4 of COMBINATION 1
    LoadCombinationsForm::SetIncluded(s, 4, true);
    LoadCombinationsForm::SetEnabled(s, true);
    s.CurrentIndex = 2;
    LoadCombinationsForm::SetIncluded(s, 2, false);
    LoadCombinationsForm::SetIncluded(s, 2, true);
    EXPECT_FALSE(LoadCombinationsForm::Validate(s));
    LoadCombinationsForm::Store(project, s);
    EXPECT_EQ(Cell(14, 1), "1.23456");
    EXPECT_EQ(Cell(17, 1), "0.00004");
    EXPECT_EQ(Cell(8, 2), "1.6");
    // COMBINATION 1 loads disabled, so this TRUE comes from SetEnabled, and Store writes it as a
    // logical rather than as text.
    EXPECT_EQ(Cell(2, 1), "TRUE");
    EXPECT_EQ(Type(2, 1), CellType::Logical);
}

TEST_F(LoadCombinationsFormTest, FactorsReadAsTheRunReadsThem) {
    // 0.04 shown as "0.0", and "1,6" stored as a text with a decimal comma.
    project.SetSheetCellNumber(combos, CombinationFactorRow(1), 2, 0.04);
    // The number format is applied through the selection, so the sheet is made current and the one
    // cell selected first.
    project.SetCurrentSheet(combos);
    project.SetSelectionRange(CombinationFactorRow(1), 2, CombinationFactorRow(1), 2);
    project.SetSelectionNumberFormat("0.0");
    project.SetSheetCellText(combos, CombinationFactorRow(2), 2, "1,6");
    const auto before = test::BookContent(project);
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    // 0.0400 shows that Load reads the cell's value, not the formatted text; the text would give
    // 0, which Validate refuses. The text 1,6 reads as 1.6 because its decimal comma is accepted.
    EXPECT_EQ(FactorDisplay(s.CombList[1].CaseFactors[0]), "0.0400");
    EXPECT_EQ(FactorDisplay(s.CombList[1].CaseFactors[1]), "1.6000");
    EXPECT_FALSE(LoadCombinationsForm::Validate(s));
    LoadCombinationsForm::Store(project, s);
    // An unedited Store keeps the formatted number and the comma text exactly as they were.
    EXPECT_EQ(test::BookContent(project), before);
}

// An edited factor is stored as the text typed: it is neither parsed into a number nor padded to
// four decimals.
TEST_F(LoadCombinationsFormTest, ATypedFactorIsWrittenAsItsText) {
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    s.CurrentIndex = 2;
    LoadCombinationsForm::SetFactor(s, 1, "1.4");
    LoadCombinationsForm::Store(project, s);
    EXPECT_EQ(Cell(CombinationFactorRow(1), 2), "1.4");
    EXPECT_EQ(Type(CombinationFactorRow(1), 2), CellType::Text);
}

// Each row edits one combination of a fresh load and expects the first refusal of Validate. field
// is Combo1 for a name and Factor(k-1) for factor k, so factor 2 reports Factor(1). record is the
// combination counted from 1.
TEST_F(LoadCombinationsFormTest, OkRefusesInItsOrderShowingTheCombination) {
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
    // Blanks are checked over all combinations before any duplicate. A name of spaces counts as
    // blank. A repeat that differs only in case is blamed on the later combination. Zero, a
    // negative number and a text that is no number all fail the factor check.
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
        LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
        s.CurrentIndex = c.comb;
        if (c.name) LoadCombinationsForm::Rename(s, c.name);
        if (c.k) LoadCombinationsForm::SetFactor(s, c.k, c.factor);
        // This row needs a second edit. Combination 2 becomes a case-folded repeat of combination
        // 3, which would be reported first if duplicates were checked before blanks; the blank at
        // 4 must still win.
        if (std::string_view(c.what) == "blank before repeat") {
            s.CurrentIndex = 2;
            LoadCombinationsForm::Rename(
                s, "dlllwld");  // a repeat of column 3 comes earlier, the blank wins
        }
        const FormCheck fault = LoadCombinationsForm::Validate(s);
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->field, c.field) << c.what;
        EXPECT_EQ(fault->message, c.message) << c.what;
        EXPECT_EQ(fault->record, c.record) << c.what;
        EXPECT_EQ(fault->icon, MsgIcon::Exclamation) << c.what;
        EXPECT_EQ(fault->title, "Fundara") << c.what;
    }
}

// Neither rename repeats a name exactly. Only the comparison that ignores case finds ULT and ult,
// and the fault points at combination 4, the later of the pair.
TEST_F(LoadCombinationsFormTest, TwoNamesDifferingInCaseShowTheSecond) {
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    s.CurrentIndex = 1;
    LoadCombinationsForm::Rename(s, "ULT");
    s.CurrentIndex = 4;
    LoadCombinationsForm::Rename(s, "ult");
    const FormCheck fault = LoadCombinationsForm::Validate(s);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Duplicate names not allowed.");
    EXPECT_EQ(fault->record, 4);
}

// Add compares case-sensitively, so dlll is accepted beside DLLL and becomes the combination
// shown, which Remove then takes. NEW then lands at CurrentIndex 5, the fifth column. Store writes
// it disabled, with case names copied from column 1, each case excluded and each factor as the
// text 1.0000.
TEST_F(LoadCombinationsFormTest, AddAppendsAnOffCombinationAndRefusesAnExactRepeat) {
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    const FormCheck repeat = LoadCombinationsForm::Add(s, "DLLL");
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->message, "Combination can not be repeated.");
    EXPECT_FALSE(LoadCombinationsForm::Add(s, "dlll"));  // case counts here; OK refuses the pair
    LoadCombinationsForm::Remove(s, "dlll");
    EXPECT_FALSE(LoadCombinationsForm::Add(s, "NEW"));
    EXPECT_EQ(s.CurrentIndex, 5);
    LoadCombinationsForm::Store(project, s);
    EXPECT_EQ(Cell(kCombinationNameRow, 5), "NEW");
    EXPECT_EQ(Type(kCombinationActiveRow, 5), CellType::Logical);
    EXPECT_EQ(Cell(kCombinationActiveRow, 5), "FALSE");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Cell(CombinationCaseRow(k), 5), Cell(CombinationCaseRow(k), 1)) << k;
        EXPECT_EQ(Cell(CombinationIncludedRow(k), 5), "FALSE") << k;
        EXPECT_EQ(Cell(CombinationFactorRow(k), 5), "1.0000") << k;
        EXPECT_EQ(Type(CombinationFactorRow(k), 5), CellType::Text) << k;
    }
    // Nothing is written below the tenth case's rows.
    EXPECT_EQ(Cell(CombinationCaseRow(11), 5), "");
}

// Remove only checks that the name passed is not blank. It removes the combination at CurrentIndex
// whatever the name, as the removals passing x show, and then sets CurrentIndex to 0. With nothing
// shown it refuses, and it never removes the only combination left.
TEST_F(LoadCombinationsFormTest, RemoveTakesTheCombinationShownAndKeepsTheLast) {
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    s.CurrentIndex = 2;
    LoadCombinationsForm::Rename(s, "RENAMED");
    const FormCheck empty = LoadCombinationsForm::Remove(s, "  ");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->message, "Select a name from Combination list.");
    EXPECT_FALSE(LoadCombinationsForm::Remove(s, "RENAMED"));
    EXPECT_EQ(s.CurrentIndex, 0);
    ASSERT_TRUE(LoadCombinationsForm::Remove(s, "DLLLWLD"));  // nothing shown after a removal
    // After DLLL is gone, these two remove the last two entries, leaving only COMBINATION 1.
    for (int i : {3, 2}) {
        s.CurrentIndex = i;
        EXPECT_FALSE(LoadCombinationsForm::Remove(s, "x"));
    }
    s.CurrentIndex = 1;
    const FormCheck last = LoadCombinationsForm::Remove(s, "COMBINATION 1");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->message, "Must have at least one combination.");
    ASSERT_EQ(s.CombList.size(), 1u);
    LoadCombinationsForm::Store(project, s);
    // Store writes only the kept combination, and the name of column 2 is gone.
    EXPECT_EQ(Cell(kCombinationNameRow, 1), "COMBINATION 1");
    EXPECT_EQ(Cell(kCombinationNameRow, 2), "");
}

// Rows 24 to 32 of column 2 are emptied, so DLLL loads short and Load pads it to ten cases. Flags
// read as logicals: the text yes reads false, while the number 2 and the text " 1" read true.
TEST_F(LoadCombinationsFormTest, ShortColumnsArePaddedExtraCellsKeptFlagsReadAsLogicals) {
    Book& p = project;
    p.SetCurrentSheet(combos);
    p.ClearRange(24, 2, 32, 2, ClearKind::Contents);  // DLLL: eight triplets only
    p.SetCellEntry(35, 3, "extra");  // DLLLWLD: a cell past the ten cases, two blank rows above
    p.SetCellText(2, 4, "yes");      // a text that is no logical
    p.SetCellNumber(7, 4, 2);        // a number not 0
    p.SetCellText(10, 4, " 1");      // the text of one, as the run reads it
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    EXPECT_EQ(s.CombList[1].CaseNames.size(), 10u);
    EXPECT_FALSE(s.CombList[3].Enabled);
    EXPECT_TRUE(s.CombList[3].CaseIncluded[1]);
    EXPECT_TRUE(s.CombList[3].CaseIncluded[2]);
    LoadCombinationsForm::Store(project, s);
    // The padded rows are written out: case 9 is named WLU1, excluded, and the tenth factor is the
    // text 1.0000.
    EXPECT_EQ(Cell(CombinationCaseRow(9), 2), "WLU1");
    EXPECT_EQ(Cell(CombinationIncludedRow(9), 2), "FALSE");
    EXPECT_EQ(Cell(CombinationFactorRow(10), 2), "1.0000");
    EXPECT_EQ(Cell(33, 3), "extra");  // the wholly blank rows 33 and 34 packed away
    EXPECT_EQ(Cell(35, 3), "");
    // The flags go back as logicals: yes as FALSE and 2 as TRUE.
    EXPECT_EQ(Cell(2, 4), "FALSE");
    EXPECT_EQ(Type(2, 4), CellType::Logical);
    EXPECT_EQ(Cell(7, 4), "TRUE");
}

// Without combinations, Load shows nothing, Validate finds nothing to refuse, and Store writes no
// cell, so the sheet stays empty.
TEST_F(LoadCombinationsFormTest, WithoutCombinationsNothingIsShownAndNoneWritten) {
    project.SetCurrentSheet(combos);
    DeleteAllRows(project);
    LoadCombinationsForm::State s = LoadCombinationsForm::Load(project);
    EXPECT_EQ(s.CurrentIndex, 0);
    EXPECT_TRUE(s.CombList.empty());
    EXPECT_FALSE(LoadCombinationsForm::Validate(s));
    LoadCombinationsForm::Store(project, s);
    project.SetCurrentSheet(combos);
    EXPECT_EQ(project.LastUsedRow(), 0);
}
