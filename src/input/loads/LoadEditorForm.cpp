#include "input/loads/LoadEditorForm.h"

#include <optional>
#include <unordered_map>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

using namespace project;

// Load cases are looked for in these rows of "LoadCases" (more than the dialogs allow).
constexpr int kCaseSearchRows = 100;

constexpr const char* kEmptyField = "Record with empty field not allowed.";
constexpr const char* kInvalidType = "Invalid data type.";

// The control that shows a grid column.
std::string ControlOf(const LoadMember& m, int col) {
    if (col == kLoadCase) return "CaseList";
    if (col == kLoadEnabled) return "ActiveLoad";
    return m.fields[static_cast<std::size_t>(m.FieldOf(col))].name;
}

FormFault Fault(const LoadMember& m, int col, std::string message, int record) {
    return RecordFault(ControlOf(m, col), std::move(message), record);
}

// A value cell's number: a number, or a text that reads as one.
std::optional<double> ValueOf(const CellValue& v) {
    if (v.IsNumber()) return v.number;
    if (v.IsText()) return ParseNumber(v.text);
    return std::nullopt;
}

// What an active flag that is no logical cell means: a number (or its text) is TRUE unless it
// is 0, a text TRUE or FALSE (case ignored) names its value; anything else means nothing.
std::optional<bool> FlagOf(const CellValue& v) {
    if (const std::optional<double> x = ValueOf(v)) return *x != 0;
    if (!v.IsText()) return std::nullopt;
    const std::string t = Trim(v.text);
    if (EqualsNoCase(t, "TRUE")) return true;
    if (EqualsNoCase(t, "FALSE")) return false;
    return std::nullopt;
}

const LoadField& FieldAt(const LoadMember& m, int field) {
    return m.fields[static_cast<std::size_t>(field)];
}

// Pass 1, from the last row up: a wholly blank row goes; one with a blank field among others
// is refused. The blank rows below the refused one are removed in one pass.
FormCheck BlankRecords(LoadEditorForm::State& s) {
    RecordBuffer& r = s.records;
    const int cols = r.Columns();
    auto wholly = [&r, cols](int row) {
        for (int c = 1; c <= cols; ++c)
            if (!r.IsBlank(row, c)) return false;
        return true;
    };
    int bad = 0, badCol = 0;
    for (int row = r.Grid().LastUsedRow(); row >= 1 && bad == 0; --row) {
        if (wholly(row)) continue;
        for (int c = 1; c <= cols && bad == 0; ++c)
            if (r.IsBlank(row, c)) bad = row, badCol = c;
    }
    r.PackRows([&](int row) { return row > bad && wholly(row); });
    if (bad > 0) return Fault(*s.member, badCol, kEmptyField, bad);
    return std::nullopt;
}

// Pass 2: each case found among "LoadCases" (trimmed, case ignored) is written as that
// cell's text, which the analysis matches exactly.
FormCheck LoadCases(LoadEditorForm::State& s, Book& project) {
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    if (sheet == 0)
        throw FundaraError(std::string("Sheet : ") + kLoadCasesSheet + "\nNot found.",
                           ErrorKind::NotFound);
    project.SetCurrentSheet(sheet);
    RecordBuffer& r = s.records;
    std::unordered_map<std::string, std::optional<std::string>> found;  // by trimmed name
    const int rows = r.Grid().LastUsedRow();
    for (int row = 1; row <= rows; ++row) {
        const std::string text = r.Text(row, kLoadCase);
        const std::string key = Trim(text);
        auto it = found.find(key);
        if (it == found.end()) {
            int caseRow = 1, col = kCaseName;
            std::optional<std::string> name;
            if (FindText(project, key, caseRow, col, kCaseSearchRows, kCaseName))
                name = project.SheetCellText(sheet, caseRow, kCaseName);
            it = found.emplace(key, std::move(name)).first;
        }
        if (!it->second)
            return Fault(*s.member, kLoadCase, "Invalid load case name : " + text, row);
        const CellValue v = r.Value(row, kLoadCase);
        if (!v.IsText() || v.text != *it->second) r.Grid().SetCellText(row, kLoadCase, *it->second);
    }
    return std::nullopt;
}

