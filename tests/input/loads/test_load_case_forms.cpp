// The load-case and self-weight forms on the built-in template: "Selfweight" and nine active
// user cases LL4 ... OVER; combinations COMBINATION 1, DLLL, DLLLWLD, DLWLU, 32 rows each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/loads/LoadCaseForms.h"
#include "input/loads/SelfweightForm.h"
#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

class LoadCaseForms : public ::testing::Test {
protected:
    LoadCaseForms() { LoadBuiltinBook(book, kProjectTemplateBook); }

    std::string Cell(const char* sheet, int row, int col) {
        return book.SheetCellText(book.SheetIndex(sheet), row, col);
    }
    int LastRow(const char* sheet) {
        const KeepCurrentSheet keep(book);
        book.SetCurrentSheet(book.SheetIndex(sheet));
        return book.LastUsedRow();
    }
    void SetEntry(const char* sheet, int row, int col, const std::string& entry) {
        book.SetSheetCellEntry(book.SheetIndex(sheet), row, col, entry);
    }
    // The value of a row in the four combinations, left to right.
    std::vector<std::string> CombinationRow(int row) {
        std::vector<std::string> v;
        for (int c = 1; c <= 4; ++c) v.push_back(Cell(kCombinationsSheet, row, c));
        return v;
    }
    static std::vector<std::string> All(const char* text) { return {text, text, text, text}; }
    // Only the self weight is left.
    void OnlySelfweight() {
        book.SetCurrentSheet(book.SheetIndex(kLoadCasesSheet));
        DeleteRows(book, 2, book.LastUsedRow() - 1);
    }

    test::ScopedPlatform platform;
    Book book;
};

}  // namespace

TEST_F(LoadCaseForms, HubCommandsAndCloseFollowTheCases) {
    EXPECT_TRUE(LoadCasePropertiesForm::CommandsEnabled(book));
    EXPECT_EQ(LoadCasePropertiesForm::Validate(book), std::nullopt);
    EXPECT_TRUE(LoadCasePropertiesForm::LoadEditorsEnabled(book));

    // Rows 1 to 10 include the Selfweight row, so no case at all is active and Close is refused
    // with a critical message.
    for (int r = 1; r <= 10; ++r) SetEntry(kLoadCasesSheet, r, kCaseActive, "FALSE");
    const FormCheck none = LoadCasePropertiesForm::Validate(book);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->message, "You need at least one active load case.");
    EXPECT_EQ(none->icon, MsgIcon::Critical);
    EXPECT_EQ(none->title, "Fundara");
    // Row 1 is switched on again, so the checks that follow see one active case and test only the
    // count.
    SetEntry(kLoadCasesSheet, 1, kCaseActive, "TRUE");

    // 85 cases close, 86 do not.
    for (int r = 11; r <= 85; ++r) {
        SetEntry(kLoadCasesSheet, r, kCaseName, "C" + std::to_string(r));
        SetEntry(kLoadCasesSheet, r, kCaseActive, "TRUE");
    }
    // With rows 11 to 85 named there are 85 named rows, Selfweight included, and Close still
    // passes.
    EXPECT_EQ(LoadCasePropertiesForm::Validate(book), std::nullopt);
    // Row 86 gets a name but no active flag, and the limit still trips, so the count goes by rows
    // with a name, not by active ones.
    SetEntry(kLoadCasesSheet, 86, kCaseName, "C86");
    const FormCheck many = LoadCasePropertiesForm::Validate(book);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->message, "You exceeded max number of load cases.");

    // With only row 1 left, the user-case commands and the load editors turn off. Close still
    // passes because the Selfweight row, set TRUE above, is an active case.
    OnlySelfweight();
    EXPECT_FALSE(LoadCasePropertiesForm::CommandsEnabled(book));
    EXPECT_FALSE(LoadCasePropertiesForm::LoadEditorsEnabled(book));
    EXPECT_EQ(LoadCasePropertiesForm::Validate(book), std::nullopt);
}

