/*
 * Edits the sections table through a RecordBuffer that holds the grid while the dialog is open,
 * next to three unit captions, with the two widths sharing one. Load fills the buffer and units
 * from the project. Write and ChangeUnit edit the buffer, BoxText and LengthPanel render it, and
 * Validate packs blank rows and runs the shared section rules before Store writes the grid and
 * units back.
 */
#include "input/geometry/SectionForm.h"

#include "workbook/InputRules.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

using namespace project;

constexpr int kColumns = 4;

// Maps a 1-based column to its box in kFields, so column 1 gives "Width2", and names the record.
FormFault Fault(const char* message, int record, int col) {
    return RecordFault(SectionForm::kFields[static_cast<std::size_t>(col - 1)], message, record);
}

}  // namespace

RecordLayout SectionForm::Layout() {
    return {kSectionsSheet, {"S.Width", "E.Width", "Thickness", "Length"}, "Sections", 1440};
}

SectionForm::State SectionForm::Load(const Book& project) {
    State s;
    s.records.Load(project);
    const int system = GetCellInt(project, kSystem);
    s.WidthUnit = GetParamUnit(project, "Section Width", system);
    s.ThicknessUnit = GetParamUnit(project, "Section Thickness", system);
    s.LengthUnit = GetParamUnit(project, "Section Length", system);
    return s;
}

void SectionForm::Write(State& s, int n, int col, const std::string& text) {
    RecordBuffer& r = s.records;
    // The record's other columns are settled first: a number stays, and a blank or a readable text
    // becomes a number, so a new record gets 0 in the columns not yet typed.
    for (int c = 1; c <= kColumns; ++c) {
        if (c == col) continue;
        const CellValue v = r.Value(n, c);
        if (v.IsNumber()) continue;
        // A text that gives no one number stays, for OK to refuse.
        if (const auto x = FieldNumber(v.IsText() ? v.text : std::string()))
            r.WriteNumber(n, c, *x);
    }
    if (const auto x = FieldNumber(text))
        r.WriteNumber(n, col, *x);
    else
        r.WriteText(n, col, text);
}

const std::string& SectionForm::Unit(const State& s, int col) {
    switch (col) {
    case kSectionThickness: return s.ThicknessUnit;
    case kSectionLength: return s.LengthUnit;
    // Both width columns, and any other column, take the width unit.
    default: return s.WidthUnit;
    }
}

std::string SectionForm::BoxText(const State& s, int n, int col, bool focused) {
    const CellValue v = s.records.Value(n, col);
    // A focused box or a cell that is no number shows the buffer's text unchanged. Only an
    // unfocused number is formatted: 2.5 in ft shows "2.500 ft".
    if (focused || !v.IsNumber()) return s.records.Text(n, col);
    return FormatNumber(v.number, "0.000") + " " + Unit(s, col);
}

std::string SectionForm::LengthPanel(const State& s, bool afterWrite) {
    const Book& grid = s.records.Grid();
    const int last = grid.LastUsedRow();
    double total = 0;
    // The same lengths are summed in double and in float side by side, and afterWrite picks which
    // one the panel shows.
    float single = 0;
    for (int r = 1; r <= last; ++r) {
        const double v = grid.CellNumber(r, kSectionLength);
        total += v;
        single += static_cast<float>(v);
    }
    return "Length : " + (afterWrite ? SingleToText(single) : NumToText(total)) + "  " +
           s.LengthUnit + " ";
}

void SectionForm::ChangeUnit(State& s, UnitGroup group, const std::string& unit, bool update) {
    std::string& current = group == UnitGroup::Thickness ? s.ThicknessUnit
                           : group == UnitGroup::Length  ? s.LengthUnit
                                                         : s.WidthUnit;
    std::vector<int> columns;
    switch (group) {
    case UnitGroup::Thickness: columns = {kSectionThickness}; break;
    case UnitGroup::Length: columns = {kSectionLength}; break;
    default: columns = {kSectionStartWidth, kSectionEndWidth}; break;
    }
    // The conversion runs while current still names the old unit. If it throws, the assignment
    // below is never reached.
    if (update) ConvertRecordColumns(s.records.Grid(), columns, current, unit);
    current = unit;
}

FormCheck SectionForm::Validate(State& s) {
    RecordBuffer& r = s.records;
    // Rows blank in every column go, those below a partly blank row first, so that its number
    // holds; the shared rules then read the packed grid.
    const int partial = PartlySectionRow(r.Grid(), 1);
    r.PackRows([&](int row) {
        // Rows at or above the partly blank row are never removed, so the record number a fault
        // reports still points at that row.
        if (row <= partial) return false;
        for (int c = 1; c <= kColumns; ++c)
            if (!r.IsBlank(row, c)) return false;
        return true;
    });
    GridCheck fault = SectionsFault(r.Grid(), 1);
    if (!fault) return std::nullopt;
    // Row 0 marks a fault tied to no record, which is passed on as it is.
    if (fault->row == 0) return std::move(fault->fault);
    return Fault(fault->fault.message.c_str(), fault->row, fault->col);
}

void SectionForm::Store(Book& project, const State& s) {
    s.records.Store(project, [&s](Book& p) {
        SetParamUnit(p, "Section Width", s.WidthUnit);
        SetParamUnit(p, "Section Thickness", s.ThicknessUnit);
        SetParamUnit(p, "Section Length", s.LengthUnit);
    });
}

}  // namespace fundara
