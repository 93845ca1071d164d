#include "input/geometry/SectionForm.h"

#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

using namespace project;

constexpr int kColumns = 4;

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
    for (int c = 1; c <= kColumns; ++c) {
        if (c == col) continue;
        const CellValue v = r.Value(n, c);
        if (v.IsNumber()) continue;
        // A text that gives no one number stays, for OK to refuse.
        if (const auto x = FieldLeadingNumber(v.IsText() ? v.text : std::string()))
            r.WriteNumber(n, c, *x);
    }
    if (const auto x = FieldLeadingNumber(text))
        r.WriteNumber(n, col, *x);
    else
        r.WriteText(n, col, text);
}

const std::string& SectionForm::Unit(const State& s, int col) {
    switch (col) {
    case kSectionThickness: return s.ThicknessUnit;
    case kSectionLength: return s.LengthUnit;
    default: return s.WidthUnit;
    }
}

std::string SectionForm::BoxText(const State& s, int n, int col, bool focused) {
    const CellValue v = s.records.Value(n, col);
    if (focused || !v.IsNumber()) return s.records.Text(n, col);
    return FormatNumber(v.number, "0.000") + " " + Unit(s, col);
}

std::string SectionForm::LengthPanel(const State& s, bool afterWrite) {
    const Book& grid = s.records.Grid();
    const int last = grid.LastUsedRow();
    double total = 0;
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
    if (update) ConvertRecordColumns(s.records.Grid(), columns, current, unit);
    current = unit;
}

FormCheck SectionForm::Validate(State& s) {
    RecordBuffer& r = s.records;
    const Book& grid = r.Grid();
    int count = 0;
    for (int row = 1, last = grid.LastUsedRow(); row <= last; ++row)
        if (!r.IsBlank(row, kSectionStartWidth)) ++count;
    if (count < 1) return RecordFault("", "Minimun of one section is required.", 0);

    // Rows blank in every column go; a row blank in some is refused (the lowest one, as
    // the rows are checked from the bottom up, after removing the blank rows below it).
    const int last = grid.LastUsedRow();
    auto blankCells = [&r](int row) {
        int blank = 0;
        for (int c = 1; c <= kColumns; ++c) blank += r.IsBlank(row, c) ? 1 : 0;
        return blank;
    };
    int partial = 0;
    for (int row = last; row >= 1 && partial == 0; --row) {
        const int blank = blankCells(row);
        if (blank > 0 && blank < kColumns) partial = row;
    }
    r.PackRows([&](int row) { return row > partial && blankCells(row) == kColumns; });
    if (partial > 0) {
        int col = 1;
        while (!r.IsBlank(partial, col)) ++col;
        return Fault("Record with empty field not allowed.", partial, col);
    }

    const int rows = grid.LastUsedRow();
    for (int row = 1; row <= rows; ++row)
        for (int c = 1; c <= kColumns; ++c)
            if (!grid.Value(row, c).IsNumber() && !ParseNumber(r.Text(row, c)))
                return Fault("Invalid data type.", row, c);
    for (int row = 1; row <= rows; ++row)
        for (int c = 1; c <= kColumns; ++c)
            if (grid.CellNumber(row, c) <= 0)
                return Fault("Values less than or equal to zero not allowed.", row, c);
    return std::nullopt;
}

void SectionForm::Store(Book& project, const State& s) {
    s.records.Store(project, [&s](Book& p) {
        SetParamUnit(p, "Section Width", s.WidthUnit);
        SetParamUnit(p, "Section Thickness", s.ThicknessUnit);
        SetParamUnit(p, "Section Length", s.LengthUnit);
    });
}

}  // namespace fundara
