#pragma once
// The load cases of the project workbook, kept consistent in their three places: "LoadCases"
// (one row per case, row 1 the self weight), the combinations (the triplet of rows 3k..3k+2
// of case k in every column) and column A of the four load sheets. Cases are numbered as the
// run numbers them (workbook/StoredInput.h: case k the k-th record of "LoadCases", its triplet
// the k-th of the combination table); every write first packs away the rows and columns the run
// passes over, so that case k stands in row k and its triplet in rows 3k..3k+2. Each write is
// one change group of the book: a failure undoes the whole write and reaches the caller as
// FundaraError.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"

namespace fundara {

class Book;

// The four load sheets, in the order the case operations visit them.
inline constexpr std::array<const char*, 4> kLoadSheets = {
    project::kPointLoadsSheet, project::kUniformLoadsSheet, project::kTrapezoidalLoadsSheet,
    project::kPressureLoadsSheet};

// A user load case as "LoadCases" holds it.
struct LoadCaseRow {
    int number = 0;  // its case number k (LoadCaseRows), from 2
    int row = 0;     // its row of "LoadCases"
    std::string name;
    bool active = false;
};

// The names of the load cases (LoadCaseRows), in order.
std::vector<std::string> LoadCaseNames(const Book& project);

// The number of user cases (UserLoadCases).
int CountLoadCases(const Book& project);
// The user cases: the load cases after the first (the self weight's) that hold a name, in
// order.
std::vector<LoadCaseRow> UserLoadCases(const Book& project);

// Packs away the rows of "LoadCases" that hold no load case and the wholly blank rows and
// columns of "Combinations", the rows and columns every reader passes over; nothing changes
// where there are none.
void PackLoadCaseSheets(Book& project);

// New active cases numbered first, first + 1, ... and, for each, the triplet (name, TRUE, 1)
// in every combination at the rows of its case number.
void AppendLoadCases(Book& project, int first, const std::vector<std::string>& names);

// One user case as the Change dialog leaves it.
struct CaseEdit {
    int number = 0;       // its case number
    std::string oldName;  // as the dialog found it
    std::string newName;  // trimmed, not blank
    bool active = false;
    bool statusChanged = false;  // the user switched it in this opening
};
// Writes names and flags to "LoadCases"; the names to the case rows of every combination and
// the flag to the included row only of a case whose status changed; every load of a renamed
// case (its name matched trimmed and without regard to case) takes the new name, each load
// mapped from the names as they were before this write.
void SaveLoadCases(Book& project, const std::vector<CaseEdit>& edits);

// A case taken out by the Remove dialog: its name and its case number at that moment.
struct RemovedCase {
    std::string name;
    int number = 0;
};
// Deletes load case `number` from "LoadCases" (the cases after it move up one number).
void DeleteLoadCase(Book& project, int number);
// For each removed case in the order removed, deletes its triplet (that of case k, k its number
// when removed) across "Combinations"; then every load whose case name matches a removed name
// (trimmed, without regard to case) in one pass per load sheet.
void PurgeRemovedCases(Book& project, const std::vector<RemovedCase>& removed);

// Blanks "LoadCases" rows 2..last, deletes every combination row below the self-weight
// triplet and every load.
void ClearLoadCases(Book& project);

// The self weight's flag (case 1, "LoadCases" B1) and, with `combinations`, its included flag
// in every combination.
void SetSelfweight(Book& project, bool include, bool combinations);

// Deletes the rows whose entry in `gone` (index = row, from 1) is true from the sheet, as
// deleting them one by one from the bottom would, in one pass.
void DeleteRowSet(Book& book, int sheet, const std::vector<bool>& gone);

}  // namespace fundara
