/*
 * Backs the shared load editor: a member's load sheet is held in a RecordBuffer whose column A is
 * the case, B the active flag and the rest the member's value fields. Load fills the buffer, one
 * unit caption per unit group and the case list; the Set writers and ChangeUnit edit the buffer's
 * grid; Validate tidies and checks it, and Store writes it into the project. State keeps a pointer
 * to its LoadMember, so that member must outlive the state; the members that LoadMember::Of
 * returns are statics.
 */
#include "input/loads/LoadEditorForm.h"

#include <optional>

#include "analysis/InputCheck.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

using namespace project;

// The control that shows a grid column.
std::string ControlOf(const LoadMember& m, int col) {
    // Columns A and B have their own controls; any other column is named by its field, so col must
    // be one of the member's field columns.
    if (col == kLoadCase) return "CaseList";
    if (col == kLoadEnabled) return "ActiveLoad";
    return m.fields[static_cast<std::size_t>(m.FieldOf(col))].name;
}

FormFault Fault(const LoadMember& m, int col, std::string message, int record) {
    return RecordFault(ControlOf(m, col), std::move(message), record);
}

const LoadField& FieldAt(const LoadMember& m, int field) {
    return m.fields[static_cast<std::size_t>(field)];
}

}  // namespace

RecordLayout LoadEditorForm::Layout(const LoadMember& m) {
    return {m.sheet, {m.headings.begin(), m.headings.end()}, m.caption, 1440};
}

LoadEditorForm::State LoadEditorForm::Load(const LoadMember& m, const Book& project) {
    State s(m);
    s.records.Load(project);
    // The system is read once and serves both the unit captions and the standard length unit.
    const int system = GetCellInt(project, kSystem);
    // One caption per unit group in group order, so s.units is indexed by a field's unitGroup.
    for (const LoadUnitGroup& g : m.units)
        s.units.push_back(GetParamUnit(project, g.description, system));
    s.cases = FillCaseList(project);
    s.standardUnit = StdUnitOfSystem("uLength", system);
    return s;
}

std::vector<std::string> LoadEditorForm::FillCaseList(const Book& project) {
    std::vector<std::string> names;
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    if (sheet == 0) return names;
    // Only the first non-blank name is skipped; blank rows above it do not count as the self
    // weight.
    bool first = true;  // the self weight, never offered
    const int last = project.SheetLastUsedRow(sheet);
    for (int r = 1; r <= last; ++r) {
        std::string name = Trim(project.SheetCellText(sheet, r, kCaseName));
        if (name.empty()) continue;
        if (!first) names.push_back(std::move(name));
        first = false;
    }
    return names;
}

std::string LoadEditorForm::CaseText(const State& s, int n) { return s.records.Text(n, kLoadCase); }

namespace {

// A record with nothing in it yet: the new record, or one inserted or appended.
bool Empty(const RecordBuffer& records, int n) {
    for (int c = 1; c <= records.Columns(); ++c)
        if (!records.IsBlank(n, c)) return false;
    return true;
}

}  // namespace

bool LoadEditorForm::Active(const State& s, int n) {
    // An empty record shows the box ticked, so a load typed into it starts active.
    if (Empty(s.records, n)) return true;  // a load typed in is active unless unticked
    return FlagReadsTrue(s.records.Value(n, kLoadEnabled));
}

std::string LoadEditorForm::FieldText(const State& s, int n, int field) {
    return s.records.Text(n, FieldAt(*s.member, field).column);
}

const std::string& LoadEditorForm::UnitOf(const State& s, int field) {
    return s.units[static_cast<std::size_t>(FieldAt(*s.member, field).unitGroup)];
}

namespace {

// A record that gets a field also gets its active flag as the box showed it before the write,
// while the box was never clicked.
void FlagAsShown(RecordBuffer& records, int record, bool shown) {
    // A flag already present, typed or read, is left as it is.
    if (records.IsBlank(record, kLoadEnabled)) records.WriteLogical(record, kLoadEnabled, shown);
}

}  // namespace

void LoadEditorForm::SetLoadCase(State& s, int record, const std::string& name) {
    if (record < 1) return;
    // Read before the write, while an empty record still shows as active, so the flag written
    // matches what the user saw.
    const bool shown = Active(s, record);
    s.records.WriteText(record, kLoadCase, name);
    FlagAsShown(s.records, record, shown);
}

void LoadEditorForm::SetEnabled(State& s, int record, bool active) {
    s.records.WriteLogical(record, kLoadEnabled, active);
}