TEST_F(LoadCaseForms, AddRefusesRepeatsAndTheSelfweightName) {
    // The proposals come in byte order, which puts "DL 4" before "Dead Load" and "EQ 4" before
    // "Earthquake".
    const auto& p = AddLoadCaseForm::Proposals();
    const std::vector<std::string> expected = {
        "Case 1",    "Case 2", "Case 3",    "Case 4", "DL 1", "DL 2",       "DL 3", "DL 4",
        "Dead Load", "EQ 1",   "EQ 2",      "EQ 3",   "EQ 4", "Earthquake", "LL 1", "LL 2",
        "LL 3",      "LL 4",   "Live Load", "WL 1",   "WL 2", "WL 3",       "WL 4", "Wind Load"};
    EXPECT_EQ(std::vector<std::string>(p.begin(), p.end()), expected);

    // The template's nine user cases fill List1 in sheet order from row 2. Selfweight in row 1 is
    // not in it.
    AddLoadCaseForm::State s = AddLoadCaseForm::Load(book);
    EXPECT_EQ(s.InitialCount, 9);
    EXPECT_EQ(s.List1.front(), "LL4");
    // A successful Add returns nullopt and appends the name to List1.
    EXPECT_EQ(AddLoadCaseForm::Add(s, "Dead Load"), std::nullopt);
    EXPECT_EQ(s.List1.back(), "Dead Load");
    // Refusals compare names trimmed and without regard to case, against List1 and also against
    // Selfweight, which List1 does not hold. A name that trims to nothing is neither refused nor
    // added.
    const struct {
        const char* text;
        bool repeated;  // refused; else blank, nothing happens
    } cases[] = {{"dead load", true}, {" DEAD LOAD ", true}, {"SELFWEIGHT", true},
                 {"ll4", true},       {"   ", false},        {"", false}};
    for (const auto& c : cases) {
        const FormCheck f = AddLoadCaseForm::Add(s, c.text);
        EXPECT_EQ(f.has_value(), c.repeated) << c.text;
        if (f) {
            EXPECT_EQ(f->message, "Load case can not be repeated.") << c.text;
            EXPECT_EQ(f->icon, MsgIcon::Exclamation) << c.text;
        }
        // 9 template cases plus "Dead Load"; no refused or blank name changes the count.
        EXPECT_EQ(s.List1.size(), 10u) << c.text;
    }
}

TEST_F(LoadCaseForms, AddedCasesGetARowAndATripletInEveryCombination) {
    // Store trims the names and writes them after the last case row, 10, so A lands on row 11 and
    // B on row 12, both active.
    AddLoadCaseForm::State s = AddLoadCaseForm::Load(book);
    AddLoadCaseForm::Add(s, " A ");
    AddLoadCaseForm::Add(s, "B");
    AddLoadCaseForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 11, 1), "A");
    EXPECT_EQ(Cell(kLoadCasesSheet, 11, 2), "TRUE");
    EXPECT_EQ(Cell(kLoadCasesSheet, 12, 1), "B");
    EXPECT_EQ(Cell(kLoadCasesSheet, 12, 2), "TRUE");
    const int combos = book.SheetIndex(kCombinationsSheet);
    // The template's combinations end at row 32, so each added case gets a triplet of name, flag
    // and factor below it in each of the four columns: A in rows 33 to 35, B in rows 36 to 38.
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(book.SheetCellText(combos, 33, c), "A");
        EXPECT_EQ(book.SheetCellText(combos, 34, c), "TRUE");
        // The factor is written as the number 1, not as a text.
        EXPECT_EQ(book.SheetValue(combos, 35, c).kind, CellValue::Kind::Number);
        EXPECT_EQ(book.SheetCellNumber(combos, 35, c), 1);
        EXPECT_EQ(book.SheetCellText(combos, 36, c), "B");
        EXPECT_EQ(book.SheetCellText(combos, 37, c), "TRUE");
        EXPECT_EQ(book.SheetCellNumber(combos, 38, c), 1);
    }
    EXPECT_EQ(LastRow(kCombinationsSheet), 38);
}

