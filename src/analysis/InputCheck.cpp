#include "analysis/InputCheck.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "analysis/GeometryFunc.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

using namespace project;

namespace {

// A stored value as a dialog's field would hold it: a number in its text form, a text as it
// is; a blank, a logical or an error reads as no number.
std::string ValueText(const CellValue& v) {
    if (v.IsNumber()) return NumToText(v.number);
    if (v.IsText()) return v.text;
    if (v.IsLogical()) return v.logical ? "TRUE" : "FALSE";
    return {};
}

// A named parameter with its place; nothing when the name is not defined (the access layer
// reports that where the parameter is read).
struct NamedValue {
    int sheet = 0, row = 0, col = 0;
    std::string text;
};
std::optional<NamedValue> Named(const Book& project, std::string_view name) {
    try {
        const auto [sheet, range] = project.ResolveRange(std::string(name));
        return NamedValue{sheet, range.r1, range.c1,
                          ValueText(project.SheetValue(sheet, range.r1, range.c1))};
    } catch (const FundaraError&) {
        return std::nullopt;
    }
}

InputFault ParameterFault(const Book& project, FormFault fault, const NamedValue& v,
                          std::string_view name) {
    return {std::move(fault), project.SheetName(v.sheet), v.row, 0, std::string(name), v.text};
}

template <typename Check>
std::optional<InputFault> FirstParameterFault(const Book& project, const auto& rules, Check check) {
    for (const ParameterRule& rule : rules) {
        const std::optional<NamedValue> v = Named(project, rule.cell);
        if (!v) continue;
        if (FormCheck fault = check(rule, v->text))
            return ParameterFault(project, std::move(*fault), *v, rule.cell);
    }
    return std::nullopt;
}

// A fault of a stored sheet's rows, at its cell; a fault of a row as a whole shows the value of
// `rowCol`.
InputFault GridInputFault(const Book& project, const char* name, int sheet, GridFault grid,
                          int rowCol = 1) {
    InputFault f{std::move(grid.fault), name, grid.row, grid.col, {}, {}};
    if (f.row > 0) {
        if (f.col == 0) f.col = rowCol > 1 ? rowCol : 0;
        f.value = project.SheetCellText(sheet, f.row, f.col > 0 ? f.col : 1);
    }
    return f;
}

// A fault of a stored sheet's rows, at its cell; nothing when the project has no such sheet.
std::optional<InputFault> SheetFault(const Book& project, const char* name,
                                     GridCheck (*rule)(const Book&, int)) {
    const int sheet = project.SheetIndex(name);
    if (sheet < 1) return std::nullopt;
    GridCheck grid = rule(project, sheet);
    if (!grid) return std::nullopt;
    return GridInputFault(project, name, sheet, std::move(*grid));
}

// The project's system and standard length unit, and its rururur's length.
struct Extent {
    int system = 0;
    std::string standardUnit;
    double length = 0;
};
Extent ExtentOf(Book& project) {
    Extent e;
    e.system = GetCellInt(static_cast<const Book&>(project), kSystem);
    e.standardUnit = StdUnitOfSystem("uLength", e.system);
    e.length = GetRurururLength(project);
    return e;
}

std::optional<InputFault> ColumnsSheetFault(Book& project, const Extent& e) {
    const int sheet = project.SheetIndex(kColumnsSheet);
    if (sheet < 1) return std::nullopt;
    std::array<double, 3> toStandard{};
    for (std::size_t i = 0; i < toStandard.size(); ++i)
        toStandard[i] =
            UnitSize(GetParamUnit(static_cast<const Book&>(project), kColumnUnitKeys[i], e.system),
                     e.standardUnit);
    GridCheck grid = ColumnsFault(project, sheet, toStandard, e.length, RurururWidthOf(project));
    if (!grid) return std::nullopt;
    return GridInputFault(project, kColumnsSheet, sheet, std::move(*grid), kColumnX);
}

// A switch of the intervals dialog as its check box shows it: ticked when it reads 1.
bool Ticked(const Book& project, std::string_view name) {
    const std::optional<NamedValue> v = Named(project, name);
    if (!v) return false;
    try {
        return RoundToInt16(project.SheetCellNumber(v->sheet, v->row, v->col)) == 1;
    } catch (const FundaraError&) {  // beyond 16 bits: the dialog reads 0
        return false;
    }
}

std::optional<InputFault> IntervalsSheetFault(Book& project, const Extent& e) {
    const bool spacingTicked = Ticked(project, kEnableSpacing);
    const bool locationsTicked = Ticked(project, kEnableLocations);
    if (!spacingTicked && !locationsTicked) return std::nullopt;
    // The spacing as the dialog shows it: the stored number in single precision.
    const std::optional<NamedValue> spacing = Named(project, kIntervalSpacing);
    std::string shown = "0";  // beyond single precision the dialog reads 0
    if (spacing) {
        const double v = project.SheetCellNumber(spacing->sheet, spacing->row, spacing->col);
        if (std::fabs(v) <= std::numeric_limits<float>::max())
            shown = SingleToText(static_cast<float>(v));
    }
    const IntervalLimits limits = IntervalsLimits(
        GetParamUnit(static_cast<const Book&>(project), kSpacingUnitKey, e.system),
        GetParamUnit(static_cast<const Book&>(project), kLocationsUnitKey, e.system),
        e.standardUnit, e.length);
    const int sheet = project.SheetIndex(kIntervalsSheet);
    GridCheck grid = IntervalsFault(project, sheet, shown, spacingTicked && spacing.has_value(),
                                    locationsTicked, limits);
    if (!grid) return std::nullopt;
    if (grid->row == 0)
        return ParameterFault(project, std::move(grid->fault), *spacing, kIntervalSpacing);
    return GridInputFault(project, kIntervalsSheet, sheet, std::move(*grid));
}

std::optional<InputFault> LoadSheetsFault(Book& project, const Extent& e) {
    for (const char* name :
         {kPointLoadsSheet, kUniformLoadsSheet, kPressureLoadsSheet, kTrapezoidalLoadsSheet}) {
        const int sheet = project.SheetIndex(name);
        if (sheet < 1) continue;
        const LoadSheetRules& rules = LoadRulesOf(name);
        GridCheck grid = LoadRecordsFault(project, sheet, project, rules);
        if (!grid) {
            const std::string unit =
                GetParamUnit(static_cast<const Book&>(project), rules.positionUnit, e.system);
            grid = LoadPositionsFault(project, sheet, rules,
                                      LoadPositionScale(unit, e.standardUnit, e.length));
        }
        if (grid) return GridInputFault(project, name, sheet, std::move(*grid));
    }
    return std::nullopt;
}

std::optional<InputFault> SpringsFault(Book& project) {
    const std::optional<NamedValue> flags = Named(project, kSpringFlags);
    bool generate = true;  // flags that are no 32-bit number are read, and refused, later
    try {
        if (flags)
            generate =
                IsBitSet(RoundToInt32(ParseNumber(flags->text).value_or(0)), kGenerateSprings);
    } catch (const FundaraError&) {
    }
    if (FormCheck fault = SpringSupportsFault(project, generate))
        return ParameterFault(project, std::move(*fault), *flags, kSpringFlags);
    if (auto f = SheetFault(project, kSupportsSheet, SupportsFault)) return f;
    const int sheet = project.SheetIndex(kRemovedSpringsSheet);
    if (sheet < 1) return std::nullopt;
    if (GridCheck grid = RemovedSpringsFault(project, sheet))
        return InputFault{std::move(grid->fault),
                          kRemovedSpringsSheet,
                          grid->row,
                          grid->col,
                          {},
                          project.SheetCellText(sheet, grid->row, grid->col)};
    return std::nullopt;
}

std::optional<InputFault> LoadCaseFault(Book& project) {
    FormCheck fault = LoadCasesFault(project);
    if (!fault) return std::nullopt;
    InputFault f{std::move(*fault), kLoadCasesSheet, 0, 0, {}, {}};
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    if (CountActiveLoadCases(project) >= 1 && sheet > 0) {  // the first case past the limit
        f.row = kMaxLoadCases + 1;
        f.value = project.SheetCellText(sheet, f.row, kCaseName);
    }
    return f;
}

std::optional<InputFault> CombinationFault(Book& project) {
    FormCheck fault = CombinationsFault(project);
    if (!fault) return std::nullopt;
    InputFault f{std::move(*fault), kCombinationsSheet, 0, 0, {}, {}};
    const int sheet = project.SheetIndex(kCombinationsSheet);
    if (CountCombinations(project) > kMaxCombinations && sheet > 0) {  // the first one past it
        f.row = kCombinationNameRow;
        f.col = kMaxCombinations + 1;
        f.value = project.SheetCellText(sheet, f.row, f.col);
    }
    return f;
}

// The load cases and the combinations as the run reads them; nothing without the sheet.
std::optional<InputFault> StoredCasesFault(const Book& project) {
    const int sheet = project.SheetIndex(kLoadCasesSheet);
    if (sheet < 1) return std::nullopt;
    GridCheck grid = StoredLoadCasesFault(project);
    if (!grid) return std::nullopt;
    return GridInputFault(project, kLoadCasesSheet, sheet, std::move(*grid));
}

std::optional<InputFault> StoredCombinationFault(const Book& project) {
    GridCheck grid = StoredCombinationsFault(project);
    if (!grid) return std::nullopt;
    return GridInputFault(project, kCombinationsSheet, project.SheetIndex(kCombinationsSheet),
                          std::move(*grid));
}

}  // namespace