void LoadEditorForm::SetField(State& s, int record, int field, const std::string& text) {
    const int col = FieldAt(*s.member, field).column;
    const bool shown = Active(s, record);
    // A blank reads 0 here; only a text that reads as no number is kept as typed.
    const std::optional<double> v = FieldNumber(text);
    if (!v)
        s.records.WriteText(record, col, text);  // no one number: OK refuses it
    else if (s.member->valuesAsText)
        s.records.WriteText(record, col, NumToText(*v));
    else
        s.records.WriteNumber(record, col, *v);
    FlagAsShown(s.records, record, shown);
}

void LoadEditorForm::ChangeUnit(State& s, int field, const std::string& unit, bool update) {
    const LoadUnitGroup& group =
        s.member->units[static_cast<std::size_t>(FieldAt(*s.member, field).unitGroup)];
    std::string& current = s.units[static_cast<std::size_t>(FieldAt(*s.member, field).unitGroup)];
    // The grid is converted only with update and a real change of unit; the caption changes either
    // way.
    if (update && current != unit) {
        Book& grid = s.records.Grid();
        const int rows = grid.LastUsedRow();
        for (int f : group.fields) {
            const int col = FieldAt(*s.member, f).column;
            for (int row = 1; row <= rows; ++row) {
                const std::string text = grid.Value(row, col).ToText();
                if (Trim(text).empty()) continue;
                // A cell that does not convert keeps its entry, for OK to refuse.
                if (const std::optional<double> v =
                        ParseNumber(ConvertUnits(current, unit, DecimalCommaText(text))))
                    grid.SetCellNumber(row, col, *v);
            }
        }
    }
    current = unit;
}

FormCheck LoadEditorForm::Validate(State& s, const Book& project, double rurururLength) {
    const LoadMember& m = *s.member;
    RecordBuffer& r = s.records;
    const Book& grid = r.Grid();
    // Blank records go, those below an incomplete one first, so that its number holds.
    int blankCol = 0;
    // The first incomplete record's row; rows up to it are never removed, so a fault at that row
    // still names the same record.
    const int bad = PartlyBlankLoadRow(grid, 1, r.Columns(), blankCol);
    // Removes wholly blank rows below the incomplete record, closing the gaps.
    r.PackRows([&](int row) {
        if (row <= bad) return false;
        for (int c = 1; c <= r.Columns(); ++c)
            if (!r.IsBlank(row, c)) return false;
        return true;
    });
    // The callbacks let the record check rewrite case names and active flags in the grid as it
    // goes.
    const LoadTidy tidy{
        [&r](int row, const std::string& name) {
            const CellValue v = r.Value(row, kLoadCase);
            // The cell is rewritten only when it is not already the exact text of the case name.
            if (!v.IsText() || v.text != name) r.Grid().SetCellText(row, kLoadCase, name);
        },
        [&r](int row, bool active) { r.Grid().SetCellLogical(row, kLoadEnabled, active); }};
    GridCheck fault = LoadRecordsFault(grid, 1, project, *m.rules, tidy);
    // Positions are checked only when every record passed, scaled from the first position field's
    // unit to the standard length unit.
    if (!fault)
        fault = LoadPositionsFault(
            grid, 1, *m.rules,
            LoadPositionScale(UnitOf(s, m.positions[0]), s.standardUnit, rurururLength));
    if (!fault) return std::nullopt;
    // A fault at row 0 belongs to no record and is returned with its own control.
    if (fault->row == 0) return std::move(fault->fault);  // not a record's
    return Fault(m, fault->col, std::move(fault->fault.message), fault->row);
}

void LoadEditorForm::Store(Book& project, const State& s) {
    const LoadMember& m = *s.member;
    // After the records are stored, the callback works on the project's copy of the member's
    // sheet.
    s.records.Store(project, [&s, &m](Book& p) {
        // The values as numbers, whichever form the grid holds them in.
        const int sheet = p.SheetIndex(m.sheet);
        const int rows = p.SheetLastUsedRow(sheet);
        for (int row = 1; row <= rows; ++row)
            for (int c = kLoadValues; c <= m.Columns(); ++c) {
                const CellValue v = p.SheetValue(sheet, row, c);
                if (!v.IsText()) continue;
                if (const std::optional<double> x = StoredTextNumber(v.text))
                    p.SetSheetCellNumber(sheet, row, c, *x);
            }
        // s.units follows the order of m.units, so caption g belongs to group g.
        for (std::size_t g = 0; g < m.units.size(); ++g)
            SetParamUnit(p, m.units[g].description, s.units[g]);
    });
}

}  // namespace fundara
