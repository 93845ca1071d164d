/*
 * Reads every combination of the combinations sheet into a list, lets the form edit the shown one
 * field by field, checks the list and writes it back whole. Load gathers the case rows of the
 * load-case sheet and hands their names to BuildList, which walks the CombinationTable columns;
 * SaveList reverses it, clearing the sheet and writing one column per combination. Each factor
 * keeps two forms: CaseFactors is the text the editor shows, ReadFactors the formula read from its
 * cell, and SaveList writes the formula back unless SetFactor cleared it. Store wraps SaveList in
 * one ChangeGroup and writes whatever list it is given; Validate reports the first fault of that
 * list.
 */
#include "input/loads/LoadCombinationsForm.h"

#include <algorithm>

#include "input/loads/LoadCases.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/CellValue.h"
#include "workbook/sheet/ChangeGroup.h"

namespace fundara {

using namespace project;

namespace {

// Every fault of this form has the same caption and exclamation icon; record defaults to 0.
FormFault Notice(const char* field, const std::string& message, int record = 0) {
    return FormFault{field, message, record, "Fundara", MsgIcon::Exclamation};
}

// Turns a position counted from 1 into a vector index: k = 1 gives 0, so k must be at least 1.
std::size_t At(int k) { return static_cast<std::size_t>(k - 1); }

// The flag a cell holds, as the run reads it.
bool CellReadsTrue(const Book& project, int sheet, int row, int col) {
    return FlagReadsTrue(project.SheetValue(sheet, row, col));
}

// A factor cell as the editor holds it: a number by its value (not as its format shows it),
// anything else by its text.
std::string FactorText(const CellValue& v) {
    // A number is rendered from its value, so the cell's display format plays no part in the text.
    if (v.IsNumber()) return NumToText(v.number);
    return v.ToText();
}

// A factor as every reader reads it is greater than 0.
bool ValidFactor(const std::string& factor) { return StoredTextNumber(factor).value_or(0) > 0; }

// The combination shown, or null.
CombClass* Current(LoadCombinationsForm::State& s) {
    // CurrentIndex 0 (as Remove leaves it) or past the end gives null, so every editor below then
    // does nothing.
    if (s.CurrentIndex < 1 || s.CurrentIndex > static_cast<int>(s.CombList.size())) return nullptr;
    return &s.CombList[At(s.CurrentIndex)];
}

}  // namespace

LoadCombinationsForm::State LoadCombinationsForm::Load(Book& project) {
    State s;
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    std::vector<std::string> names;
    // Names are collected in load-case order and passed to BuildList, so every combination gets
    // one entry per case in that order.
    for (int r : LoadCaseRows(project)) {
        names.push_back(project.SheetCellText(sheet, r, kCaseName));
        s.Cases.push_back({names.back(), CellReadsTrue(project, sheet, r, kCaseActive)});
    }
    s.CombList = BuildList(project, names);
    // An empty list shows nothing (0); otherwise the first combination is shown.
    s.CurrentIndex = s.CombList.empty() ? 0 : 1;
    return s;
}

std::vector<CombClass> LoadCombinationsForm::BuildList(Book& project,
                                                       const std::vector<std::string>& caseNames) {
    std::vector<CombClass> list;
    const CombinationTable table(project);
    const int sheet = table.Sheet();
    // A sheet index below 1 means there is no combinations sheet, and the list stays empty.
    if (sheet < 1) return list;
    // The reads below use the current sheet, so the combinations sheet is made current and
    // KeepCurrentSheet restores the previous one on return.
    KeepCurrentSheet keep(project);
    project.SetCurrentSheet(sheet);
    const int caseCount = static_cast<int>(caseNames.size());
    // Rows of the table (from 1), read at their rows of the sheet.
    auto text = [&](int r, int c) { return project.CellText(table.Row(r), c); };
    auto formula = [&](int r, int c) { return project.CellFormula(table.Row(r), c); };
    for (int i = 1; i <= table.Count(); ++i) {
        const int c = table.Column(i);
        const std::string name = text(kCombinationNameRow, c);
        // Columns with a blank name are skipped, so a combination's position in the list need not
        // equal its table column.
        if (Trim(name).empty()) continue;
        // Walks up past blank cells, never above the active row: with 20 table rows and cells
        // through row 9, last becomes 9, and only triplets whose case row is within 9 are read.
        int last = table.Rows();  // the column's last used row of the table
        while (last > kCombinationActiveRow &&
               project.GetCellType(table.Row(last), c) == CellType::Blank)
            --last;
        // NewCombination gives one entry per case name; triplets the column lacks keep those
        // entries.
        CombClass comb = NewCombination(name, caseNames);
        comb.Enabled = CellReadsTrue(project, sheet, table.Row(kCombinationActiveRow), c);
        for (int k = 1; k <= caseCount && CombinationCaseRow(k) <= last; ++k) {
            comb.CaseNames[At(k)] = text(CombinationCaseRow(k), c);
            comb.CaseIncluded[At(k)] =
                CellReadsTrue(project, sheet, table.Row(CombinationIncludedRow(k)), c);
            comb.CaseFactors[At(k)] =
                FactorText(project.Value(table.Row(CombinationFactorRow(k)), c));
            // The cell's formula is kept so that SaveList can write an untouched factor back
            // exactly as it was read.
            comb.ReadFactors[At(k)] = formula(CombinationFactorRow(k), c);
        }
        // Rows after the last case's triplet are kept as formulas in Extra and rewritten below the
        // triplets on save.
        for (int r = CombinationCaseRow(caseCount + 1); r <= last; ++r)
            comb.Extra.push_back(formula(r, c));
        list.push_back(std::move(comb));
    }
    return list;
}

void LoadCombinationsForm::SaveList(Book& project, const std::vector<CombClass>& list) {
    KeepCurrentSheet keep(project);
    // If the sheet cannot be selected, nothing is cleared or written.
    if (!SelectSheet(project, kCombinationsSheet)) return;
    // Only contents are cleared, and only when the sheet has a used row.
    if (project.LastUsedRow() > 0)
        project.ClearRange(1, 1, project.LastUsedRow(), project.LastUsedCol(), ClearKind::Contents);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CombClass& comb = list[i];
        // Column is position + 1, so combinations read from scattered columns are written side by
        // side.
        const int c = static_cast<int>(i) + 1;
        project.SetCellText(kCombinationNameRow, c, Trim(comb.Name));
        project.SetCellLogical(kCombinationActiveRow, c, comb.Enabled);
        const int n = static_cast<int>(comb.CaseNames.size());
        for (int k = 1; k <= n; ++k) {
            project.SetCellText(CombinationCaseRow(k), c, Trim(comb.CaseNames[At(k)]));
            project.SetCellLogical(CombinationIncludedRow(k), c, comb.CaseIncluded[At(k)]);
            const std::string& read = comb.ReadFactors[At(k)];
            // An empty formula means the factor was typed (or held no formula), so its text is
            // written instead.
            if (read.empty())
                project.SetCellText(CombinationFactorRow(k), c, comb.CaseFactors[At(k)]);
            else
                project.SetCellFormula(CombinationFactorRow(k), c, read);
        }
        // Extra resumes right after the last triplet written, counted from this combination's own
        // entries; an empty Extra cell is not written but still takes its row.
        int r = CombinationCaseRow(n + 1);
        for (const std::string& cell : comb.Extra) {
            if (!cell.empty()) project.SetCellFormula(r, c, cell);
            ++r;
        }
    }
}

