#pragma once
// The load cases of the project workbook, kept consistent in their three places: "LoadCases"
// (one row per case, row 1 the self weight), the combinations (the triplet of rows 3k..3k+2
// of case k in every column) and column A of the four load sheets. Each write is one change
// group of the book: a failure undoes the whole write and reaches the caller as FundaraError.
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
    int row = 0;  // its row of "LoadCases", from 2
    std::string name;
    bool active = false;
};

// The names of the load cases, rows 1 .. CountRows("LoadCases", 1) of column A.
std::vector<std::string> LoadCaseNames(Book& project);

// The number of user cases: the rows 2..last used row of "LoadCases" that hold a name.
int CountLoadCases(Book& project);
// The user cases of rows 2..lastRow that hold a name, in row order; lastRow 0 takes the
// sheet's last used row.
std::vector<LoadCaseRow> UserLoadCases(Book& project, int lastRow = 0);

// New active cases in "LoadCases" rows firstRow, firstRow + 1, ... and, for each, the triplet
// (name, TRUE, 1) in every combination at the rows of its case number.
void AppendLoadCases(Book& project, int firstRow, const std::vector<std::string>& names);

// One user case as the Change dialog leaves it.
struct CaseEdit {
    int row = 0;          // its row of "LoadCases"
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

// A case taken out by the Remove dialog: its name and its "LoadCases" row at that moment.
struct RemovedCase {
    std::string name;
    int row = 0;
};
// Deletes the row of "LoadCases" (the rows below move up).
void DeleteLoadCaseRow(Book& project, int row);
// For each removed case in the order removed, deletes its triplet (rows 3k..3k+2, k its row
// when removed) across "Combinations"; then every load whose case name matches a removed name
// (trimmed, without regard to case) in one pass per load sheet.
void PurgeRemovedCases(Book& project, const std::vector<RemovedCase>& removed);

// Blanks "LoadCases" rows 2..last, deletes every combination row below the self-weight
// triplet and every load.
void ClearLoadCases(Book& project);

// The self weight's flag ("LoadCases" B1) and, with `combinations`, its included flag in every
// combination.
void SetSelfweight(Book& project, bool include, bool combinations);

// Deletes the rows whose entry in `gone` (index = row, from 1) is true from the sheet, as
// deleting them one by one from the bottom would, in one pass.
void DeleteRowSet(Book& book, int sheet, const std::vector<bool>& gone);

}  // namespace fundara
