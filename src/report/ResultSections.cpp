#include "report/ResultSections.h"

#include <functional>
#include <string>
#include <vector>

#include "analysis/LoadFunc.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "report/ReportBook.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

// Rows 11 to 13 of a combination table: name, headings, units; the results from row 14.
constexpr int kNameRow = 11;
constexpr int kHeadingRow = 12;
constexpr int kUnitRow = 13;

void Align(Book& report, int horizontal) {
    report.SetSelectionAlignment(horizontal, false, VAlignCenter, 0);
}

// Puts a text table at (row, col): the block is left selected. A table too long for the
// sheet fails, naming the sheet.
CellRange PutTable(Book& report, int row, int col, const std::string& table) {
    report.SetActiveCell(row, col);
    report.SetBlockText(table);
    return report.SelectionRange();
}

// The unit cells of a row: column -> text.
void WriteUnits(Book& report, int row, const std::vector<std::pair<int, std::string>>& units) {
    for (const auto& [col, text] : units) report.SetCellText(row, col, text);
}

// A result query in its number form.
using EngineTable = void (feEngine::*)(std::int32_t, NumberTable&) const;

struct CombinationTables {
    std::string_view sheet;
    const char* headingName;  // the named heading block B11:..13
    EngineTable table;
    int formatCol;  // the number format from this column on
    const char* numberFormat;
    int gap;  // rows from the last result row to the next name row
    bool memberForces;
};

// One table per active combination, each headed by a copy of the named heading block and
// starting a new printed page.
void ReportCombinationTables(Book& report, const feEngine& engine, const CombinationTables& spec,
                             const std::vector<std::pair<int, std::string>>& units) {
    const std::vector<ActiveCombination> combinations = ActiveCombinations();
    UseSheet(report, spec.sheet);
    WriteUnits(report, kUnitRow, units);

    PrintSettings print = report.PrintSetup();
    print.printTitles = "A1:IV10";
    report.SetPrintSetup(print);
    report.SetSelection(spec.headingName);
    report.CopySelection();

    int row = kNameRow;
    std::int32_t a = 0;
    NumberTable table;
    for (const ActiveCombination& c : combinations) {
        ReportYield();
        ++a;
        report.SetActiveCell(row, 2);
        report.PasteSelection();
        report.SetCellText(row, 2, c.name);
        int headingRow = row + 1;
        if (engine.IsUnstable(a)) {
            // The heading block once more a row lower: the mark takes the row under the name.
            report.SetActiveCell(headingRow, 2);
            report.PasteSelection();
            WriteUnstableMark(report, headingRow, 2);
            ++headingRow;
        }
        (engine.*spec.table)(a, table);
        const CellRange block = PutNumberTable(report, headingRow + 2, 2, table);
        Align(report, HAlignCenter);
        report.SetSelectionRange(block.r1, spec.formatCol, block.r2,
                                 std::max(block.c2, spec.formatCol));
        report.SetSelectionNumberFormat(spec.numberFormat);
        if (spec.memberForces) {
            report.SetSelectionRange(block.r1 - 2, 5, block.r2, std::max(block.c2, 5));
            Align(report, HAlignRight);
        }
        row = block.r2 + spec.gap;
        report.SetRowPageBreak(row, true);
    }
    report.SetRowPageBreak(row, false);
}

struct UnfactoredColumns {
    std::string_view sheet;
    int headingCol;  // the three factored headings copied, from row 12
    int pasteCol;    // where the unfactored columns go
    EngineTable table;
    const char* numberFormat;
};

// Inserts or deletes whole rows of the current sheet (`change`): the rows below and their
// page breaks move; the defined names (the template's heading blocks) stay as they were. Only
// the names the change moved are set back: the others may point into sheets of sections not
// selected, deleted already, and cannot be defined again.
template <typename Change>
void KeepingNames(Book& report, Change change) {
    std::vector<std::pair<std::string, std::string>> names;
    for (const std::string& name : report.Names())
        names.emplace_back(name, report.NameReference(name));
    change();
    for (const auto& [name, reference] : names)
        if (report.NameReference(name) != reference) report.DefineName(name, reference);
}

// Inserts a whole row before `row` of the current sheet, the names kept.
void InsertReportRow(Book& report, int row, UnfactoredAdditions& added) {
    KeepingNames(report, [&] { InsertRows(report, row); });
    added.RowInserted(row);
}

