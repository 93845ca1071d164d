/*
 * Keeps the load cases consistent across "LoadCases", the combination columns and the load sheets.
 * Each public write opens a ChangeGroup and calls PackLoadCaseSheets first, so that case number k
 * stands at row k and its triplet at CombinationCaseRow(k); only then does it address rows by case
 * number. DeleteRowSet removes a scattered set of rows in one of two ways. It uses the sheet's own
 * row deletes when formulas or defined names may point into the sheet. Otherwise it reads the kept
 * constants, clears the block and writes them back packed.
 */
#include "input/loads/LoadCases.h"

#include <algorithm>

#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"

namespace fundara {

using namespace project;

namespace {

// The sheet is made current only to ask for its last used row, under KeepCurrentSheet.
int LastRow(Book& book, int sheet) {
    const KeepCurrentSheet keep(book);
    book.SetCurrentSheet(sheet);
    return book.LastUsedRow();
}

// A formula anywhere in the book, or a defined name, may point into the sheet (or the sheet
// holds a formula): its rows must then go by the sheet's own row deletes.
bool RowsMayBeReferenced(Book& book, int sheet) {
    // The search is textual and ignores case. Any defined name or formula whose text contains the
    // sheet's name counts, so the check leans toward the row-by-row deletes.
    const std::string name = book.SheetName(sheet);
    for (const std::string& n : book.Names())
        if (FindNoCase(book.NameReference(n), name) != 0) return true;
    const KeepCurrentSheet keep(book);
    for (int s = 1; s <= book.SheetCount(); ++s) {
        book.SetCurrentSheet(s);
        // Every sheet's used range is scanned cell by cell; on the target sheet itself, any
        // formula at all is enough.
        for (int r = 1, rows = book.LastUsedRow(), cols = book.LastUsedCol(); r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                if (book.GetCellType(r, c) == CellType::Formula &&
                    (s == sheet || FindNoCase(book.CellFormula(r, c), name) != 0))
                    return true;
    }
    return false;
}

void Put(Book& book, int row, int col, CellType type, const CellValue& v) {
    switch (type) {
    case CellType::Number: book.SetCellNumber(row, col, v.number); break;
    case CellType::Text: book.SetCellText(row, col, v.text); break;
    case CellType::Logical: book.SetCellLogical(row, col, v.logical); break;
    case CellType::Formula:  // not met: a sheet with formulas goes row by row
    case CellType::Blank: break;
    }
}

}  // namespace

std::vector<std::string> LoadCaseNames(const Book& project) {
    std::vector<std::string> names;
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    // Gives one entry per LoadCaseRows record, including the self weight's and any blank-named
    // ones.
    for (int r : LoadCaseRows(project)) names.push_back(project.SheetCellText(sheet, r, kCaseName));
    return names;
}

int CountLoadCases(const Book& project) { return static_cast<int>(UserLoadCases(project).size()); }

std::vector<LoadCaseRow> UserLoadCases(const Book& project) {
    std::vector<LoadCaseRow> cases;
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    const std::vector<int> rows = LoadCaseRows(project);
    // Index 0 is the self weight's record and is skipped. The case number is the record's position
    // plus 1, so blank-named records are skipped but still use up a number. For example, rows {1,
    // 2, 4, 5} with row 4 blank give case 2 at row 2 and case 4 at row 5.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::string name = project.SheetCellText(sheet, rows[i], kCaseName);
        if (name.empty()) continue;
        cases.push_back({static_cast<int>(i) + 1, rows[i], std::move(name),
                         FlagReadsTrue(project.SheetValue(sheet, rows[i], kCaseActive))});
    }
    return cases;
}

void PackLoadCaseSheets(Book& project) {
    // The rows (or columns) 1..last that `kept` does not hold.
    auto others = [](int last, const std::vector<int>& kept) {
        // The vector is sized last + 1 so that index equals row. Every entry is true except index
        // 0 and the kept ones, and all are false when last is 0. For example, last 5 and kept {1,
        // 2, 4} mark rows 3 and 5.
        std::vector<bool> gone(static_cast<std::size_t>(last) + 1, last > 0);
        gone[0] = false;
        for (int k : kept) gone[static_cast<std::size_t>(k)] = false;
        return gone;
    };
    auto any = [](const std::vector<bool>& v) {
        return std::find(v.begin(), v.end(), true) != v.end();
    };
    const ChangeGroup group(project);
    // A zero index, meaning no such sheet, skips this part.
    if (const int cases = project.SheetIndex(kLoadCasesSheet)) {
        const std::vector<bool> gone =
            others(project.SheetLastUsedRow(cases), LoadCaseRows(project));
        if (any(gone)) DeleteRowSet(project, cases, gone);
    }
    const CombinationTable table(project);
    const int sheet = table.Sheet();
    if (sheet < 1) return;
    std::vector<int> rows, cols;
    // The rows and columns the combination table reads are kept; every other used row and column
    // of the sheet is removed.
    for (int r = 1; r <= table.Rows(); ++r) rows.push_back(table.Row(r));
    for (int i = 1; i <= table.Count(); ++i) cols.push_back(table.Column(i));
    const std::vector<bool> goneRows = others(project.SheetLastUsedRow(sheet), rows);
    const std::vector<bool> goneCols = others(project.SheetLastUsedCol(sheet), cols);
    if (any(goneRows)) DeleteRowSet(project, sheet, goneRows);
    if (!any(goneCols)) return;
    const KeepCurrentSheet keep(project);
    project.SetCurrentSheet(sheet);
    // Columns are deleted right to left in whole runs, so the indices still to be visited stay
    // valid. For example, gone 2, 3, 5 deletes column 5, then columns 2..3 in one call. Setting c
    // to first lets the loop's decrement resume just left of the run.
    for (int c = static_cast<int>(goneCols.size()) - 1; c >= 1; --c)  // right to left, by runs
        if (goneCols[static_cast<std::size_t>(c)]) {
            int first = c;
            while (first > 1 && goneCols[static_cast<std::size_t>(first - 1)]) --first;
            DeleteCols(project, first, c - first + 1);
            c = first;
        }
}

namespace {

// The combinations' columns once packed: 1..this.
int CombinationCount(const Book& project) { return CombinationTable(project).Count(); }

}  // namespace

void AppendLoadCases(Book& project, int first, const std::vector<std::string>& names) {
    if (names.empty()) return;
    const int cases = GetSheetIndex(project, kLoadCasesSheet);
    if (cases == 0) return;
    const ChangeGroup group(project);
    // Packing first makes k both the case's row in "LoadCases" and the number CombinationCaseRow
    // expects.
    PackLoadCaseSheets(project);
    int k = first;
    for (const std::string& name : names) {
        project.SetSheetCellText(cases, k, kCaseName, name);
        project.SetSheetCellEntry(cases, k, kCaseActive, "True");
        ++k;
    }
    const int combinations = GetSheetIndex(project, kCombinationsSheet);
    // Without a combinations sheet the cases are still written; only the triplets are skipped.
    if (combinations == 0) return;
    const int nComb = CombinationCount(project);
    k = first;
    for (const std::string& name : names) {
        // Each new case gets its triplet in every packed combination column 1..nComb: its name, an
        // included TRUE and a factor of 1.
        for (int c = 1; c <= nComb; ++c) {
            project.SetSheetCellText(combinations, CombinationCaseRow(k), c, name);
            project.SetSheetCellEntry(combinations, CombinationIncludedRow(k), c, "TRUE");
            project.SetSheetCellNumber(combinations, CombinationFactorRow(k), c, 1);
        }
        ++k;
    }
}

void SaveLoadCases(Book& project, const std::vector<CaseEdit>& edits) {
    const int cases = GetSheetIndex(project, kLoadCasesSheet);
    if (cases == 0) return;
    const ChangeGroup group(project);
    PackLoadCaseSheets(project);
    for (const CaseEdit& e : edits) {
        // A name is rewritten only where it differs; the active entry is always written.
        if (project.SheetCellText(cases, e.number, kCaseName) != e.newName)
            project.SetSheetCellText(cases, e.number, kCaseName, e.newName);
        project.SetSheetCellEntry(cases, e.number, kCaseActive, e.active ? "True" : "False");
    }
    if (const int combinations = GetSheetIndex(project, kCombinationsSheet)) {
        const int nComb = CombinationCount(project);
        for (const CaseEdit& e : edits)
            for (int c = 1; c <= nComb; ++c) {
                const int row = CombinationCaseRow(e.number);
                if (project.SheetCellText(combinations, row, c) != e.newName)
                    project.SetSheetCellText(combinations, row, c, e.newName);
                // Only a case whose status the user switched has its included flag reset in every
                // combination, so the per-combination flags of the other cases remain.
                if (e.statusChanged)
                    project.SetSheetCellEntry(combinations, CombinationIncludedRow(e.number), c,
                                              e.active ? "TRUE" : "FALSE");
            }
    }
    bool renamed = false;
    for (const CaseEdit& e : edits) renamed = renamed || e.newName != e.oldName;
    if (!renamed) return;
    // The load sheets are visited only when some edit changed a name.
    for (const char* sheetName : kLoadSheets) {
        const int sheet = GetSheetIndex(project, sheetName);
        if (sheet == 0) continue;
        for (int r = 1, last = LastRow(project, sheet); r <= last; ++r) {
            const std::string name = project.SheetCellText(sheet, r, kLoadCase);
            if (name.empty()) continue;
            for (const CaseEdit& e : edits) {
                // Matching uses the old names, so a swap works: with A→B and B→A, a load of A
                // becomes B and is not visited again. The break makes the first edit with that old
                // name the only one that can rename the load, even when that edit keeps its name.
                if (!SameCaseName(name, e.oldName)) continue;
                if (e.newName != e.oldName)
                    project.SetSheetCellText(sheet, r, kLoadCase, e.newName);
                break;  // the first case of that old name owns the load
            }
        }
    }
}

void DeleteLoadCase(Book& project, int number) {
    const int cases = GetSheetIndex(project, kLoadCasesSheet);
    if (cases == 0 || number < 1) return;
    const ChangeGroup group(project);
    PackLoadCaseSheets(project);
    project.SetCurrentSheet(cases);
    // After packing, case `number` is row `number` of the current sheet.
    DeleteRows(project, number);
}

void PurgeRemovedCases(Book& project, const std::vector<RemovedCase>& removed) {
    if (removed.empty()) return;
    const ChangeGroup group(project);
    PackLoadCaseSheets(project);
    if (const int combinations = GetSheetIndex(project, kCombinationsSheet)) {
        if (CombinationCount(project) > 0) {
            project.SetCurrentSheet(combinations);
            for (const RemovedCase& c : removed)
                DeleteRows(project, CombinationCaseRow(c.number), 3);
        }
    }
    for (const char* sheetName : kLoadSheets) {
        const int sheet = GetSheetIndex(project, sheetName);
        if (sheet == 0) continue;
        const int last = LastRow(project, sheet);
        std::vector<bool> gone(static_cast<std::size_t>(last) + 1, false);
        bool any = false;
        // Rows of all removed names are marked first and deleted in one DeleteRowSet per sheet.
        for (int r = 1; r <= last; ++r) {
            const std::string name = project.SheetCellText(sheet, r, kLoadCase);
            for (const RemovedCase& c : removed)
                if (SameCaseName(name, c.name)) {
                    gone[static_cast<std::size_t>(r)] = any = true;
                    break;
                }
        }
        if (any) DeleteRowSet(project, sheet, gone);
    }
}

void ClearLoadCases(Book& project) {
    const ChangeGroup group(project);
    PackLoadCaseSheets(project);
    if (const int cases = GetSheetIndex(project, kLoadCasesSheet))
        for (int r = kSelfweightRow + 1, last = LastRow(project, cases); r <= last; ++r) {
            project.SetSheetCellText(cases, r, kCaseName, "");
            project.SetSheetCellText(cases, r, kCaseActive, "");
        }
    if (const int combinations = GetSheetIndex(project, kCombinationsSheet)) {
        project.SetCurrentSheet(combinations);
        // Everything from the first user triplet down to the last used row is deleted, leaving the
        // self weight's triplet.
        const int first = CombinationCaseRow(kSelfweightRow + 1);
        const int last = project.LastUsedRow();
        if (last >= first) DeleteRows(project, first, last - first + 1);
    }
    for (const char* sheetName : kLoadSheets) DeleteAllRows(project, sheetName);
}

void SetSelfweight(Book& project, bool include, bool combinations) {
    const char* v = include ? "TRUE" : "FALSE";
    const ChangeGroup group(project);
    PackLoadCaseSheets(project);
    // The "LoadCases" flag is written whenever that sheet exists; the combinations' included rows
    // are written only when `combinations` is set.
    if (combinations)
        if (const int sheet = GetSheetIndex(project, kCombinationsSheet))
            for (int c = 1, n = CombinationCount(project); c <= n; ++c)
                project.SetSheetCellEntry(sheet, CombinationIncludedRow(kSelfweightRow), c, v);
    if (const int cases = GetSheetIndex(project, kLoadCasesSheet))
        project.SetSheetCellEntry(cases, kSelfweightRow, kCaseActive, v);
}

void DeleteRowSet(Book& book, int sheet, const std::vector<bool>& gone) {
    const KeepCurrentSheet keep(book);
    book.SetCurrentSheet(sheet);
    const int last = book.LastUsedRow();
    // Rows outside 1..gone.size()-1 count as kept, so `gone` may be shorter than the used range.
    auto isGone = [&gone](int r) {
        return r >= 1 && static_cast<std::size_t>(r) < gone.size() &&
               gone[static_cast<std::size_t>(r)];
    };
    // Rows above the first gone row are untouched by either path; with no gone row in the used
    // range nothing is done.
    int first = 1;
    while (first <= last && !isGone(first)) ++first;
    if (first > last) return;

    if (RowsMayBeReferenced(book, sheet)) {
        // The sheet's own deletes, whole runs from the bottom, so references follow.
        for (int r = last; r >= first;) {
            if (!isGone(r)) {
                --r;
                continue;
            }
            // For example, gone {2, 3, 5} with last 6 deletes row 5, then rows 2..3 in one call.
            int top = r;
            while (top - 1 >= first && isGone(top - 1)) --top;
            DeleteRows(book, top, r - top + 1);
            r = top - 1;
        }
        return;
    }

    // Constants only: the rows that stay below the first gone row are read, the block is
    // cleared and they are written back packed.
    struct Stored {
        int row, col;
        CellType type;
        CellValue value;
    };
    const int cols = book.LastUsedCol();
    std::vector<Stored> kept;
    // `to` is the packed destination row. For example, first 2, gone {2, 4} and last 5 move row 3
    // to 2 and row 5 to 3, and rows 4 and 5 end cleared.
    int to = first;
    for (int r = first; r <= last; ++r) {
        if (isGone(r)) continue;
        for (int c = 1; c <= cols; ++c) {
            const CellType type = book.GetCellType(r, c);
            if (type != CellType::Blank) kept.push_back({to, c, type, book.Value(r, c)});
        }
        ++to;
    }
    // Only contents are cleared and written back; blank cells were not stored, so they stay blank.
    book.ClearRange(first, 1, last, cols, ClearKind::Contents);
    for (const Stored& s : kept) Put(book, s.row, s.col, s.type, s.value);
}

}  // namespace fundara