std::optional<InputFault> FirstInputFault(Book& project) {
    const KeepCurrentSheet keep(project);
    if (auto f = FirstParameterFault(project, MaterialRules(), MaterialFault)) return f;
    if (auto f = FirstParameterFault(project, AciRules(),
                                     [](const ParameterRule& rule, std::string_view text) {
                                         return RuleFault(rule.field, rule.rule, text);
                                     }))
        return f;
    if (auto f = SheetFault(project, kSectionsSheet, SectionsFault)) return f;
    const Extent extent = ExtentOf(project);
    if (auto f = ColumnsSheetFault(project, extent)) return f;
    if (auto f = IntervalsSheetFault(project, extent)) return f;
    if (auto f = SpringsFault(project)) return f;
    if (auto f = StoredCasesFault(project)) return f;
    if (auto f = LoadCaseFault(project)) return f;
    if (auto f = CombinationFault(project)) return f;
    if (auto f = StoredCombinationFault(project)) return f;
    return LoadSheetsFault(project, extent);
}

std::string InputFaultText(const InputFault& f) {
    std::string where = "Sheet \"" + f.sheet + "\"";
    if (f.row > 0) where += ", row " + std::to_string(f.row);
    if (f.col > 0) where += ", column " + Book::ColumnLetters(f.col);
    if (f.row > 0 || !f.name.empty()) {
        where += ": ";
        if (!f.name.empty()) where += f.name + " = ";
        where += f.value.empty() ? "(blank)" : "\"" + f.value + "\"";
    }
    return f.fault.message + "\n\n" + where;
}

double UnitSize(std::string_view unit, std::string_view in) {
    return ParseNumber(ConvertUnits(unit, in, "1.0")).value_or(0);
}

PositionScale LoadPositionScale(std::string_view positionUnit, std::string_view standardUnit,
                                double rurururLength) {
    return {rurururLength, static_cast<float>(UnitSize(positionUnit, standardUnit)),
            static_cast<float>(UnitSize(standardUnit, positionUnit))};
}

IntervalLimits IntervalsLimits(std::string_view spacingUnit, std::string_view locationUnit,
                               std::string_view standardUnit, double rurururLength) {
    const std::string length = NumToText(rurururLength);
    return {ConvertLength("ft", spacingUnit, "1.0"),
            ConvertLength(standardUnit, spacingUnit, length),
            ConvertLength(standardUnit, locationUnit, length)};
}

}  // namespace fundara