// The row where the unfactored columns of a combination start, beside the headings of its
// factored table named at nameRow (under the name, or under the mark of an unstable factored
// analysis). An unstable unfactored analysis gets a row of its own for its mark, inserted
// above the headings and starred like its columns.
int UnfactoredHeadingRow(Book& report, const feEngine& engine, int nameRow, std::int32_t factored,
                         std::int32_t unfactored, UnfactoredAdditions& added) {
    int row = nameRow + 1 + (engine.IsUnstable(factored) ? 1 : 0);
    if (engine.IsUnstable(unfactored)) {
        InsertReportRow(report, row, added);
        WriteUnstableMark(report, row, 2, true);
        ++row;
    }
    return row;
}

// Copies the three factored headings of the first table beside it, each ending in "*", and
// keeps the starred heading (headings and units) on the clipboard for the tables below. The
// first table's headings stand under its name, or under the mark of an unstable analysis 1.
void StarredHeading(Book& report, const feEngine& engine, int headingCol, int pasteCol) {
    const int heading =
        kHeadingRow + (engine.GetNumOfAnalysis() >= 1 && engine.IsUnstable(1) ? 1 : 0);
    report.SetSelectionRange(heading, headingCol, heading + 1, headingCol + 2);
    report.CopySelection();
    report.SetActiveCell(heading, pasteCol);
    report.PasteSelection();
    for (int c = pasteCol; c < pasteCol + 3; ++c)
        report.SetCellText(heading, c, report.CellText(heading, c) + "*");
    report.SetSelectionRange(heading, pasteCol, heading + 1, pasteCol + 2);
    report.CopySelection();
}

// The unfactored table of one combination at the heading row: the starred heading, the
// results two rows below it, centred, in the number format, with a line on their left.
CellRange PutUnfactored(Book& report, std::string_view sheet, int row, int col,
                        const NumberTable& table, const char* numberFormat) {
    report.SetActiveCell(row, col);
    report.PasteSelection();
    const CellRange block = PutNumberTable(report, row + 2, col, table);
    report.SetSelectionRange(row, block.c1, block.r2, block.c2);
    Align(report, HAlignCenter);
    report.SetSelectionNumberFormat(numberFormat);
    SetLeftBorder(report, sheet, RangeRef(report, row, block.c1, block.r2, block.c1));
    return block;
}

void UpdateCombinationTables(Book& report, const feEngine& engine, const UnfactoredColumns& spec,
                             UnfactoredAdditions& added) {
    const std::int32_t nActive = CountActiveCombinations();
    UseSheet(report, spec.sheet);
    added.SheetUpdated(std::string(spec.sheet), spec.pasteCol);
    StarredHeading(report, engine, spec.headingCol, spec.pasteCol);
    int nameRow = kNameRow;
    NumberTable table;
    for (std::int32_t a = nActive + 1; a <= 2 * nActive; ++a) {
        ReportYield();
        const int row = UnfactoredHeadingRow(report, engine, nameRow, a - nActive, a, added);
        (engine.*spec.table)(a, table);
        const CellRange block =
            PutUnfactored(report, spec.sheet, row, spec.pasteCol, table, spec.numberFormat);
        nameRow = block.r2 + 5;
    }
}

}  // namespace

void UnfactoredAdditions::SheetUpdated(const std::string& sheet, int firstCol) {
    sheets_.push_back({sheet, firstCol, {}});
}

void UnfactoredAdditions::RowInserted(int row) { sheets_.back().insertedRows.push_back(row); }

void UnfactoredAdditions::Remove(Book& report) const {
    for (auto s = sheets_.rbegin(); s != sheets_.rend(); ++s) {
        const int sheet = report.SheetIndex(s->name);
        if (sheet == 0) continue;
        report.SetCurrentSheet(sheet);
        // The added columns first, where they stand; then the rows, the last inserted first,
        // each where it stands then.
        report.ClearRange(kHeadingRow, s->firstCol, -1, -1, ClearKind::All);
        for (auto row = s->insertedRows.rbegin(); row != s->insertedRows.rend(); ++row)
            KeepingNames(report, [&] { DeleteRows(report, *row); });
    }
}

