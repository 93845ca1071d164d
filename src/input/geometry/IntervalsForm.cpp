/*
 * Runs the intervals dialog's data: a one-column grid of X locations, a spacing text with its
 * unit, a list of proposed spacings and two three-state enable checks. Load reads all of these
 * from the project into a State; ChangeUnits either converts the values or only relabels them;
 * Validate checks nothing unless a check is ticked; Store writes everything back under one
 * ChangeGroup. CopyIntervals moves the locations between project and grid in both directions,
 * turning texts into numbers on the way. GetList gives the non-empty location entries of a book.
 */
#include "input/geometry/IntervalsForm.h"

#include <algorithm>
#include <optional>

#include "analysis/InputCheck.h"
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

const char kNumberList[] = "0.0000";
constexpr int kColumnWidthUnits = 3584;  // 1/256 of a character: room for the heading

}  // namespace

IntervalsForm::Check IntervalsForm::CheckOf(int value) {
    // Any other stored value, such as 5, reads as Unticked.
    if (value == static_cast<int>(Check::Ticked)) return Check::Ticked;
    if (value == static_cast<int>(Check::Grey)) return Check::Grey;
    return Check::Unticked;
}

void IntervalsForm::NewGrid(Book& grid) {
    ClearBook(grid);
    grid.SetSheetName(1, kIntervalsSheet);
    // The grid has the single location column.
    grid.SetColLimit(kLocationX);
    grid.SetColumnHeading(kLocationX, "X-Coordinate");
    grid.SetColumnWidth(kLocationX, kLocationX, kColumnWidthUnits);
}

IntervalsForm::State IntervalsForm::Load(const Book& project) {
    State s;
    NewGrid(s.grid);
    const int system = GetCellInt(project, kSystem);
    s.LocationUnit = GetParamUnit(project, kLocationsKey, system);
    s.SpacingUnit = GetParamUnit(project, kSpacingKey, system);
    s.SpacingList = SpacingProposals(s.SpacingUnit);
    s.standardUnit = StdUnitOfSystem("uLength", system);
    if (const int sheet = project.SheetIndex(kIntervalsSheet); sheet > 0)  // as many rows
        s.grid.SetRowLimit(std::max(s.grid.RowLimit(), project.SheetRowLimit(sheet)));
    // The target sheet exists because NewGrid has just made it, so only a missing project sheet is
    // possible, and that gives an empty grid.
    CopyIntervals(project, s.grid);
    // The stored single becomes the editable spacing text.
    s.Spacing = SingleToText(GetCellSingle(project, kIntervalSpacing));
    s.EnableSpacing = CheckOf(GetCellInt(project, kEnableSpacing));
    s.EnableLocations = CheckOf(GetCellInt(project, kEnableLocations));
    return s;
}

std::vector<std::string> IntervalsForm::SpacingProposals(const std::string& unit) {
    std::vector<std::string> list;
    list.reserve(kProposals);
    // Entry k is k feet written in `unit`; a conversion that reads as no number leaves an empty
    // entry, so entry k - 1 still holds the proposal for k.
    for (int k = 1; k <= kProposals; ++k) {
        const std::optional<double> v = ParseNumber(ConvertUnits("ft", unit, std::to_string(k)));
        list.push_back(v ? FormatNumber(*v, kNumberList) : std::string());
    }
    return list;
}

std::vector<std::string> IntervalsForm::GetList(const Book& book) {
    std::vector<std::string> list;
    const int sheet = book.SheetIndex(kIntervalsSheet);
    // A book without the intervals sheet gives an empty list.
    if (sheet <= 0) return list;
    const int last = book.SheetLastUsedRow(sheet);
    for (int r = 1; r <= last; ++r) {
        std::string entry = LocationEntry(book.SheetValue(sheet, r, kLocationX));
        if (!entry.empty()) list.push_back(std::move(entry));
    }
    return list;
}

