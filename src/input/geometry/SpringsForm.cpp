/*
 * Runs the soil springs dialog on a private Book that holds the removed ranges. Load reads the two
 * switch bits and the unit, builds the grid with NewGrid and copies the project's ranges in.
 * ChangeUnit converts the grid in place, and Validate tidies the grid and then runs the range and
 * support rules. Store copies the grid back with the same CopyRemovedSprings, then writes the unit
 * and the flags in one change group.
 */
#include "input/geometry/SpringsForm.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

using namespace project;

const char kParameter[] = "Removed Spring Location";
constexpr int kColumns[] = {kRemovedFrom, kRemovedTo};

// A cell holding only blanks counts as blank.
bool Blank(const Book& grid, int row, int col) { return Trim(grid.CellText(row, col)).empty(); }

}  // namespace

SpringsForm::State SpringsForm::Load(const Book& project) {
    State s;
    const std::int32_t flags = GetCellInt(project, kSpringFlags);
    s.Generate = IsBitSet(flags, kGenerateSprings);
    s.RemoveTension = IsBitSet(flags, kReleaseTensionSprings);
    s.Unit = GetParamUnit(project, kParameter, GetCellInt(project, kSystem));
    NewGrid(s.grid);
    CopyRemovedSprings(project, s.grid);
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
    // A sheet index of 0 means no such sheet, so the list is empty.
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
    // When the target has no such sheet, the target is left unchanged.
    if (!SelectSheet(target, kRemovedSpringsSheet)) return;
    ClearSheet(target, ClearKind::Contents);
    if (const int sheet = source.SheetIndex(kRemovedSpringsSheet); sheet > 0)
        target.SetRowLimit(std::max(target.RowLimit(), source.SheetRowLimit(sheet)));
    auto fill = [&target](const std::vector<std::string>& list, int col) {
        // Each column is packed on its own: From texts "2" in row 1 and "5" in row 3 land in rows
        // 1 and 2.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (const std::optional<double> v = ParseNumber(DecimalCommaText(list[i])))
                target.SetCellNumber(static_cast<int>(i) + 1, col, *v);
    };
    fill(from, kRemovedFrom);
    fill(to, kRemovedTo);
    target.SetSelection("A1");
}

void SpringsForm::ChangeUnit(State& s, std::string_view unit) {
    // The new unit is set before the equality test, so equal units return with the grid untouched.
    const std::string fromUnit = std::exchange(s.Unit, std::string(unit));
    if (fromUnit == unit) return;
    Book& grid = s.grid;
    const int last = grid.LastUsedRow();
    for (int r = 1; r <= last; ++r)
        for (int col : kColumns) {
            if (Blank(grid, r, col)) continue;
            const std::string text = DecimalCommaText(grid.CellText(r, col));
            // A cell that is no number is skipped and stays for OK to refuse. A conversion that
            // reads as no number also leaves the cell as it was.
            if (!ParseNumber(text)) continue;
            if (const std::optional<double> v = ParseNumber(ConvertUnits(fromUnit, unit, text)))
                grid.SetCellNumber(r, col, *v);
        }
}

GridCheck SpringsForm::Validate(State& s, const Book& project) {
    Book& grid = s.grid;
    // Blank rows go, from the last up to the first row with one of its two cells blank.
    const int sheet = grid.CurrentSheet();
    const int stop = PartlyBlankRange(grid, sheet);
    // Rows are deleted from the bottom up and only below stop, so the row number of a partly blank
    // row's fault still holds.
    for (int r = grid.LastUsedRow(); r > stop; --r)
        if (Blank(grid, r, kRemovedFrom) && Blank(grid, r, kRemovedTo)) DeleteRows(grid, r);
    // A text that reads as a number, a decimal comma as the point, is kept as the number read.
    if (!stop)
        for (int r = 1; r <= grid.LastUsedRow(); ++r)
            for (int col : kColumns)
                if (grid.Value(r, col).IsText())
                    if (const std::optional<double> x =
                            ParseNumber(DecimalCommaText(grid.CellText(r, col))))
                        grid.SetCellNumber(r, col, *x);
    if (GridCheck fault = RemovedSpringsFault(grid, sheet)) return fault;
    // The support check has no cell, so its fault is wrapped as a grid fault.
    if (FormCheck fault = SpringSupportsFault(project, s.Generate)) return GridFault{*fault};
    return std::nullopt;
}

void SpringsForm::Store(Book& project, const State& s) {
    const ChangeGroup group(project);
    // The flags start at 0, so every bit but the two switches is written as 0.
    std::int32_t flags = 0;
    if (s.Generate)
        SetBit(flags, kGenerateSprings);
    else
        ClearBit(flags, kGenerateSprings);
    if (s.RemoveTension)
        SetBit(flags, kReleaseTensionSprings);
    else
        ClearBit(flags, kReleaseTensionSprings);
    CopyRemovedSprings(s.grid, project);
    SetParamUnit(project, kParameter, s.Unit);
    // The flags are written as a 16-bit value.
    SetCellInt(project, kSpringFlags, static_cast<std::int16_t>(flags));
}

}  // namespace fundara
