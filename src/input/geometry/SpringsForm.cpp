#include "input/geometry/SpringsForm.h"

#include <algorithm>
#include <cstdint>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

using namespace project;

const char kParameter[] = "Removed Spring Location";
const char kSupportsText[] =
    "Springs can NOT be removed without adding\nat least two (2) supports.";

constexpr int kColumns[] = {kRemovedFrom, kRemovedTo};

bool Blank(const Book& grid, int row, int col) { return Trim(grid.CellText(row, col)).empty(); }

SpringsForm::CellFault Fault(const char* message, int row, int col) {
    return {FormFault{"F1Book1", message, 0, "Fundara", MsgIcon::Exclamation}, row, col};
}

}  // namespace

SpringsForm::State SpringsForm::Load(const Book& project) {
    State s;
    const std::int32_t flags = GetCellInt(project, kSpringFlags);
    s.Generate = IsBitSet(flags, kGenerateSprings);
    s.RemoveTension = IsBitSet(flags, kReleaseTensionSprings);
    s.Unit = GetParamUnit(project, kParameter, GetCellInt(project, kSystem));
    return s;
}

void SpringsForm::NewGrid(Book& grid) {
    ClearBook(grid);
    grid.SetSheetName(1, kRemovedSpringsSheet);
    grid.SetColLimit(kRemovedTo);
    grid.SetColumnHeading(kRemovedFrom, "From");
    grid.SetColumnHeading(kRemovedTo, "To");
}

std::vector<std::string> SpringsForm::GetList(const Book& book, int column) {
    std::vector<std::string> list;
    const int sheet = GetSheetIndex(book, kRemovedSpringsSheet);
    if (sheet == 0) return list;
    const int last = book.SheetLastUsedRow(sheet);
    for (int r = 1; r <= last; ++r) {
        std::string text = book.SheetCellText(sheet, r, column);
        if (!Trim(text).empty()) list.push_back(std::move(text));
    }
    return list;
}

void SpringsForm::CopyRemovedSprings(const Book& source, Book& target) {
    const std::vector<std::string> from = GetList(source, kRemovedFrom);
    const std::vector<std::string> to = GetList(source, kRemovedTo);
    if (!SelectSheet(target, kRemovedSpringsSheet)) return;
    ClearSheet(target, ClearKind::Contents);
    if (const int sheet = source.SheetIndex(kRemovedSpringsSheet); sheet > 0)
        target.SetRowLimit(std::max(target.RowLimit(), source.SheetRowLimit(sheet)));
    auto fill = [&target](const std::vector<std::string>& list, int col) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (const std::optional<double> v = ParseNumber(DecimalCommaText(list[i])))
                target.SetCellNumber(static_cast<int>(i) + 1, col, *v);
    };
    fill(from, kRemovedFrom);
    fill(to, kRemovedTo);
    target.SetSelection("A1");
}

void SpringsForm::ChangeUnit(Book& grid, std::string_view fromUnit, std::string_view toUnit) {
    if (fromUnit == toUnit) return;
    const int last = grid.LastUsedRow();
    for (int r = 1; r <= last; ++r)
        for (int col : kColumns) {
            if (Blank(grid, r, col)) continue;
            const std::string text = grid.CellText(r, col);
            if (!ParseNumber(text)) continue;
            if (const std::optional<double> v = ParseNumber(ConvertUnits(fromUnit, toUnit, text)))
                grid.SetCellNumber(r, col, *v);
        }
}

std::optional<SpringsForm::CellFault> SpringsForm::ValidData(Book& grid) {
    for (int r = grid.LastUsedRow(); r >= 1; --r) {
        const bool fromBlank = Blank(grid, r, kRemovedFrom);
        const bool toBlank = Blank(grid, r, kRemovedTo);
        if (fromBlank && toBlank)
            DeleteRows(grid, r);
        else if (fromBlank || toBlank)
            return Fault("Invalid range.", r, fromBlank ? kRemovedFrom : kRemovedTo);
    }
    const int last = grid.LastUsedRow();
    for (int r = 1; r <= last; ++r)
        for (int col : kColumns) {
            const CellValue v = grid.Value(r, col);
            if (v.IsNumber()) continue;
            // A text reads with a decimal comma as the point, and is kept as the number read.
            const std::optional<double> x = ParseNumber(DecimalCommaText(grid.CellText(r, col)));
            if (!x) return Fault("Invalid data type.", r, col);
            if (v.IsText()) grid.SetCellNumber(r, col, *x);
        }
    for (int r = 1; r <= last; ++r)
        for (int col : kColumns)
            if (grid.CellNumber(r, col) < 0)
                return Fault("FROM and TO values less than zero not allowed.", r, col);
    for (int r = 1; r <= last; ++r)
        if (grid.CellNumber(r, kRemovedFrom) > grid.CellNumber(r, kRemovedTo))
            return Fault("FROM values greater than TO values are not allowed.", r, kRemovedFrom);
    return std::nullopt;
}

FormCheck SpringsForm::Validate(const Book& project, const State& s) {
    if (s.Generate) return std::nullopt;
    int supports = 0;
    if (const int sheet = GetSheetIndex(project, kSupportsSheet); sheet > 0)
        for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last && supports < 2; ++r)
            if (!Trim(project.SheetCellText(sheet, r, kSupportX)).empty()) ++supports;
    if (supports < 2) return FormFault{"", kSupportsText, 0, "Fundara", MsgIcon::Critical};
    return std::nullopt;
}

void SpringsForm::Store(Book& project, const State& s, Book& grid) {
    std::int32_t flags = 0;
    if (s.Generate)
        SetBit(flags, kGenerateSprings);
    else
        ClearBit(flags, kGenerateSprings);
    if (s.RemoveTension)
        SetBit(flags, kReleaseTensionSprings);
    else
        ClearBit(flags, kReleaseTensionSprings);
    CopyRemovedSprings(grid, project);
    SetParamUnit(project, kParameter, s.Unit);
    SetCellInt(project, kSpringFlags, static_cast<std::int16_t>(flags));
}

}  // namespace fundara