void IntervalsForm::CopyIntervals(const Book& source, Book& target) {
    const int from = source.SheetIndex(kIntervalsSheet);
    const int to = target.SheetIndex(kIntervalsSheet);
    // Only the target sheet must exist; a source without the sheet gives an empty target sheet.
    if (to <= 0) throw FundaraError("Sheet : Intervals\nNot found.", ErrorKind::NotFound);
    // The values themselves: a number goes over as it is, a text as the number it reads as.
    std::vector<std::optional<double>> values;
    if (from > 0) {
        const int last = source.SheetLastUsedRow(from);
        values.reserve(static_cast<std::size_t>(last));
        for (int r = 1; r <= last; ++r) {
            const CellValue v = source.SheetValue(from, r, kLocationX);
            if (v.IsNumber())
                values.emplace_back(v.number);
            else if (const std::string entry = LocationEntry(v); !entry.empty())
                values.push_back(ParseNumber(DecimalCommaText(entry)));
        }
    }
    target.SetCurrentSheet(to);
    // The target is cleared before writing, so no old rows are left below the copied ones.
    ClearSheet(target, ClearKind::Contents);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i]) target.SetCellNumber(static_cast<int>(i) + 1, kLocationX, *values[i]);
    target.SetSelection("A1");
}

void IntervalsForm::ChangeUnits(State& s, const std::string& locationUnit,
                                const std::string& spacingUnit, bool update) {
    // Without update the values stay as typed and only the labels change; the proposals are
    // rebuilt for the new spacing unit.
    if (!update) {
        s.LocationUnit = locationUnit;
        s.SpacingUnit = spacingUnit;
        s.SpacingList = SpacingProposals(spacingUnit);
        return;
    }
    ConvertGridColumn(s.grid, s.LocationUnit, locationUnit, kLocationX, true);
    s.LocationUnit = locationUnit;
    // A spacing that does not convert (an empty result) keeps its old text.
    if (const std::string spacing =
            ConvertUnits(s.SpacingUnit, spacingUnit, DecimalCommaText(s.Spacing));
        !spacing.empty())
        s.Spacing = spacing;
    // The proposals are converted from s.SpacingUnit, so this must come before that unit is
    // replaced below; an entry that does not convert keeps its old text.
    for (std::string& entry : s.SpacingList)
        if (const std::optional<double> v =
                ParseNumber(ConvertUnits(s.SpacingUnit, spacingUnit, entry)))
            entry = FormatNumber(*v, kNumberList);
    s.SpacingUnit = spacingUnit;
}

GridCheck IntervalsForm::Validate(const State& s, double rurururLength) {
    // A grey check counts as not ticked.
    const bool spacing = s.EnableSpacing == Check::Ticked;
    const bool locations = s.EnableLocations == Check::Ticked;
    // With neither check ticked there is nothing to check.
    if (!spacing && !locations) return std::nullopt;
    return IntervalsFault(
        s.grid, s.grid.SheetIndex(kIntervalsSheet), s.Spacing, spacing, locations,
        IntervalsLimits(s.SpacingUnit, s.LocationUnit, s.standardUnit, rurururLength));
}

void IntervalsForm::Store(Book& project, const State& s) {
    const ChangeGroup group(project);
    CopyIntervals(s.grid, project);
    // A spacing that reads as no number leaves the project's stored spacing as it was.
    if (const std::optional<double> spacing = FieldNumber(s.Spacing))
        SetCellSingle(project, kIntervalSpacing, static_cast<float>(*spacing));
    // The checks are stored as their enum values.
    SetCellInt(project, kEnableSpacing, static_cast<std::int16_t>(s.EnableSpacing));
    SetCellInt(project, kEnableLocations, static_cast<std::int16_t>(s.EnableLocations));
    SetParamUnit(project, kSpacingKey, s.SpacingUnit);
    SetParamUnit(project, kLocationsKey, s.LocationUnit);
}

}  // namespace fundara
