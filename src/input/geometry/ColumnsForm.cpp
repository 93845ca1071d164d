/*
 * Runs the column dialog's data. Load copies the project's columns sheet and the three column
 * units into a State that owns its own grid book. ChangeUnits converts the grid's columns and
 * takes the new units. Validate tidies the grid and then runs ColumnsFault in the standard length
 * unit. Store copies the grid back and records the units. CopySheetBlock does the copying in both
 * directions, so grid and project keep the same sheet layout.
 */
#include "input/geometry/ColumnsForm.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/InputCheck.h"
#include "workbook/GridEditor.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

using namespace project;

// Column X is the last grid column, so its number is the count of columns copied and checked.
constexpr int kColumns = kColumnX;
constexpr int kColumnWidthUnits = 2816;  // 1/256 of a character, as in the project sheet

bool Blank(const Book& grid, int row, int col) {
    // A cell holding only spaces counts as blank as well.
    return grid.GetCellType(row, col) == CellType::Blank || Trim(grid.CellText(row, col)).empty();
}

// The number a cell holds: a number, or a text that reads as one (a decimal comma as the point).
std::optional<double> NumberIn(const Book& grid, int row, int col) {
    const CellValue v = grid.Value(row, col);
    if (v.IsNumber()) return v.number;
    // For example, the text "2,5" reads as 2.5; a text that reads as no number, a logical or a
    // blank gives no value.
    if (v.IsText()) return ParseNumber(DecimalCommaText(v.text));
    return std::nullopt;
}

}  // namespace

void ColumnsForm::NewGrid(Book& grid) {
    ClearBook(grid);
    grid.SetSheetName(1, kColumnsSheet);
    grid.SetColLimit(kColumns);
    grid.SetColumnHeading(kColumnWidth, "Width");
    grid.SetColumnHeading(kColumnLength, "Length");
    grid.SetColumnHeading(kColumnX, " Xo");
    grid.SetColumnWidth(kColumnWidth, kColumnX, kColumnWidthUnits);
}

ColumnsForm::State ColumnsForm::Load(const Book& project) {
    State s;
    NewGrid(s.grid);
    // The project's unit system picks the unit for any key not recorded.
    const int system = GetCellInt(project, kSystem);
    for (std::size_t i = 0; i < kUnits; ++i)
        s.units[i] = GetParamUnit(project, kUnitKeys[i], system);
    s.standardUnit = StdUnitOfSystem("uLength", system);
    const int sheet = project.SheetIndex(kColumnsSheet);
    // With no columns sheet in the project the grid stays empty.
    if (sheet > 0) {
        // As many rows as the project sheet offers.
        s.grid.SetRowLimit(std::max(s.grid.RowLimit(), project.SheetRowLimit(sheet)));
        CopySheetBlock(project, kColumnsSheet, project.SheetLastUsedRow(sheet), s.grid,
                       kColumnsSheet);
    }
    return s;
}

void ColumnsForm::CopySheetBlock(const Book& src, std::string_view srcSheet, int rows, Book& dst,
                                 std::string_view dstSheet) {
    const int from = src.SheetIndex(srcSheet);
    const int to = dst.SheetIndex(dstSheet);
    // Both sheets must exist; nothing is changed before this throw.
    if (from <= 0 || to <= 0)
        throw FundaraError("No sheet to copy the columns.", ErrorKind::NotFound);
    dst.SetCurrentSheet(to);
    // The contents are cleared first, so rows beyond `rows` from an earlier copy do not remain.
    ClearSheet(dst, ClearKind::Contents);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const CellValue v = src.SheetValue(from, r, c);
            // Cells of any other kind are left empty in the target.
            if (v.IsNumber())
                dst.SetCellNumber(r, c, v.number);
            else if (v.IsText())
                dst.SetCellText(r, c, v.text);
            else if (v.IsLogical())
                dst.SetCellLogical(r, c, v.logical);
        }
    dst.SetSelection("A1");
}

void ColumnsForm::ChangeUnits(State& s, const std::array<std::string, kUnits>& units) {
    Book& grid = s.grid;
    {
        // The conversions share one ChangeGroup, and s.units is only replaced after every column
        // has converted; a throw leaves the old units.
        const ChangeGroup group(grid);
        for (std::size_t i = 0; i < kUnits; ++i)
            ConvertGridColumn(grid, s.units[i], units[i], static_cast<int>(i) + 1, true);
    }
    s.units = units;
}

GridCheck ColumnsForm::Validate(State& s, double rurururLength, const RurururWidth& rurururWidth) {
    Book& grid = s.grid;
    // Wholly blank rows go, those below a partly blank row first, so that its number holds.
    int blankCol = 0;
    // A return of 0 means no partly blank row. The scan for blank rows starts below that row: with
    // used = 6 and bad = 3 only rows 4 to 6 can go, so row 3 keeps its number for the fault.
    const int bad = PartlyBlankColumnRow(grid, 1, blankCol);
    const int used = grid.SheetLastUsedRow(1);
    // Indexed by row number; index 0 stays false.
    std::vector<bool> gone(static_cast<std::size_t>(used) + 1, false);
    for (int r = bad + 1; r <= used; ++r) {
        bool blank = true;
        // The scan of a row stops at its first cell that is not blank.
        for (int c = 1; c <= kColumns && blank; ++c) blank = Blank(grid, r, c);
        gone[static_cast<std::size_t>(r)] = blank;
    }
    DeleteMarkedRows(grid, std::move(gone));
    // The numbers typed as texts are stored as read, up to the first that is none.
    auto storeAsRead = [&grid] {
        // The first cell that reads as no number ends the whole pass; cells after it, even in
        // later rows, stay texts.
        for (int r = 1, rows = grid.LastUsedRow(); r <= rows; ++r)
            for (int c = 1; c <= kColumns; ++c) {
                const std::optional<double> n = NumberIn(grid, r, c);
                if (!n) return;
                if (grid.Value(r, c).IsText()) grid.SetCellNumber(r, c, *n);
            }
    };
    // With a partly blank row the texts are not converted.
    if (bad == 0) storeAsRead();

    std::array<double, kUnits> toStandard{};
    // Each column's factor from its own unit to the system's standard length unit.
    for (std::size_t i = 0; i < kUnits; ++i) toStandard[i] = UnitSize(s.units[i], s.standardUnit);
    GridCheck fault = ColumnsFault(grid, 1, toStandard, rurururLength, rurururWidth);
    if (fault && fault->col == 0) fault->row = 0;  // a repeated Xo: no cell
    return fault;
}

void ColumnsForm::Store(Book& project, const State& s) {
    // The ChangeGroup spans the copy and all three unit records.
    const ChangeGroup group(project);
    // Sheet 1 of the grid is the columns sheet made by NewGrid.
    CopySheetBlock(s.grid, kColumnsSheet, s.grid.SheetLastUsedRow(1), project, kColumnsSheet);
    for (std::size_t i = 0; i < kUnits; ++i) SetParamUnit(project, kUnitKeys[i], s.units[i]);
}

}  // namespace fundara