void ReportJoints(Book& report, const feEngine& engine) {
    if (!SectionSelected(project::kReportJoints)) {
        DeleteSheet(report, "Joints");
        return;
    }
    Book& project = RurururDataBook();
    const std::string length = StdUnitLabel(project, "uLength"),
                      angle = StdUnitLabel(project, "uAngle"),
                      linear = StdUnitLabel(project, "uLinearLoad"),
                      rotational = "(" + GetStdUnit(project, "uMoment") + "/Rad)";
    const std::string nodes = engine.NodeProperties();
    UseSheet(report, "Joints");
    WriteUnits(report, 12,
               {{3, length},
                {4, length},
                {5, length},
                {6, length},
                {7, angle},
                {8, linear},
                {9, linear},
                {10, rotational}});
    const CellRange block = PutTable(report, 13, 2, nodes);
    if (nodes.empty()) return;
    ReportYield();
    Align(report, HAlignCenter);
    report.SetSelectionRange(block.r1, 3, block.r2, block.c2);
    report.FormatSelectionFixed();
    // Free directions show "-".
    for (int r = block.r1; r <= block.r2; ++r)
        for (int c = 5; c <= 7; ++c) {
            const CellValue v = report.Value(r, c);
            if ((v.IsLogical() && !v.logical) || (v.IsText() && v.text == "FALSE"))
                report.SetCellText(r, c, "-");
        }
    report.SetSelectionRange(block.r1, 5, block.r2, 7);
    Align(report, HAlignCenter);
}

void ReportMembers(Book& report, Book& model) {
    const int n = CountRows(model, "Sheet1", 1);
    if (!SectionSelected(project::kReportMembers)) {
        DeleteSheet(report, "Members");
        return;
    }
    Book& project = RurururDataBook();
    const std::string length = StdUnitLabel(project, "uLength"),
                      inertia = StdUnitLabel(project, "uInertia"),
                      area = StdUnitLabel(project, "uArea");
    UseSheet(report, "Members");
    WriteUnits(report, 12, {{5, length}, {6, length}, {7, length}, {8, inertia}, {9, area}});
    if (n < 1) return;
    const int sheet1 = model.SheetIndex("Sheet1");
    const RangeValues e = model.GetRangeValues(sheet1, 1, 1, n, 19);
    auto num = [&](int r, int c) { return e.at(r, c).ToNumber(); };
    for (int i = 1; i <= n; ++i) {
        const int r = 12 + i;
        report.SetCellNumber(r, 2, num(i, 1));
        report.SetCellNumber(r, 3, num(i, 2));
        report.SetCellNumber(r, 4, num(i, 3));
        report.SetCellNumber(r, 5, num(i, 7));
        report.SetCellNumber(r, 6, num(i, 10));
        report.SetCellNumber(r, 7, num(i, 11));
        report.SetCellNumber(r, 8, num(i, 17));
        report.SetCellNumber(r, 9, num(i, 18) + num(i, 19));
    }
    report.SetSelectionRange(13, 2, 12 + n, 9);
    Align(report, HAlignCenter);
    report.SetSelectionRange(13, 5, 12 + n, 9);
    report.FormatSelectionFixed();
}

void ReportDisplacements(Book& report, const feEngine& engine) {
    if (!SectionSelected(project::kReportDisplacements)) {
        DeleteSheet(report, "Displacements");
        return;
    }
    Book& project = RurururDataBook();
    const std::string length = StdUnitLabel(project, "uLength"),
                      angle = StdUnitLabel(project, "uAngle");
    ReportCombinationTables(
        report, engine,
        {"Displacements", "SubTitles", &feEngine::Displacements, 3, "0.0000", 5, false},
        {{3, length}, {4, length}, {5, length}, {6, angle}});
}

void ReportReactions(Book& report, const feEngine& engine) {
    if (!SectionSelected(project::kReportReactions)) {
        DeleteSheet(report, "Reactions");
        return;
    }
    Book& project = RurururDataBook();
    const std::string force = StdUnitLabel(project, "uForce"),
                      moment = StdUnitLabel(project, "uMoment");
    ReportCombinationTables(report, engine,
                            {"Reactions", "RSubTitles", &feEngine::Reactions, 3, "0.00", 7, false},
                            {{3, force}, {4, force}, {5, moment}});
}