// Pass 3: the active flags.
FormCheck ActiveFlags(LoadEditorForm::State& s) {
    RecordBuffer& r = s.records;
    const int rows = r.Grid().LastUsedRow();
    for (int row = 1; row <= rows; ++row) {
        const CellValue v = r.Value(row, kLoadEnabled);
        if (v.IsLogical()) continue;
        const std::optional<bool> flag = s.member->strictFlags ? std::nullopt : FlagOf(v);
        if (!flag) return Fault(*s.member, kLoadEnabled, kInvalidType, row);
        r.Grid().SetCellLogical(row, kLoadEnabled, *flag);
    }
    return std::nullopt;
}

// Pass 4: every value a number.
FormCheck Numbers(const LoadEditorForm::State& s) {
    const RecordBuffer& r = s.records;
    const int rows = r.Grid().LastUsedRow();
    for (int row = 1; row <= rows; ++row)
        for (int c = kLoadValues; c <= r.Columns(); ++c)
            if (!ValueOf(r.Value(row, c))) return Fault(*s.member, c, kInvalidType, row);
    return std::nullopt;
}

// One unit in another as the single-precision number its conversion reads.
float UnitIn(std::string_view from, std::string_view to) {
    return static_cast<float>(LeadingNumber(ConvertUnits(from, to, "1.0")));
}

