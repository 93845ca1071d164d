/*
 * Edits the supports table through a RecordBuffer next to three unit captions, one each for
 * columns A, C and D, while column B holds the type as the text "Pinned" or "Fixed". Load fills
 * the buffer and units, WriteNumber and WriteType edit a record, and ChangeUnit converts one
 * column. Validate packs blank rows and runs SupportsFault, and Store writes the grid and units
 * back.
 */
#include "input/geometry/SupportsForm.h"

#include <vector>

#include "workbook/InputRules.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

using namespace project;

constexpr int kColumns = 4;

FormFault Fault(const char* message, int record, int col) {
    // Maps a 1-based column to its field, so column 2 gives "Support(0)".
    return RecordFault(SupportsForm::kFields[static_cast<std::size_t>(col - 1)], message, record);
}

int ColumnOf(SupportsForm::UnitGroup group) {
    // Each group converts a single column. Location, and any other value, gives the x column.
    switch (group) {
    case SupportsForm::UnitGroup::Displacement: return kSupportDisplacement;
    case SupportsForm::UnitGroup::Rotation: return kSupportRotation;
    default: return kSupportX;
    }
}

}  // namespace

RecordLayout SupportsForm::Layout() {
    return {kSupportsSheet, {"X-Coordinate", "Support", "Disp - Y", "Rotation"}, "Supports", 1440};
}

SupportsForm::State SupportsForm::Load(const Book& project) {
    State s;
    s.records.Load(project);
    const int system = GetCellInt(project, kSystem);
    s.LocationUnit = GetParamUnit(project, "Support Location", system);
    s.DisplacementUnit = GetParamUnit(project, "Support Vertical Displacement", system);
    s.RotationUnit = GetParamUnit(project, "Support Rotation", system);
    return s;
}

SupportsForm::Type SupportsForm::TypeOf(const State& s, int n) {
    // Compared trimmed and without case, so " pinned " gives Pinned and any other text gives None.
    const std::string t = Trim(s.records.Text(n, kSupportType));
    if (EqualsNoCase(t, kPinnedSupport)) return Type::Pinned;
    if (EqualsNoCase(t, kFixedSupport)) return Type::Fixed;
    return Type::None;
}

void SupportsForm::WriteNumber(State& s, int n, int col, const std::string& text) {
    if (const auto x = FieldNumber(text))
        s.records.WriteNumber(n, col, *x);
    else
        s.records.WriteText(n, col, text);  // no one number: OK refuses it
}

void SupportsForm::WriteType(State& s, int n, Type type) {
    RecordBuffer& r = s.records;
    // The type column is skipped here. None leaves column B as it was.
    for (int c : {kSupportX, kSupportDisplacement, kSupportRotation}) {
        const CellValue v = r.Value(n, c);
        if (v.IsNumber()) continue;
        if (const auto x = FieldNumber(v.IsText() ? v.text : std::string()))
            r.WriteNumber(n, c, *x);
    }
    if (type != Type::None)
        r.WriteText(n, kSupportType, type == Type::Fixed ? kFixedSupport : kPinnedSupport);
}

void SupportsForm::ChangeUnit(State& s, UnitGroup group, const std::string& unit, bool update) {
    std::string& current = group == UnitGroup::Displacement ? s.DisplacementUnit
                           : group == UnitGroup::Rotation   ? s.RotationUnit
                                                            : s.LocationUnit;
    // The conversion runs while current still names the old unit, and the unit changes only after
    // it returns.
    if (update) ConvertRecordColumns(s.records.Grid(), {ColumnOf(group)}, current, unit);
    current = unit;
}

FormCheck SupportsForm::Validate(State& s) {
    RecordBuffer& r = s.records;
    // Rows blank in every column go, those below a partly blank row first, so that its number
    // holds; the shared rules then read the packed grid.
    const int bad = PartlySupportRow(r.Grid(), 1);
    r.PackRows([&](int row) {
        // Rows at or above the partly blank row stay, so its record number holds.
        if (row <= bad) return false;
        for (int c = 1; c <= kColumns; ++c)
            if (!r.IsBlank(row, c)) return false;
        return true;
    });
    GridCheck fault = SupportsFault(r.Grid(), 1);
    if (!fault) return std::nullopt;
    // A fault with no column names no field and record 0, and its row is dropped.
    if (fault->col == 0) return RecordFault("", fault->fault.message, 0);
    return Fault(fault->fault.message.c_str(), fault->row, fault->col);
}

void SupportsForm::Store(Book& project, const State& s) {
    s.records.Store(project, [&s](Book& p) {
        SetParamUnit(p, "Support Location", s.LocationUnit);
        SetParamUnit(p, "Support Vertical Displacement", s.DisplacementUnit);
        SetParamUnit(p, "Support Rotation", s.RotationUnit);
    });
}

}  // namespace fundara
