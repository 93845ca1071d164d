/*
 * Offers the combination operations as objects. CreateCombinationList and RemoveCombinationList
 * hold a dialog's list while it is open, and Close writes it back. The file also has helpers that
 * read truth cells and load case names. Rows here are the layout constants as they are. The named
 * columns are every used column of the sheet with a non-blank name row. As with the forms, nothing
 * reaches the book until Close, and the current sheet is put back after each read or write.
 */
#include "input/loads/CombinationOps.h"

#include <algorithm>
#include <functional>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"

namespace fundara {

using namespace project;

void InOneChange(Book& project, const std::function<void()>& write) {
    // The group lives until write returns or throws, so everything it writes counts as one change.
    const ChangeGroup group(project);
    write();
}

bool CellReadsTrue(const Book& project, int sheet, int row, int col) {
    const CellValue v = project.SheetValue(sheet, row, col);
    // A logical cell gives its value. Any non-zero number is true, such as 2 or -1. Text counts
    // only as TRUE in any case, with spaces trimmed, so " true " is true. Anything else is false.
    if (v.IsLogical()) return v.logical;
    if (v.IsNumber()) return v.number != 0;
    return v.IsText() && EqualsNoCase(Trim(v.text), "TRUE");
}

std::vector<std::string> LoadCaseNames(Book& project) {
    KeepCurrentSheet keep(project);
    const int n = CountRows(project, kLoadCasesSheet, kCaseName);
    std::vector<std::string> names;
    // The max keeps a negative count from reaching reserve.
    names.reserve(static_cast<std::size_t>(std::max(n, 0)));
    // Rows 1 to n of the case name column, in row order; keep puts back the sheet that was
    // current.
    for (int k = 1; k <= n; ++k) names.push_back(project.CellText(k, kCaseName));
    return names;
}

FormCheck CombinationsCloseCheck(Book& project) { return CombinationsFault(project); }

void ClearCombinations(Book& project) {
    KeepCurrentSheet keep(project);
    InOneChange(project, [&] { DeleteAllRows(project, kCombinationsSheet); });
}

namespace {

// The non-blank names of row 1 with their columns, in column order.
std::vector<RemoveCombinationList::Entry> NamedColumns(Book& project) {
    std::vector<RemoveCombinationList::Entry> entries;
    const int sheet = project.SheetIndex(kCombinationsSheet);
    // Sheet indices start at 1, so a sheet that is not there gives an empty list.
    if (sheet < 1) return entries;
    KeepCurrentSheet keep(project);
    project.SetCurrentSheet(sheet);
    // Every column up to the last used one is checked; names are kept untrimmed.
    for (int c = 1; c <= project.LastUsedCol(); ++c) {
        std::string name = project.CellText(kCombinationNameRow, c);
        if (!Trim(name).empty()) entries.push_back({std::move(name), c});
    }
    return entries;
}

}  // namespace

CreateCombinationList::CreateCombinationList(Book& project) {
    for (RemoveCombinationList::Entry& e : NamedColumns(project))
        names_.push_back(std::move(e.name));
    // Close writes only the names from this index on.
    initialCount_ = static_cast<int>(names_.size());
}

std::vector<std::string> CreateCombinationList::Proposals() {
    std::vector<std::string> proposals;
    for (int i = 1; i <= 20; ++i) proposals.push_back("COMBINATION " + std::to_string(i));
    return proposals;
}

bool CreateCombinationList::Add(const std::string& text, FormCheck& fault) {
    // Cleared first, so fault describes only this call.
    fault.reset();
    const std::string name = Trim(text);
    // false means the text was blank and nothing happened. true means it was handled, whether
    // appended or refused with fault set. Adding "A" twice returns true both times, the second
    // time with a fault.
    if (name.empty()) return false;
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
        fault = FormFault{"Combo1", "Combination can not be repeated.", 0, "Fundara",
                          MsgIcon::Exclamation};
        return true;
    }
    names_.push_back(name);
    return true;
}

// The new columns lie beyond the last used one, blank: a failure blanks them again, which
// undoes the write at the cost of the cells written (a group of changes would copy the book).
void CreateCombinationList::Close(Book& project) const {
    // Equal counts mean nothing was added.
    if (static_cast<int>(names_.size()) == initialCount_) return;
    const std::vector<std::string> cases = LoadCaseNames(project);
    KeepCurrentSheet keep(project);
    if (!SelectSheet(project, kCombinationsSheet)) return;
    // Names go to fresh columns, one each from here on.
    const int first = project.LastUsedCol() + 1;
    int c = first;
    try {
        for (std::size_t i = static_cast<std::size_t>(initialCount_); i < names_.size(); ++i, ++c) {
            project.SetCellText(kCombinationNameRow, c, names_[i]);
            project.SetCellLogical(kCombinationActiveRow, c, true);
            for (std::size_t k = 1; k <= cases.size(); ++k) {
                const int kk = static_cast<int>(k);
                // The case name is written as text, followed by TRUE and factor 1 for that case.
                project.SetCellText(CombinationCaseRow(kk), c, cases[k - 1]);  // as text
                project.SetCellLogical(CombinationIncludedRow(kk), c, true);
                project.SetCellNumber(CombinationFactorRow(kk), c, 1);
            }
        }
    } catch (...) {  // blank the columns begun, then pass on whatever it was
        // The blanking reaches the last case's factor row, or the active row when that row is
        // lower.
        const int rows = CombinationFactorRow(static_cast<int>(cases.size()));
        // Columns first to c, the one being written when it failed, blanked from row 1 before the
        // exception passes on.
        project.ClearRange(1, first, std::max(rows, static_cast<int>(kCombinationActiveRow)),
                           std::min(c, project.ColLimit()), ClearKind::Contents);
        throw;
    }
}

RemoveCombinationList::RemoveCombinationList(Book& project) : entries_(NamedColumns(project)) {}

FormCheck RemoveCombinationList::CanRemove() const {
    // Remove itself does not refuse the last entry; this check is separate.
    if (entries_.size() == 1)
        return FormFault{"List1",
                         "You can not remove all Combinations.\nYou must have at least one "
                         "Combination.",
                         0, "Fundara", MsgIcon::Information};
    return std::nullopt;
}

void RemoveCombinationList::Remove(int index) {
    const auto i = static_cast<std::size_t>(index);
    // at() throws on a bad index before anything changes; the column is kept for Close.
    removed_.push_back(entries_.at(i).column);
    entries_.erase(entries_.begin() + index);
}

void RemoveCombinationList::Close(Book& project) const {
    if (removed_.empty()) return;
    std::vector<int> columns = removed_;
    // Largest first, so deleting one column never shifts another still to delete.
    std::sort(columns.begin(), columns.end(), std::greater<>());
    KeepCurrentSheet keep(project);
    if (!SelectSheet(project, kCombinationsSheet)) return;
    // All the deletions together count as one change.
    InOneChange(project, [&] {
        for (int c : columns) DeleteCols(project, c);
    });
}

}  // namespace fundara
