/*
 * Chooses whether the self weight, the first load case, is included. Load reads its active flag
 * into both choice and loaded; Validate refuses Ignore when NoOtherActiveCase found no other
 * active case; Store writes the choice together with whether it differs from what was loaded.
 */
#include "input/loads/SelfweightForm.h"

#include <vector>

#include "input/loads/LoadCases.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/sheet/Book.h"

namespace fundara {

using namespace project;

SelfweightForm::State SelfweightForm::Load(Book& project) {
    const int cases = project.SheetIndex(kLoadCasesSheet);
    const std::vector<int> rows = LoadCaseRows(project);  // the self weight is case 1
    // With no load-case rows the self weight reads as off.
    const bool on =
        !rows.empty() && FlagReadsTrue(project.SheetValue(cases, rows.front(), kCaseActive));
    State s;
    s.choice = s.loaded = on ? Choice::Include : Choice::Ignore;
    return s;
}

bool SelfweightForm::NoOtherActiveCase(Book& project) {
    for (const LoadCaseRow& c : UserLoadCases(project))
        if (c.active) return false;
    return true;
}

FormCheck SelfweightForm::Validate(const State& s, bool noOtherActiveCase) {
    if (s.choice == Choice::Ignore && noOtherActiveCase)
        return FormFault{"", "You need at least one active load case."};
    return std::nullopt;
}

void SelfweightForm::Store(Book& project, const State& s) {
    // The second argument is true only when the user changed the choice.
    SetSelfweight(project, s.choice == Choice::Include, s.choice != s.loaded);
}

}  // namespace fundara
