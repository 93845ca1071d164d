/*
 * Implements the three combination dialogs' state and their writes to the "Combinations" sheet.
 * Each sub-dialog's Load reads the named columns into a State, and Add and Remove change only that
 * State. Store writes the changes into the book when the dialog closes, so the project is
 * untouched until then. table.Row turns the layout's row constants into the sheet rows used. Clear
 * and the removal run inside a ChangeGroup, and creation blanks its own columns on failure.
 * KeepCurrentSheet puts back the sheet that was current.
 */
#include "input/loads/CombinationForms.h"

#include <algorithm>
#include <functional>

#include "input/loads/LoadCases.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"

namespace fundara {

using namespace project;

namespace {

// The combinations (CombinationTable) that have a name, with their columns, in order.
std::vector<RemoveCombinationForm::Entry> NamedColumns(const Book& project) {
    std::vector<RemoveCombinationForm::Entry> entries;
    const CombinationTable table(project);
    for (int i = 1; i <= table.Count(); ++i) {
        const int c = table.Column(i);
        std::string name = project.SheetCellText(table.Sheet(), table.Row(kCombinationNameRow), c);
        // Blank or whitespace-only names are skipped; a kept name stays untrimmed.
        if (!Trim(name).empty()) entries.push_back({std::move(name), c});
    }
    return entries;
}

}  // namespace

// ---- Load Combinations ------------------------------------------------------------------------

bool CombinationsForm::CommandsEnabled(Book& project) { return CountCombinations(project) > 0; }

FormCheck CombinationsForm::Validate(Book& project) { return CombinationsFault(project); }

const std::string& CombinationsForm::ClearQuestion() {
    static const std::string text = "Do you want to erase all combinations?";
    return text;
}

void CombinationsForm::Clear(Book& project) {
    KeepCurrentSheet keep(project);
    // Declared after keep, so the group ends before the sheet is put back.
    const ChangeGroup group(project);
    DeleteAllRows(project, kCombinationsSheet);
}

// ---- Create Combination -----------------------------------------------------------------------

AddCombinationForm::State AddCombinationForm::Load(Book& project) {
    State s;
    for (RemoveCombinationForm::Entry& e : NamedColumns(project))
        s.List1.push_back(std::move(e.name));
    // Store writes the names from this index on.
    s.InitialCount = static_cast<int>(s.List1.size());
    return s;
}

FormCheck AddCombinationForm::Add(State& s, const std::string& text) {
    std::string name = Trim(text);
    // A blank text gives no fault and no change.
    if (name.empty()) return std::nullopt;
    // The match is exact, so "Comb 1" and "COMB 1" can both be added.
    if (std::find(s.List1.begin(), s.List1.end(), name) != s.List1.end())
        return FormFault{"Combo1", "Combination can not be repeated.", 0, "Fundara",
                         MsgIcon::Exclamation};
    s.List1.push_back(std::move(name));
    return std::nullopt;
}

// The new columns lie beyond the last used one, blank: a failure blanks them again, which
// undoes the write at the cost of the cells written (a change group would copy the book). Their
// rows are those of the combination table, so that rows the table passes over stay blank and
// the new triplets stand beside the others.
void AddCombinationForm::Store(Book& project, const State& s) {
    // Nothing was added, so the book is not touched.
    if (static_cast<int>(s.List1.size()) <= s.InitialCount) return;
    const std::vector<std::string> cases = LoadCaseNames(project);
    const CombinationTable table(project);
    KeepCurrentSheet keep(project);
    // When the sheet cannot be selected, nothing is written and no fault is returned.
    if (!SelectSheet(project, kCombinationsSheet)) return;
    // With column 5 as the last used one, two added names go to columns 6 and 7.
    const int first = project.LastUsedCol() + 1;
    int c = first;
    try {
        for (std::size_t i = static_cast<std::size_t>(s.InitialCount); i < s.List1.size();
             ++i, ++c) {
            project.SetCellText(table.Row(kCombinationNameRow), c, s.List1[i]);
            project.SetCellLogical(table.Row(kCombinationActiveRow), c, true);
            for (std::size_t k = 1; k <= cases.size(); ++k) {
                const int kk = static_cast<int>(k);
                // Each case name is written as text, one triplet per case: name, TRUE and factor
                // 1.
                project.SetCellText(table.Row(CombinationCaseRow(kk)), c, cases[k - 1]);  // text
                project.SetCellLogical(table.Row(CombinationIncludedRow(kk)), c, true);
                project.SetCellNumber(table.Row(CombinationFactorRow(kk)), c, 1);
            }
        }
    } catch (...) {  // blank the columns begun, then pass on whatever it was
        // The rows to blank reach the sheet row of the last case's factor row, or of the active
        // row when that is lower on the sheet (for example when there are no cases).
        const int rows = table.Row(std::max(CombinationFactorRow(static_cast<int>(cases.size())),
                                            static_cast<int>(kCombinationActiveRow)));
        // Columns first to c, the one being written when it failed, blanked from row 1 and kept
        // within the sheet's limits.
        project.ClearRange(1, first, std::min(rows, project.RowLimit()),
                           std::min(c, project.ColLimit()), ClearKind::Contents);
        // The original exception reaches the caller once the columns are blank.
        throw;
    }
}

std::vector<std::string> AddCombinationForm::Proposals() {
    std::vector<std::string> proposals;
    // A fixed list, the same for any project.
    for (int i = 1; i <= 20; ++i) proposals.push_back("COMBINATION " + std::to_string(i));
    return proposals;
}

// ---- Remove Combination -----------------------------------------------------------------------

RemoveCombinationForm::State RemoveCombinationForm::Load(Book& project) {
    State s;
    s.List1 = NamedColumns(project);
    return s;
}

const std::string& RemoveCombinationForm::Question() {
    static const std::string text = "Do you want to delete this Combination?";
    return text;
}

FormCheck RemoveCombinationForm::Remove(State& s, int p) {
    // The last entry is refused whatever p is.
    if (s.List1.size() == 1)
        return FormFault{"List1",
                         "You can not remove all Combinations.\nYou must have at least one "
                         "Combination.",
                         0, "Fundara", MsgIcon::Information};
    const auto i = static_cast<std::size_t>(p);
    // at() throws on a bad p before the list changes; the column is kept for Store.
    s.RemovedColumns.push_back(s.List1.at(i).column);
    s.List1.erase(s.List1.begin() + p);
    return std::nullopt;
}

void RemoveCombinationForm::Store(Book& project, const State& s) {
    if (s.RemovedColumns.empty()) return;
    std::vector<int> columns = s.RemovedColumns;
    // Right to left, so a deletion never shifts a column still to delete. Removing 3 and 5 deletes
    // 5 first, and 3 is still 3.
    std::sort(columns.begin(), columns.end(), std::greater<>());
    KeepCurrentSheet keep(project);
    if (!SelectSheet(project, kCombinationsSheet)) return;
    const ChangeGroup group(project);
    for (int c : columns) DeleteCols(project, c);
}

}  // namespace fundara
