#include "input/geometry/SupportsForm.h"

#include <vector>

#include "workbook/SpreadFunc.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

using namespace project;

constexpr int kColumns = 4;

FormFault Fault(const char* message, int record, int col) {
    return RecordFault(SupportsForm::kFields[static_cast<std::size_t>(col - 1)], message, record);
}

int ColumnOf(SupportsForm::UnitGroup group) {
    switch (group) {
    case SupportsForm::UnitGroup::Displacement: return kSupportDisplacement;
    case SupportsForm::UnitGroup::Rotation: return kSupportRotation;
    default: return kSupportX;
    }
}

bool IsNumberCell(const RecordBuffer& r, int row, int col) {
    return r.Value(row, col).IsNumber() || ParseNumber(r.Text(row, col)).has_value();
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
    const std::string t = Trim(s.records.Text(n, kSupportType));
    if (EqualsNoCase(t, kPinnedSupport)) return Type::Pinned;
    if (EqualsNoCase(t, kFixedSupport)) return Type::Fixed;
    return Type::None;
}

void SupportsForm::WriteNumber(State& s, int n, int col, const std::string& text) {
    if (const auto x = FieldLeadingNumber(text))
        s.records.WriteNumber(n, col, *x);
    else
        s.records.WriteText(n, col, text);  // no one number: OK refuses it
}

void SupportsForm::WriteType(State& s, int n, Type type) {
    RecordBuffer& r = s.records;
    for (int c : {kSupportX, kSupportDisplacement, kSupportRotation}) {
        const CellValue v = r.Value(n, c);
        if (v.IsNumber()) continue;
        if (const auto x = FieldLeadingNumber(v.IsText() ? v.text : std::string()))
            r.WriteNumber(n, c, *x);
    }
    if (type != Type::None)
        r.WriteText(n, kSupportType, type == Type::Fixed ? kFixedSupport : kPinnedSupport);
}

void SupportsForm::ChangeUnit(State& s, UnitGroup group, const std::string& unit, bool update) {
    std::string& current = group == UnitGroup::Displacement ? s.DisplacementUnit
                           : group == UnitGroup::Rotation   ? s.RotationUnit
                                                            : s.LocationUnit;
    if (update) ConvertRecordColumns(s.records.Grid(), {ColumnOf(group)}, current, unit);
    current = unit;
}

FormCheck SupportsForm::Validate(State& s) {
    RecordBuffer& r = s.records;
    const Book& grid = r.Grid();
    // From the bottom up: a row without x and type goes when it holds nothing else; one with
    // only one of them, or with a displacement or rotation but neither, is refused.
    auto wholly = [&r](int row) {
        for (int c = 1; c <= kColumns; ++c)
            if (!r.IsBlank(row, c)) return false;
        return true;
    };
    auto faulty = [&r, &wholly](int row) {
        const bool x = r.IsBlank(row, kSupportX), type = r.IsBlank(row, kSupportType);
        return x != type || (x && type && !wholly(row));
    };
    int bad = 0;
    for (int row = grid.LastUsedRow(); row >= 1 && bad == 0; --row)
        if (faulty(row)) bad = row;
    r.PackRows([&](int row) { return row > bad && wholly(row); });
    if (bad > 0)
        return Fault("X-Coordinate or support type can not be empty.", bad,
                     r.IsBlank(bad, kSupportX) ? kSupportX : kSupportType);

    const int rows = grid.LastUsedRow();
    for (int row = 1; row <= rows; ++row)
        if (TypeOf(s, row) == Type::None) return Fault("Invalid support type.", row, kSupportType);
    for (int row = 1; row <= rows; ++row) {
        if (!IsNumberCell(r, row, kSupportX)) return Fault("Invalid data type.", row, kSupportX);
        for (int c = kSupportDisplacement; c <= kColumns; ++c)
            if (!r.IsBlank(row, c) && !IsNumberCell(r, row, c))
                return Fault("Invalid data type.", row, c);
    }
    std::vector<double> xs;
    xs.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) xs.push_back(grid.CellNumber(row, kSupportX));
    double value = 0;
    int index = 0;
    if (FindDuplicate(xs, value, index))
        return RecordFault("", "Repeated X coordinates are not allowed.", 0);
    return std::nullopt;
}

void SupportsForm::Store(Book& project, const State& s) {
    s.records.Store(project, [&s](Book& p) {
        SetParamUnit(p, "Support Location", s.LocationUnit);
        SetParamUnit(p, "Support Vertical Displacement", s.DisplacementUnit);
        SetParamUnit(p, "Support Rotation", s.RotationUnit);
    });
}

}  // namespace fundara