TEST_F(LoadCaseForms, AddWritesNothingWhenAWriteFails) {
    // The whole book is snapshotted, so the comparison covers every sheet and not only the
    // combinations.
    const auto before = test::BookContent(book);
    book.SetCurrentSheet(book.SheetIndex(kCombinationsSheet));
    book.SetRowLimit(36);  // B's triplet does not fit
    AddLoadCaseForm::State s = AddLoadCaseForm::Load(book);
    AddLoadCaseForm::Add(s, "A");
    AddLoadCaseForm::Add(s, "B");
    // A's rows 33 to 35 fit under the limit of 36 but B's rows 36 to 38 do not. Store throws
    // FundaraError, and the book must equal the snapshot, so neither A's triplet nor the new case
    // rows may remain.
    EXPECT_THROW(AddLoadCaseForm::Store(book, s), FundaraError);
    // The row limit is set on the current sheet, so the combinations sheet is made current again
    // before the limit is lifted for the comparison.
    book.SetCurrentSheet(book.SheetIndex(kCombinationsSheet));
    book.SetRowLimit(65536);
    EXPECT_EQ(test::BookContent(book), before);
}

TEST_F(LoadCaseForms, ChangeWithNothingChangedLeavesEveryCell) {
    // "ll4 " differs from LL4 only by case and a trailing space. An unchanged Store must not
    // rewrite it to the case's spelling.
    SetEntry(kUniformLoadsSheet, 1, 1, "ll4 ");
    const auto before = test::BookContent(book);
    const LoadCaseForm::State s = LoadCaseForm::Load(book);
    ASSERT_EQ(s.Names.size(), 9u);
    EXPECT_EQ(LoadCaseForm::Validate(s), std::nullopt);
    LoadCaseForm::Store(book, s);
    EXPECT_EQ(test::BookContent(book), before);
    // The case k places after Selfweight has its triplet in rows 3+3k to 5+3k; for example WLD4, k
    // = 5, holds rows 18 to 20. So rows 19, 22, 25 and 28 are the DLLL flags of WLD4, WLD1, WLU4
    // and WLU1, and they stay FALSE.
    for (int row : {19, 22, 25, 28}) EXPECT_EQ(Cell(kCombinationsSheet, row, 2), "FALSE") << row;
}

TEST_F(LoadCaseForms, RenameReachesTheCasesTheCombinationsAndTheLoads) {
    // Only the loosely matching "ll4 " should follow the rename; LL1 in row 2 is another case.
    SetEntry(kUniformLoadsSheet, 1, 1, "ll4 ");
    SetEntry(kUniformLoadsSheet, 2, 1, "LL1");
    LoadCaseForm::State s = LoadCaseForm::Load(book);
    s.Names[0] = " Live 4 ";
    // The new name is written trimmed. LL4's name row 6 takes it in every combination, while its
    // flag row 7 keeps the template's values, with LL4 left out of DLWLU.
    LoadCaseForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 1), "Live 4");
    EXPECT_EQ(CombinationRow(6), All("Live 4"));
    EXPECT_EQ(CombinationRow(7), (std::vector<std::string>{"TRUE", "TRUE", "TRUE", "FALSE"}));
    // Loads match the old name trimmed and without regard to case, so both "LL4" and "ll4 " become
    // "Live 4".
    EXPECT_EQ(Cell(kPointLoadsSheet, 1, 1), "Live 4");
    EXPECT_EQ(Cell(kUniformLoadsSheet, 1, 1), "Live 4");
    EXPECT_EQ(Cell(kUniformLoadsSheet, 2, 1), "LL1");
    EXPECT_EQ(Cell(kPointLoadsSheet, 2, 1), "LL1");
}

TEST_F(LoadCaseForms, SwappedNamesMapEachLoadFromItsOldName) {
    LoadCaseForm::State s = LoadCaseForm::Load(book);
    // The names of rows 2 and 3 are exchanged.
    s.Names[0] = "LL1";
    s.Names[1] = "LL4";
    // Each load is mapped from its old name in one step. Renaming one name after the other would
    // leave both rows with the same name.
    LoadCaseForm::Store(book, s);
    EXPECT_EQ(Cell(kPointLoadsSheet, 1, 1), "LL1");  // the load of the old LL4
    EXPECT_EQ(Cell(kPointLoadsSheet, 2, 1), "LL4");
    EXPECT_EQ(Cell(kCombinationsSheet, 6, 1), "LL1");
}

