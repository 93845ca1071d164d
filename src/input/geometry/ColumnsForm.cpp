#include "input/geometry/ColumnsForm.h"

#include <optional>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "workbook/Container.h"
#include "workbook/GridEditor.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

using namespace project;

constexpr int kColumns = kColumnX;
constexpr int kColumnWidthUnits = 2816;  // 1/256 of a character, as in the project sheet
// A column may reach the rururur's ends and be as wide as the rururur: the unit factors'
// last digit is no excess.
constexpr double kReach = 1e-9;

GridFault Fault(const char* message, int row, int col) {
    return {FormFault{"F1Book1", message, 0, "Fundara", MsgIcon::Exclamation}, row, col};
}

bool Blank(const Book& grid, int row, int col) {
    return grid.GetCellType(row, col) == CellType::Blank || Trim(grid.CellText(row, col)).empty();
}

// The number a cell holds: a number, or a text that reads as one (a decimal comma as the point).
std::optional<double> NumberIn(const Book& grid, int row, int col) {
    const CellValue v = grid.Value(row, col);
    if (v.IsNumber()) return v.number;
    if (v.IsText()) return ParseNumber(DecimalCommaText(v.text));
    return std::nullopt;
}

// The factor from a unit to the standard length unit; 0 when it does not convert.
double ToStandard(const std::string& unit, const std::string& stdUnit) {
    return ParseNumber(ConvertUnits(unit, stdUnit, "1.0")).value_or(0);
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
    const int system = GetCellInt(project, kSystem);
    for (std::size_t i = 0; i < kUnits; ++i)
        s.units[i] = GetParamUnit(project, kUnitKeys[i], system);
    const int sheet = project.SheetIndex(kColumnsSheet);
    if (sheet > 0)
        CopySheetBlock(project, kColumnsSheet, project.SheetLastUsedRow(sheet), s.grid,
                       kColumnsSheet);
    return s;
}

void ColumnsForm::CopySheetBlock(const Book& src, std::string_view srcSheet, int rows, Book& dst,
                                 std::string_view dstSheet) {
    const int from = src.SheetIndex(srcSheet);
    const int to = dst.SheetIndex(dstSheet);
    if (from <= 0 || to <= 0)
        throw FundaraError("No sheet to copy the columns.", ErrorKind::NotFound);
    dst.SetCurrentSheet(to);
    ClearSheet(dst, ClearKind::Contents);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const CellValue v = src.SheetValue(from, r, c);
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
    grid.BeginChanges();
    try {
        for (std::size_t i = 0; i < kUnits; ++i)
            ConvertGridColumn(grid, s.units[i], units[i], static_cast<int>(i) + 1, true);
    } catch (const FundaraError&) {
        grid.RollbackChanges();
        throw;
    }
    grid.CommitChanges();
    s.units = units;
}

GridCheck ColumnsForm::Validate(State& s) {
    Book& grid = s.grid;
    // From the bottom up: wholly blank rows go, up to the first row with a blank cell.
    const int used = grid.LastUsedRow();
    std::vector<bool> gone(static_cast<std::size_t>(used) + 1, false);
    GridCheck fault;
    for (int r = used; r >= 1 && !fault; --r) {
        int blanks = 0, first = 0;
        for (int c = kColumns; c >= 1; --c)
            if (Blank(grid, r, c)) {
                ++blanks;
                first = c;
            }
        if (blanks == kColumns)
            gone[static_cast<std::size_t>(r)] = true;
        else if (blanks > 0)
            fault = Fault("Record with empty field not allowed.", r, first);
    }
    DeleteMarkedRows(grid, std::move(gone));
    if (fault) {
        // Rows below it went: the fault's row is where it was.
        return fault;
    }

    const int rows = grid.LastUsedRow();
    std::vector<std::array<double, kColumns>> v(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            const std::optional<double> n = NumberIn(grid, r, c);
            if (!n) return Fault("Invalid data type.", r, c);
            if (grid.Value(r, c).IsText()) grid.SetCellNumber(r, c, *n);  // stored as read
            v[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = *n;
        }
    auto at = [&v](int r, int c) {
        return v[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    };
    for (int r = 1; r <= rows; ++r)
        for (int c : {kColumnWidth, kColumnLength})
            if (at(r, c) <= 0) return Fault("Width and Length must be greater than zero.", r, c);
    for (int r = 1; r <= rows; ++r)
        if (at(r, kColumnX) <= 0)
            return Fault("Xo values less than or equal to zero not allowed.", r, kColumnX);

    Book& project = RurururDataBook();
    const double length = GetRurururLength();
    const std::string stdUnit = StdUnitOfSystem("uLength", GetCellInt(project, kSystem));
    const double fw = ToStandard(s.units[0], stdUnit);
    const double fl = ToStandard(s.units[1], stdUnit);
    const double fx = ToStandard(s.units[2], stdUnit);
    for (int r = 1; r <= rows; ++r)
        if (at(r, kColumnX) * fx >= length)
            return Fault("Distance Xo must be less than total length of rururur.", r, kColumnX);

    std::vector<double> xs;
    xs.reserve(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) xs.push_back(at(r, kColumnX));
    double value = 0;
    int index = 0;
    if (FindDuplicate(xs, value, index)) return Fault("Xo dimension can not be repeated.", 0, 0);

    const double reach = kReach * length;
    for (int r = 1; r <= rows; ++r) {
        const double w = at(r, kColumnWidth) * fw;
        const double len = at(r, kColumnLength) * fl;
        const double x = at(r, kColumnX) * fx;
        double width = 0, thickness = 0;
        GetSectionAt(x, width, thickness);
        if (w > width * (1 + kReach))
            return Fault("Column width can't be larger than rururur width.", r, kColumnWidth);
        if (x - len / 2 < -reach || x + len / 2 > length + reach)
            return Fault("Check column location.", r, kColumnWidth);
    }
    return std::nullopt;
}

void ColumnsForm::Store(Book& project, const State& s) {
    project.BeginChanges();
    try {
        CopySheetBlock(s.grid, kColumnsSheet, s.grid.SheetLastUsedRow(1), project, kColumnsSheet);
        for (std::size_t i = 0; i < kUnits; ++i) SetParamUnit(project, kUnitKeys[i], s.units[i]);
    } catch (const FundaraError&) {
        project.RollbackChanges();
        throw;
    }
    project.CommitChanges();
}

}  // namespace fundara
