// The load-case and combination dialogs on a project whose "LoadCases" and "Combinations" hold
// wholly blank rows or columns (which the run passes over): each dialog numbers the cases and
// combinations as the run does, its write packs the gaps away, case k then stands in row k of
// "LoadCases" and in rows 3k..3k+2 of every combination, and Run > Analysis analyses the result,
// each combination's reactions balancing its factored loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/InputCheck.h"
#include "analysis/LoadFunc.h"
#include "analysis/TemplateLoads.h"
#include "input/loads/CombinationForms.h"
#include "input/loads/LoadCaseForms.h"
#include "input/loads/LoadCombinationsForm.h"
#include "input/loads/SelfweightForm.h"
#include "support/MenuRun.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::test;

namespace {

// These are the factors of the template's four combinations, in column order. Each set is keyed by
// case name, as Without erases by name.
const std::vector<Factors> kTemplate = {kCombination1, kDlll, kDlllwld, kDlwlu};

// The template's factors with some cases left out of every combination.
std::vector<Factors> Without(std::vector<Factors> combinations,
                             const std::vector<std::string>& cases) {
    // Erasing a case from every combination gives the loads the run balances once a dialog has
    // removed, disabled or ignored that case.
    for (Factors& f : combinations)
        for (const std::string& c : cases) f.erase(c);
    return combinations;
}

// Every helper works on the shared project book, which Fresh reloads from the template for each
// scenario.
Book& Project() { return RurururDataBook(); }

int Sheet(const char* name) { return Project().SheetIndex(name); }

std::string Cell(const char* sheet, int row, int col) {
    return Project().SheetCellText(Sheet(sheet), row, col);
}

// Blank rows before `row`, or a blank column before `col`.
void BlankRows(const char* sheet, int row, int count = 1) {
    // InsertRows pushes the row and those below it down. BlankRows(kLoadCasesSheet, 4) leaves row
    // 4 blank and moves the case that stood there to row 5.
    SelectSheet(Project(), sheet);
    InsertRows(Project(), row, count);
}
void BlankColumn(const char* sheet, int col) {
    SelectSheet(Project(), sheet);
    // The range spans every row, so column col is blank from top to bottom and the columns from
    // col on move right: combination 2 then stands in column 3.
    Project().InsertRange(1, col, Project().RowLimit(), col, ShiftKind::Horizontal);
}

// One scenario holds its label, the gaps it opens, the dialog's steps and the combinations the run
// is expected to solve.
struct Case {
    const char* what;
    std::function<void()> gaps;
    std::function<void()> dialog;  // what the user does, as the dialog's form does it
    std::vector<Factors> factors;  // the combinations the run then solves
    // When this is false, Check skips ExpectPacked but still checks that the combinations and
    // LoadCases agree.
    bool packed = true;            // the write packs the gaps away
};

class CaseNumbering : public ::testing::Test {
protected:
    // The load offset hook and the results flag left by a run are cleared so that later tests
    // start without them.
    ~CaseNumbering() override {
        SetLoadOffsetSource(nullptr);
        programState().ResultsValid = false;
    }

    // The template with its four combinations active.
    void Fresh() {
        // The project, calc and element books are all reloaded, so no scenario sees another's gaps
        // or writes.
        LoadBuiltinBook(Project(), kProjectTemplateBook);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        // This installs the offset used by the run; the destructor removes it again.
        SetLoadOffsetSource(&TemplateLoadOffset);
        // Row 2 of each combination column holds its active flag; all four are set to TRUE to
        // match the four sets of kTemplate.
        for (int c = 1; c <= 4; ++c)
            Project().SetSheetCellEntry(Sheet(kCombinationsSheet), 2, c, "TRUE");
        // Earlier prompts are cleared so that Check's empty check covers only this scenario's
        // dialog and run.
        platform.prompter.shown.clear();
    }

    // Case k in row k of "LoadCases" and in rows 3k..3k+2 of every combination, combination i
    // in column i.
    static void ExpectPacked() {
        // LoadCaseRows gives each case's sheet row in the run's order; packed means case k is in
        // row k, with no blank row left.
        const std::vector<int> cases = LoadCaseRows(Project());
        for (std::size_t k = 1; k <= cases.size(); ++k)
            EXPECT_EQ(cases[k - 1], static_cast<int>(k));
        // The table maps its row and combination numbers to sheet rows and columns, and identity
        // maps mean every gap is gone.
        const CombinationTable table(Project());
        for (int r = 1; r <= table.Rows(); ++r) EXPECT_EQ(table.Row(r), r);
        for (int i = 1; i <= table.Count(); ++i) EXPECT_EQ(table.Column(i), i);
    }