TEST_F(LoadCaseForms, StatusChangesAloneReachTheCombinations) {
    LoadCaseForm::State s = LoadCaseForm::Load(book);
    // Only LL4's status changes.
    s.Enabled[0] = false;
    LoadCaseForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 2), "FALSE");
    // LL4's flag row 7 goes FALSE in all four combinations, while row 19, WLD4's flag in DLLL, is
    // not written because WLD4's status did not change.
    EXPECT_EQ(CombinationRow(7), All("FALSE"));
    EXPECT_EQ(Cell(kCombinationsSheet, 19, 2), "FALSE");  // WLD4 stays out of DLLL

    // Load reads the stored status back from the LoadCases sheet.
    s = LoadCaseForm::Load(book);
    EXPECT_FALSE(s.Enabled[0]);
    s.Enabled[0] = true;
    LoadCaseForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 2), "TRUE");
    // Switching LL4 back on writes TRUE to all four combinations, DLWLU included, whose template
    // flag for LL4 was FALSE. A changed case overrides each combination's own choice.
    EXPECT_EQ(CombinationRow(7), All("TRUE"));
    EXPECT_EQ(Cell(kCombinationsSheet, 19, 2), "FALSE");
}

TEST_F(LoadCaseForms, ChangeRefusesRepeatedAndBlankNames) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"ll1", "Names can not be repeated."},
                 {" LL1 ", "Names can not be repeated."},
                 {"selfweight", "Names can not be repeated."},
                 {"  ", "Blank names are not allowed."},
                 {"", "Blank names are not allowed."}};
    for (const auto& c : cases) {
        // Each case starts from a fresh Load and changes only Names[0], LL4. "ll1" clashes with
        // row 3 and "selfweight" with row 1, compared trimmed and without regard to case. Every
        // refusal points at the field "Combo1".
        LoadCaseForm::State s = LoadCaseForm::Load(book);
        s.Names[0] = c.name;
        const FormCheck f = LoadCaseForm::Validate(s);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->message, c.message) << c.name;
        EXPECT_EQ(f->icon, MsgIcon::Critical);
        EXPECT_EQ(f->field, "Combo1");
    }
}

TEST_F(LoadCaseForms, RemoveDeletesTheRowTheTripletAndTheLoads) {
    // The first pass runs on the template. The second changes DL4's name in COMBINATION 1 (row 12,
    // column 1) to "x", so the triplet must be found by position rather than by the name it holds.
    for (bool renamedCell : {false, true}) {
        SCOPED_TRACE(renamedCell ? "name cell changed" : "template");
        // Reloading at the top of each pass undoes the removal made by the pass before.
        LoadBuiltinBook(book, kProjectTemplateBook);
        if (renamedCell) SetEntry(kCombinationsSheet, 12, 1, "x");
        RemoveLoadCaseForm::State s = RemoveLoadCaseForm::Load(book);
        ASSERT_EQ(s.Combo1.size(), 9u);
        // Index 2 counts from 0 over the user cases LL4, LL1, DL4.
        RemoveLoadCaseForm::Remove(book, s, 2);  // DL4
        // The case row goes at once: 10 rows become 9, and DL1 moves up from row 5 to row 4.
        EXPECT_EQ(CountRows(book, kLoadCasesSheet, 1), 9);
        EXPECT_EQ(Cell(kLoadCasesSheet, 4, 1), "DL1");
        EXPECT_EQ(LastRow(kCombinationsSheet), 32) << "triplets wait for Close";
        RemoveLoadCaseForm::Store(book, s);
        // Store deletes DL4's rows 12 to 14, so the last row drops from 32 to 29, and DL1's
        // triplet moves up into rows 12 to 14 with its DLLL factor of 1.2.
        EXPECT_EQ(LastRow(kCombinationsSheet), 29);
        EXPECT_EQ(CombinationRow(12), All("DL1"));
        EXPECT_EQ(CombinationRow(13), All("TRUE"));
        EXPECT_EQ(Cell(kCombinationsSheet, 14, 2), "1.2");
        // DL4's point load goes with the case: 8 loads become 7, and DL1's load moves up to row 3
        // with its values.
        EXPECT_EQ(CountRows(book, kPointLoadsSheet, 1), 7);
        EXPECT_EQ(Cell(kPointLoadsSheet, 3, 1), "DL1");
        EXPECT_EQ(book.SheetCellNumber(book.SheetIndex(kPointLoadsSheet), 3, 3), -8.61);
    }
}