void LoadCombinationsForm::Rename(State& s, const std::string& typed) {
    if (CombClass* comb = Current(s)) comb->Name = Trim(typed);
}

void LoadCombinationsForm::SetEnabled(State& s, bool enabled) {
    if (CombClass* comb = Current(s)) comb->Enabled = enabled;
}

void LoadCombinationsForm::SetIncluded(State& s, int k, bool included) {
    CombClass* comb = Current(s);
    if (comb && k >= 1 && k <= static_cast<int>(comb->CaseIncluded.size()))
        comb->CaseIncluded[At(k)] = included;
}

void LoadCombinationsForm::SetFactor(State& s, int k, const std::string& typed) {
    CombClass* comb = Current(s);
    if (!comb || k < 1 || k > static_cast<int>(comb->CaseFactors.size())) return;
    // Clearing the read formula makes SaveList write the typed text rather than the old formula.
    comb->CaseFactors[At(k)] = DecimalCommaText(typed);
    comb->ReadFactors[At(k)].clear();
}

FormCheck LoadCombinationsForm::Add(State& s, const std::string& name) {
    // The match is exact and untrimmed, so "Dead" and "dead" both pass here; Validate later
    // compares trimmed names ignoring case.
    const bool repeated = std::any_of(s.CombList.begin(), s.CombList.end(),
                                      [&](const CombClass& c) { return c.Name == name; });
    if (repeated) return Notice("Combo1", "Combination can not be repeated.");
    std::vector<std::string> captions;
    for (const CaseRow& row : s.Cases) captions.push_back(row.caption);
    s.CombList.push_back(NewCombination(name, captions));
    // The new combination is last, so its 1-based index equals the list size.
    s.CurrentIndex = static_cast<int>(s.CombList.size());
    return std::nullopt;
}