    // Every combination names case k where the run reads case k.
    static void ExpectCasesAgree() {
        const Book& p = Project();
        const std::vector<int> cases = LoadCaseRows(p);
        // The comparison goes through both mappings, so it still holds while gaps remain, which is
        // what the unpacked scenario needs.
        const CombinationTable table(p);
        for (int i = 1; i <= table.Count(); ++i)
            for (std::size_t k = 1; k <= cases.size(); ++k)
                EXPECT_EQ(p.SheetCellText(table.Sheet(),
                                          table.Row(CombinationCaseRow(static_cast<int>(k))),
                                          table.Column(i)),
                          p.SheetCellText(Sheet(kLoadCasesSheet), cases[k - 1], kCaseName))
                    << "combination " << i << ", case " << k;
    }

    // The case's gaps, its dialog, then the run.
    void Check(const Case& c) {
        // Failures are labelled with the scenario's text.
        SCOPED_TRACE(c.what);
        Fresh();
        c.gaps();
        c.dialog();
        if (c.packed) ExpectPacked();
        ExpectCasesAgree();
        // The fault text is built only when the expectation fails, so *fault is dereferenced only
        // when it holds a value.
        const std::optional<InputFault> fault = FirstInputFault(Project());
        EXPECT_FALSE(fault) << InputFaultText(*fault);

        // The run must succeed with no prompt and leave an engine with one analysis per expected
        // combination: four for most scenarios, and five once NEW is added.
        const MenuRun run = RunAnalysisFromMenu();
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        ASSERT_TRUE(run.engine);
        ASSERT_EQ(run.engine->GetNumOfAnalysis(), static_cast<int>(c.factors.size()));
        // Analysis a, counted from 1, must have reactions that balance the template loads factored
        // by the a-th set.
        for (std::size_t a = 1; a <= c.factors.size(); ++a)
            ExpectBalance(*run.engine, static_cast<int>(a), TemplateLoads(c.factors[a - 1]), true);
    }

    ScopedPlatform platform;
};

}  // namespace