TEST_F(LoadCaseForms, RemovalsReplayInTheOrderMade) {
    // A ninth point load whose case matches DL1 only when trimmed and compared without regard to
    // case.
    SetEntry(kPointLoadsSheet, 9, 1, " dl1");
    RemoveLoadCaseForm::State s = RemoveLoadCaseForm::Load(book);
    RemoveLoadCaseForm::Remove(book, s, 2);  // DL4, row 4
    // After the first removal DL1 sits at index 2 and in row 4. The recorded number is the row at
    // the time of removal, 4, not the template row 5, so Store has to replay the removals in the
    // order made.
    RemoveLoadCaseForm::Remove(book, s, 2);  // DL1, now row 4
    EXPECT_EQ(s.RemovedNames[1].number, 4);
    RemoveLoadCaseForm::Store(book, s);
    // Two triplets go, 32 - 6 = 26, and WLD4's triplet rises from rows 18 to 20 into rows 12 to
    // 14.
    EXPECT_EQ(LastRow(kCombinationsSheet), 26);
    EXPECT_EQ(CombinationRow(12), All("WLD4"));
    // The 9 point loads lose DL4's, DL1's and the " dl1" one, which leaves 6.
    EXPECT_EQ(CountRows(book, kPointLoadsSheet, 1), 6);
}

TEST_F(LoadCaseForms, ClearKeepsTheSelfweightAndStartsAgainFromRowTwo) {
    // Row 1 keeps Selfweight. The combinations keep rows 1 to 5, which end with Selfweight's
    // triplet in rows 3 to 5. Every load sheet is left empty.
    LoadCasePropertiesForm::Clear(book);
    EXPECT_EQ(Cell(kLoadCasesSheet, 1, 1), "Selfweight");
    for (int r = 2; r <= 10; ++r) EXPECT_EQ(Cell(kLoadCasesSheet, r, 1), "") << r;
    EXPECT_EQ(LastRow(kCombinationsSheet), 5);
    for (const char* sheet : kLoadSheets) EXPECT_EQ(LastRow(sheet), 0) << sheet;
    EXPECT_FALSE(LoadCasePropertiesForm::CommandsEnabled(book));

    // With no user case left the count starts at 0. The first added case takes row 2, and its
    // triplet takes rows 6 to 8, right after Selfweight's.
    AddLoadCaseForm::State s = AddLoadCaseForm::Load(book);
    EXPECT_EQ(s.InitialCount, 0);
    AddLoadCaseForm::Add(s, "A");
    AddLoadCaseForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 1), "A");
    EXPECT_EQ(CombinationRow(6), All("A"));
    EXPECT_EQ(CombinationRow(7), All("TRUE"));
    EXPECT_EQ(LastRow(kCombinationsSheet), 8);
}

TEST_F(LoadCaseForms, SelfweightOption) {
    // The template's Selfweight row is active, so the form opens on Include.
    SelfweightForm::State s = SelfweightForm::Load(book);
    EXPECT_EQ(s.choice, SelfweightForm::Choice::Include);

    // Off and on again: B1 and row 4 of every combination.
    s.choice = SelfweightForm::Choice::Ignore;
    // While other cases are active, turning Selfweight off passes.
    EXPECT_EQ(SelfweightForm::Validate(s, SelfweightForm::NoOtherActiveCase(book)), std::nullopt);
    // Store writes B1 of LoadCases (row 1, column 2) and Selfweight's flag, row 4, in all four
    // combinations.
    SelfweightForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 1, 2), "FALSE");
    EXPECT_EQ(CombinationRow(4), All("FALSE"));
    s = SelfweightForm::Load(book);
    EXPECT_EQ(s.choice, SelfweightForm::Choice::Ignore);
    s.choice = SelfweightForm::Choice::Include;
    SelfweightForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 1, 2), "TRUE");
    EXPECT_EQ(CombinationRow(4), All("TRUE"));

    // An unchanged option keeps a combination's own choice.
    SetEntry(kCombinationsSheet, 4, 4, "FALSE");
    // Load then Store with the choice unchanged writes no combination flag, so the FALSE set by
    // hand in DLWLU's row 4 stays.
    SelfweightForm::Store(book, SelfweightForm::Load(book));
    EXPECT_EQ(Cell(kCombinationsSheet, 4, 4), "FALSE");
}

