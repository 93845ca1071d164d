/*
 * Backs the four load-case dialogs with static functions. Each reads the project at Load into a
 * plain State, edits only that State while the dialog is open, and hands it at Store to the case
 * operations of LoadCases.cpp. Remove differs: each removal deletes its case row at once and
 * renumbers the listed cases, and Store then purges the triplets and loads of every removed name.
 */
#include "input/loads/LoadCaseForms.h"

#include <algorithm>

#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

using namespace project;

// ---- Load Case Properties ---------------------------------------------------------------------

bool LoadCasePropertiesForm::CommandsEnabled(Book& project) { return CountLoadCases(project) > 0; }

FormCheck LoadCasePropertiesForm::Validate(Book& project) { return LoadCasesFault(project); }

bool LoadCasePropertiesForm::LoadEditorsEnabled(Book& project) {
    // LoadCaseRows includes the self weight's record, so a size above one means a record beyond it
    // exists, even a blank-named one.
    return LoadCaseRows(project).size() > 1;
}

const std::string& LoadCasePropertiesForm::ClearQuestion() {
    static const std::string text =
        "Do you want to delete All Load Cases?\n\n"
        "Deleting all the Load Cases also deletes all defined Loadings.";
    return text;
}

void LoadCasePropertiesForm::Clear(Book& project) { ClearLoadCases(project); }

// ---- Create Load Case -------------------------------------------------------------------------

AddLoadCaseForm::State AddLoadCaseForm::Load(Book& project) {
    State s;
    for (LoadCaseRow& c : UserLoadCases(project)) s.List1.push_back(std::move(c.name));
    s.InitialCount = static_cast<int>(s.List1.size());
    // Counts every LoadCaseRows record, including the self weight's and any blank-named ones, so
    // Store numbers new cases after all of them.
    s.Cases = static_cast<int>(LoadCaseRows(project).size());
    return s;
}

FormCheck AddLoadCaseForm::Add(State& s, const std::string& text) {
    const FormFault repeated{"Combo1", "Load case can not be repeated.", 0, "Fundara",
                             MsgIcon::Exclamation};
    std::string name = Trim(text);
    // A blank text leaves the list unchanged and reports nothing.
    if (name.empty()) return std::nullopt;
    if (IsSelfweightCase(name)) return repeated;
    s.List1.push_back(std::move(name));
    // The name is appended first so that HasRepeatedItem sees it among the listed names; on a
    // repeat it is popped, which leaves the list as it was before Add.
    int index = 0;
    if (HasRepeatedItem(s.List1, index)) {
        s.List1.pop_back();
        return repeated;
    }
    return std::nullopt;
}

void AddLoadCaseForm::Store(Book& project, const State& s) {
    const auto first = static_cast<std::size_t>(s.InitialCount);
    if (s.List1.size() <= first) return;
    const std::vector<std::string> added(s.List1.begin() + static_cast<std::ptrdiff_t>(first),
                                         s.List1.end());
    // New cases are numbered after every existing record and never at or below the self weight's
    // row. For example, Cases 3 gives the added names numbers 4, 5, and so on.
    AppendLoadCases(project, std::max(s.Cases, static_cast<int>(kSelfweightRow)) + 1, added);
}

const std::array<const char*, 24>& AddLoadCaseForm::Proposals() {
    static const std::array<const char*, 24> names = {
        "Case 1",    "Case 2", "Case 3",    "Case 4", "DL 1", "DL 2",       "DL 3", "DL 4",
        "Dead Load", "EQ 1",   "EQ 2",      "EQ 3",   "EQ 4", "Earthquake", "LL 1", "LL 2",
        "LL 3",      "LL 4",   "Live Load", "WL 1",   "WL 2", "WL 3",       "WL 4", "Wind Load"};
    return names;
}

// ---- Change Load Cases ------------------------------------------------------------------------

LoadCaseForm::State LoadCaseForm::Load(Book& project) {
    State s;
    for (const LoadCaseRow& c : UserLoadCases(project)) {
        s.Names.push_back(c.name);
        s.OldNames.push_back(c.name);
        s.Enabled.push_back(c.active);
        s.WasEnabled.push_back(c.active);
        s.Numbers.push_back(c.number);
    }
    return s;
}

FormCheck LoadCaseForm::Validate(const State& s) {
    // Names are stored trimmed, so they are compared trimmed; the self weight's is taken.
    std::vector<std::string> names{kSelfweightCase};
    for (const std::string& n : s.Names) names.push_back(Trim(n));
    int index = 0;
    // Repeats are tested before blanks, so two blank entries, which are equal once trimmed, get
    // the repeat message rather than the blank one.
    if (HasRepeatedItem(names, index)) return FormFault{"Combo1", "Names can not be repeated."};
    if (HasBlankItem(s.Names)) return FormFault{"Combo1", "Blank names are not allowed."};
    return std::nullopt;
}

void LoadCaseForm::Store(Book& project, const State& s) {
    std::vector<CaseEdit> edits;
    // The five vectors are parallel, one index per case. statusChanged is set only where the shown
    // flag differs from the one at Load, so SaveLoadCases resets the included rows of just those
    // cases.
    for (std::size_t i = 0; i < s.Names.size(); ++i)
        edits.push_back({s.Numbers[i], s.OldNames[i], Trim(s.Names[i]), s.Enabled[i],
                         s.Enabled[i] != s.WasEnabled[i]});
    SaveLoadCases(project, edits);
}

// ---- Remove Load Case -------------------------------------------------------------------------

RemoveLoadCaseForm::State RemoveLoadCaseForm::Load(Book& project) {
    State s;
    for (LoadCaseRow& c : UserLoadCases(project)) {
        s.Combo1.push_back(std::move(c.name));
        s.Numbers.push_back(c.number);
    }
    return s;
}

const std::string& RemoveLoadCaseForm::Question() {
    static const std::string text =
        "Do you want to delete this Load Case?\n\n"
        "This Load Case will also be removed along with any loading using it.";
    return text;
}

void RemoveLoadCaseForm::Remove(Book& project, State& s, int p) {
    if (p < 0 || p >= static_cast<int>(s.Combo1.size())) return;
    const auto at = static_cast<std::size_t>(p);
    const int number = s.Numbers[at];
    // The row is deleted now, so the number recorded is the case's number at this moment;
    // PurgeRemovedCases relies on that when it deletes triplets one removal at a time.
    DeleteLoadCase(project, number);
    s.RemovedNames.push_back({s.Combo1[at], number});
    s.Combo1.erase(s.Combo1.begin() + p);
    s.Numbers.erase(s.Numbers.begin() + p);
    // Deleting case `number` moves every later case up one, so listed numbers above it drop by
    // one. For example, numbers 2, 3, 4 with 3 removed become 2, 3.
    for (int& k : s.Numbers)
        if (k > number) --k;
}

void RemoveLoadCaseForm::Store(Book& project, const State& s) {
    PurgeRemovedCases(project, s.RemovedNames);
}

}  // namespace fundara