void ReportSoilPressures(Book& report, const feEngine& engine) {
    if (!SectionSelected(project::kReportSoilPressures)) {
        DeleteSheet(report, "Soil Pressures");
        return;
    }
    Book& project = RurururDataBook();
    const std::string force = StdUnitLabel(project, "uForce"),
                      area = StdUnitLabel(project, "uArea"),
                      pressure = StdUnitLabel(project, "uPressure");
    ReportCombinationTables(
        report, engine, {"Soil Pressures", "PSubTitles", &feEngine::Pressures, 3, "0.00", 5, false},
        {{3, force}, {4, area}, {5, pressure}});
}

void ReportMemberForces(Book& report, const feEngine& engine) {
    if (!SectionSelected(project::kReportMemberForces)) {
        DeleteSheet(report, "Member Forces");
        return;
    }
    Book& project = RurururDataBook();
    const std::string length = StdUnitLabel(project, "uLength"),
                      force = StdUnitLabel(project, "uForce"),
                      moment = StdUnitLabel(project, "uMoment");
    ReportCombinationTables(
        report, engine,
        {"Member Forces", "FSubTitles", &feEngine::MemberForces, 4, "0.00", 5, true},
        {{4, length}, {5, force}, {6, force}, {7, moment}});
}

void UpdateDisplacements(Book& report, const feEngine& engine, UnfactoredAdditions& added) {
    if (!SectionSelected(project::kReportDisplacements)) return;
    UpdateCombinationTables(report, engine,
                            {"Displacements", 4, 7, &feEngine::Displacements, "0.0000"}, added);
}

void UpdateSoilPressures(Book& report, const feEngine& engine, UnfactoredAdditions& added) {
    if (!SectionSelected(project::kReportSoilPressures)) return;
    UpdateCombinationTables(report, engine, {"Soil Pressures", 3, 6, &feEngine::Pressures, "0.00"},
                            added);
}

void UpdateReactions(Book& report, const feEngine& engine, UnfactoredAdditions& added) {
    if (!SectionSelected(project::kReportReactions)) return;
    Book& project = RurururDataBook();
    // The limit is kept in single precision: the ratio is compared at that precision, so a
    // ratio equal to the typed limit passes.
    const float limit = GetCellSingle(project, "vMoRatio");
    const std::string force = StdUnitLabel(project, "uForce"),
                      length = StdUnitLabel(project, "uLength");
    const std::int32_t nActive = CountActiveCombinations();
    constexpr int kCol = 6;  // F

    UseSheet(report, "Reactions");
    added.SheetUpdated("Reactions", kCol);
    StarredHeading(report, engine, 3, kCol);
    int nameRow = kNameRow;
    NumberTable table;
    for (std::int32_t a = nActive + 1; a <= 2 * nActive; ++a) {
        ReportYield();
        const std::string summary = engine.GetSummary(a);
        const double ratio = engine.GetStabilityRatio(a);
        if (static_cast<float>(ratio) < limit)
            MsgBox("Stability ratio exceeds limit.\rActual Stability Ratio = " +
                       FormatNumber(ratio, "0.00"),
                   MsgIcon::Critical, "Fundara");
        UseSheet(report, "Reactions");
        const int row = UnfactoredHeadingRow(report, engine, nameRow, a - nActive, a, added);
        engine.Reactions(a, table);
        const CellRange block = PutUnfactored(report, "Reactions", row, kCol, table, "0.00");
        const int first = block.r2 + 1;
        // The sum of the vertical forces and the centroid below the table.
        PutTable(report, first, 8, summary);
        Align(report, HAlignRight);
        report.SetSelectionNumberFormat("0.00");
        report.SetCellText(first, 7, "Y-Force Sum =");
        report.SetCellText(first + 1, 7, "Centroid =");
        report.SetSelectionRange(first, 7, first + 1, 7);
        Align(report, HAlignRight);
        report.SetCellText(first, 9, force);
        report.SetCellText(first + 1, 9, length);
        report.SetSelectionRange(first, 9, first + 1, 9);
        Align(report, HAlignRight);
        for (int r = first + 2; r <= first + 4; ++r) report.SetCellText(r, 8, " ");
        nameRow = first + 6;
    }
}

}  // namespace fundara