FormCheck LoadCombinationsForm::Remove(State& s, const std::string& nameText) {
    if (Trim(nameText).empty() || !Current(s))
        return Notice("Combo1", "Select a name from Combination list.");
    if (s.CombList.size() < 2) return Notice("Combo1", "Must have at least one combination.");
    // Current returned non-null above, so CurrentIndex is a valid 1-based position here.
    s.CombList.erase(s.CombList.begin() + (s.CurrentIndex - 1));
    // Nothing is shown after a removal.
    s.CurrentIndex = 0;
    return std::nullopt;
}

FormCheck LoadCombinationsForm::Validate(const State& s) {
    const int n = static_cast<int>(s.CombList.size());
    for (int i = 1; i <= n; ++i)
        if (Trim(s.CombList[At(i)].Name).empty())
            return Notice("Combo1", "No blank entries are allowed.", i);
    // Each name is compared with every earlier one; the fault names the later combination i of the
    // pair.
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j)
            if (EqualsNoCase(Trim(s.CombList[At(i)].Name), Trim(s.CombList[At(j)].Name)))
                return Notice("Combo1", "Duplicate names not allowed.", i);
    const int caseCount = static_cast<int>(s.Cases.size());
    for (int i = 1; i <= n; ++i) {
        const CombClass& comb = s.CombList[At(i)];
        // Only entries for existing cases are checked: with 3 cases and 5 stored factors, factors
        // 4 and 5 are not.
        const int shown = std::min(caseCount, static_cast<int>(comb.CaseFactors.size()));
        for (int k = 1; k <= shown; ++k)
            if (!ValidFactor(comb.CaseFactors[At(k)])) {
                // The control is indexed from 0, so case k = 1 reports "Factor(0)".
                return FormFault{"Factor(" + std::to_string(k - 1) + ")",
                                 "Valid factors are numbers greater than 0.0", i, "Fundara",
                                 MsgIcon::Exclamation};
            }
    }
    return std::nullopt;
}

void LoadCombinationsForm::Store(Book& project, const State& s) {
    // The group lives until the function ends, so the whole rewrite falls within it.
    const ChangeGroup group(project);
    SaveList(project, s.CombList);
}

std::string FactorDisplay(const std::string& factor) {
    // "2" shows as "2.0000"; a text that reads as no number is returned unchanged.
    if (const std::optional<double> v = StoredTextNumber(factor)) return FormatNumber(*v, "0.0000");
    return factor;
}

}  // namespace fundara