// Passes 5 on: the member's position checks, each over every record.
FormCheck Positions(const LoadEditorForm::State& s, Book& project, double length) {
    const LoadMember& m = *s.member;
    const RecordBuffer& r = s.records;
    const int rows = r.Grid().LastUsedRow();
    auto value = [&r](int row, int col) { return ValueOf(r.Value(row, col)).value_or(0); };
    for (const PositionCheck& check : m.positionChecks) {
        // The positions compared with the length, and their limit, in single precision.
        float factor = 1, limit = static_cast<float>(length);
        if (check.pass == PositionPass::WithinLength) {
            const std::string unit = LoadEditorForm::UnitOf(s, m.positions[0]);
            const std::string standard = GetStdUnit(project, "uLength");
            if (m.lengthTest == LengthTest::StandardUnit)
                factor = UnitIn(unit, standard);
            else
                limit = static_cast<float>(length * static_cast<double>(UnitIn(standard, unit)));
        }
        for (int row = 1; row <= rows; ++row) {
            if (check.pass == PositionPass::Ordered) {
                const int a = FieldAt(m, m.positions[0]).column;
                const int b = FieldAt(m, m.positions[1]).column;
                if (!(value(row, b) > value(row, a))) return Fault(m, a, check.message, row);
                continue;
            }
            for (int field : m.positions) {
                const int col = FieldAt(m, field).column;
                const double x = value(row, col);
                const bool fails =
                    check.pass == PositionPass::NotNegative
                        ? x < 0
                        : static_cast<float>(x * static_cast<double>(factor)) > limit;
                if (fails) return Fault(m, col, check.message, row);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

RecordLayout LoadEditorForm::Layout(const LoadMember& m) {
    return {m.sheet, {m.headings.begin(), m.headings.end()}, m.caption, 1440};
}

LoadEditorForm::State LoadEditorForm::Load(const LoadMember& m, const Book& project) {
    State s(m);
    s.records.Load(project);
    const int system = GetCellInt(project, kSystem);
    for (const LoadUnitGroup& g : m.units)
        s.units.push_back(GetParamUnit(project, g.description, system));
    s.cases = FillCaseList(project);
    return s;
}

std::vector<std::string> LoadEditorForm::FillCaseList(const Book& project) {
    std::vector<std::string> names;
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    if (sheet == 0) return names;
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

bool LoadEditorForm::Active(const State& s, int n) {
    const CellValue v = s.records.Value(n, kLoadEnabled);
    return v.IsLogical() && v.logical;
}

std::string LoadEditorForm::FieldText(const State& s, int n, int field) {
    return s.records.Text(n, FieldAt(*s.member, field).column);
}

const std::string& LoadEditorForm::UnitOf(const State& s, int field) {
    return s.units[static_cast<std::size_t>(FieldAt(*s.member, field).unitGroup)];
}

namespace {

// A record that gets a field also gets its active flag as the box shows it: unticked, while
// the box was never clicked.
void FlagAsShown(RecordBuffer& records, int record) {
    if (records.IsBlank(record, kLoadEnabled)) records.WriteLogical(record, kLoadEnabled, false);
}

}  // namespace

void LoadEditorForm::SetLoadCase(State& s, int record, const std::string& name) {
    if (record < 1) return;
    s.records.WriteText(record, kLoadCase, name);
    FlagAsShown(s.records, record);
}

void LoadEditorForm::SetEnabled(State& s, int record, bool active) {
    s.records.WriteLogical(record, kLoadEnabled, active);
}

void LoadEditorForm::SetField(State& s, int record, int field, const std::string& text) {
    const int col = FieldAt(*s.member, field).column;
    const std::optional<double> v = FieldLeadingNumber(text);
    if (!v)
        s.records.WriteText(record, col, text);  // no one number: OK refuses it
    else if (s.member->valuesAsText)
        s.records.WriteText(record, col, NumToText(*v));
    else
        s.records.WriteNumber(record, col, *v);
    FlagAsShown(s.records, record);
}

void LoadEditorForm::ChangeUnit(State& s, int field, const std::string& unit, bool update) {
    const LoadUnitGroup& group =
        s.member->units[static_cast<std::size_t>(FieldAt(*s.member, field).unitGroup)];
    std::string& current = s.units[static_cast<std::size_t>(FieldAt(*s.member, field).unitGroup)];
    if (update && current != unit) {
        Book& grid = s.records.Grid();
        const int rows = grid.LastUsedRow();
        for (int f : group.fields) {
            const int col = FieldAt(*s.member, f).column;
            for (int row = 1; row <= rows; ++row) {
                const std::string text = grid.Value(row, col).ToText();
                if (Trim(text).empty()) continue;
                // A cell that does not convert keeps its entry, for OK to refuse.
                if (const std::optional<double> v = ParseNumber(ConvertUnits(current, unit, text)))
                    grid.SetCellNumber(row, col, *v);
            }
        }
    }
    current = unit;
}

FormCheck LoadEditorForm::ValidData(State& s, Book& project, double rurururLength) {
    if (FormCheck f = BlankRecords(s)) return f;
    if (FormCheck f = LoadCases(s, project)) return f;
    if (FormCheck f = ActiveFlags(s)) return f;
    if (FormCheck f = Numbers(s)) return f;
    return Positions(s, project, rurururLength);
}

void LoadEditorForm::Store(Book& project, const State& s) {
    const LoadMember& m = *s.member;
    s.records.Store(project, [&s, &m](Book& p) {
        // The values as numbers, whichever form the grid holds them in.
        const int sheet = p.SheetIndex(m.sheet);
        const int rows = p.SheetLastUsedRow(sheet);
        for (int row = 1; row <= rows; ++row)
            for (int c = kLoadValues; c <= m.Columns(); ++c) {
                const CellValue v = p.SheetValue(sheet, row, c);
                if (!v.IsText()) continue;
                if (const std::optional<double> x = ParseNumber(v.text))
                    p.SetSheetCellNumber(sheet, row, c, *x);
            }
        for (std::size_t g = 0; g < m.units.size(); ++g)
            SetParamUnit(p, m.units[g].description, s.units[g]);
    });
}

}  // namespace fundara