TEST_F(CaseNumbering, DialogsOnGapsWriteWhatTheRunReadsAndItAnalysesIt) {
    const Case cases[] = {
        {"Add Load Case X after a blank row of LoadCases", [] { BlankRows(kLoadCasesSheet, 4); },
         [] {
             AddLoadCaseForm::State s = AddLoadCaseForm::Load(Project());
             // Though a blank row sits at row 4, the list holds nine cases and adding X is not
             // refused.
             ASSERT_EQ(s.List1.size(), 9u);
             ASSERT_FALSE(AddLoadCaseForm::Add(s, "X"));
             AddLoadCaseForm::Store(Project(), s);
             // Once packed, OVER is case 10 in row 10 and X is case 11 in row 11; their triplets
             // start at rows 3 × 10 = 30 and 3 × 11 = 33 in each of the four combinations.
             EXPECT_EQ(Cell(kLoadCasesSheet, 10, 1), "OVER");
             EXPECT_EQ(Cell(kLoadCasesSheet, 11, 1), "X");
             for (int c = 1; c <= 4; ++c) {
                 EXPECT_EQ(Cell(kCombinationsSheet, 30, c), "OVER");
                 EXPECT_EQ(Cell(kCombinationsSheet, 33, c), "X");
             }
         },
         kTemplate},
        {"Remove Load Case DL4 with blank rows in LoadCases and Combinations",
         [] {
             BlankRows(kLoadCasesSheet, 3);
             BlankRows(kCombinationsSheet, 9);
         },
         [] {
             RemoveLoadCaseForm::State s = RemoveLoadCaseForm::Load(Project());
             // DL4 is the third entry of the list. Once it is gone and the gaps are packed, DL1 is
             // case 4, with its name in row 12 = 3 × 4 of combination 2 and its factor 1.2 two
             // rows lower.
             ASSERT_EQ(s.Combo1.at(2), "DL4");
             RemoveLoadCaseForm::Remove(Project(), s, 2);
             RemoveLoadCaseForm::Store(Project(), s);
             EXPECT_EQ(Cell(kLoadCasesSheet, 4, 1), "DL1");
             EXPECT_EQ(Cell(kCombinationsSheet, 12, 2), "DL1");
             EXPECT_EQ(Cell(kCombinationsSheet, 14, 2), "1.2");
         },
         Without(kTemplate, {"DL4"})},
        {"Change Load Cases, OK untouched, three blank rows in LoadCases",
         [] { BlankRows(kLoadCasesSheet, 2, 3); },
         [] {
             const LoadCaseForm::State s = LoadCaseForm::Load(Project());
             ASSERT_EQ(s.Names.size(), 9u);
             // Nothing is edited and validation passes, yet the store still packs: DL1, the fifth
             // case, lands in row 15 = 3 × 5 of the combinations.
             ASSERT_FALSE(LoadCaseForm::Validate(s));
             LoadCaseForm::Store(Project(), s);
             EXPECT_EQ(Cell(kCombinationsSheet, 15, 1), "DL1");
         },
         kTemplate},
        {"Change Load Cases: WLD1 disabled, a blank row in Combinations",
         [] { BlankRows(kCombinationsSheet, 20); },
         [] {
             LoadCaseForm::State s = LoadCaseForm::Load(Project());
             ASSERT_EQ(s.Names.at(5), "WLD1");
             // Disabling WLD1, the sixth name, drops it from the run, and renaming the first case
             // carries into the PointLoads sheet too.
             s.Enabled[5] = false;
             s.Names[0] = "Live 4";
             LoadCaseForm::Store(Project(), s);
             EXPECT_EQ(Cell(kPointLoadsSheet, 1, 1), "Live 4");
         },
         Without(kTemplate, {"WLD1"})},
        {"Combination Editor, OK untouched, a blank row in Combinations",
         [] { BlankRows(kCombinationsSheet, 9); },
         [] {
             LoadCombinationsForm::State s = LoadCombinationsForm::Load(Project());
             // The editor reads through the gap: in the second combination, case 5 is DL1 at 1.2,
             // case 10 is OVER, and WLU1 is not included.
             const CombClass& dlll = s.CombList.at(1);
             EXPECT_EQ(dlll.CaseNames.at(4), "DL1");
             EXPECT_EQ(FactorDisplay(dlll.CaseFactors.at(4)), "1.2000");
             EXPECT_EQ(dlll.CaseNames.at(9), "OVER");
             EXPECT_FALSE(dlll.CaseIncluded.at(8));  // WLU1
             ASSERT_FALSE(LoadCombinationsForm::Validate(s));
             LoadCombinationsForm::Store(Project(), s);
         },
         kTemplate},
        {"Combination Editor, OK untouched, a blank column in Combinations",
         [] { BlankColumn(kCombinationsSheet, 2); },
         [] {
             LoadCombinationsForm::State s = LoadCombinationsForm::Load(Project());
             // The blank column is passed over, so the editor still lists four combinations.
             ASSERT_EQ(s.CombList.size(), 4u);
             ASSERT_FALSE(LoadCombinationsForm::Validate(s));
             LoadCombinationsForm::Store(Project(), s);
         },
         kTemplate},
        {"Selfweight off, a blank row above the self weight's triplet",
         [] {
             // Row 3 is the first row of case 1's triplet, so the gaps sit above the self weight
             // in both sheets.
             BlankRows(kCombinationsSheet, 3);
             BlankRows(kLoadCasesSheet, 1);
         },
         [] {
             SelfweightForm::State s = SelfweightForm::Load(Project());
             ASSERT_EQ(s.choice, SelfweightForm::Choice::Include);
             // Ignoring the self weight removes it from every combination, so the run solves the
             // template without it.
             s.choice = SelfweightForm::Choice::Ignore;
             SelfweightForm::Store(Project(), s);
         },
         Without(kTemplate, {"Selfweight"})},
        {"Create Combination NEW, a blank row in Combinations",
         [] { BlankRows(kCombinationsSheet, 9); },
         [] {
             AddCombinationForm::State s = AddCombinationForm::Load(Project());
             // Adding NEW makes a fifth combination that the run solves with kCombination1's
             // factors; this scenario does not expect the sheets to be packed.
             ASSERT_FALSE(AddCombinationForm::Add(s, "NEW"));
             AddCombinationForm::Store(Project(), s);
         },
         {kCombination1, kDlll, kDlllwld, kDlwlu, kCombination1},
         false},
    };
    // Check reloads the template for each scenario, so they can run in one test without affecting
    // each other.
    for (const Case& c : cases) Check(c);
}