TEST_F(LoadCaseForms, SelfweightNeedsAnotherActiveCaseToGoOff) {
    // Turning rows 2 to 10 off leaves Selfweight as the only active case.
    for (int r = 2; r <= 10; ++r) SetEntry(kLoadCasesSheet, r, kCaseActive, "FALSE");
    SelfweightForm::State s = SelfweightForm::Load(book);
    s.choice = SelfweightForm::Choice::Ignore;
    // NoOtherActiveCase is worked out on the book and passed in, and Validate refuses Ignore while
    // it is true.
    const FormCheck f = SelfweightForm::Validate(s, SelfweightForm::NoOtherActiveCase(book));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->message, "You need at least one active load case.");
    EXPECT_EQ(f->icon, MsgIcon::Critical);
    // With only row 1 left there is no other case at all, and Ignore is still refused.
    OnlySelfweight();
    EXPECT_TRUE(SelfweightForm::Validate(s, SelfweightForm::NoOtherActiveCase(book)));
    s.choice = SelfweightForm::Choice::Include;
    // Include passes whatever state the other cases are in.
    EXPECT_EQ(SelfweightForm::Validate(s, SelfweightForm::NoOtherActiveCase(book)), std::nullopt);
}

TEST_F(LoadCaseForms, SelfweightWithoutCombinationsWritesOnlyTheCase) {
    book.SetCurrentSheet(book.SheetIndex(kCombinationsSheet));
    // The combinations sheet is emptied of its contents before the store.
    ClearSheet(book, ClearKind::Contents);
    SelfweightForm::State s = SelfweightForm::Load(book);
    s.choice = SelfweightForm::Choice::Ignore;
    // With the combinations sheet empty, Store writes only B1 and adds no combination rows, so
    // that sheet's last used row stays 0.
    SelfweightForm::Store(book, s);
    EXPECT_EQ(Cell(kLoadCasesSheet, 1, 2), "FALSE");
    EXPECT_EQ(LastRow(kCombinationsSheet), 0);
}

TEST_F(LoadCaseForms, RowSetDeletesAlikeWithAndWithoutFormulas) {
    // Rows 1..8 of numbers r*10; rows 2, 3, 6 go. With a formula on the sheet the rows go by
    // the sheet's own deletes and the formula follows its cells.
    std::vector<bool> gone(9, false);
    // gone is indexed by row number, so index 0 is unused and 9 entries cover rows 1 to 8. Row 9,
    // where the formula goes, has no entry.
    gone[2] = gone[3] = gone[6] = true;
    for (bool formula : {false, true}) {
        SCOPED_TRACE(formula ? "formula" : "constants");
        Book b;
        for (int r = 1; r <= 8; ++r) b.SetCellNumber(r, 1, r * 10);
        b.SetCellText(8, 2, "last");
        if (formula) b.SetCellFormula(9, 1, "A7+A8");
        DeleteRowSet(b, 1, gone);
        // Removing rows 2, 3 and 6 (20, 30 and 60) leaves 10, 40, 50, 70 and 80 in rows 1 to 5.
        // The text in row 8 moves with its row to row 5.
        const std::vector<double> kept = {10, 40, 50, 70, 80};
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(b.CellNumber(static_cast<int>(i) + 1, 1), kept[i]) << i;
        EXPECT_EQ(b.CellText(5, 2), "last");
        // The formula row 9 moves up three rows to row 6, and its references follow A7 and A8 to
        // rows 4 and 5, so it gives 70 + 80 = 150.
        EXPECT_EQ(b.LastUsedRow(), formula ? 6 : 5);
        if (formula) {
            EXPECT_EQ(b.CellNumber(6, 1), 150);
        }
    }
}
