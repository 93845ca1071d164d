#include "analysis/InputCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "workbook/Container.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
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

// The named parameters by the rules of their dialogs, as those read them: `asNumber`, the
// cell's number (a blank or a text that is no number reads 0), else its text.
template <std::size_t N>
std::optional<InputFault> StoredRulesFault(const Book& project,
                                           const std::array<StoredRule, N>& rules, bool asNumber) {
    for (const StoredRule& rule : rules) {
        const std::optional<NamedValue> v = Named(project, rule.rule.cell);
        if (!v) continue;
        const std::string text =
            asNumber ? NumToText(project.SheetCellNumber(v->sheet, v->row, v->col)) : v->text;
        if (FormCheck fault = StoredParameterFault(rule, text))
            return ParameterFault(project, std::move(*fault), *v, rule.rule.cell);
    }
    return std::nullopt;
}

// "ACI Requirements": its fields and lists, then the order of the bar sizes.
std::optional<InputFault> AciParametersFault(const Book& project) {
    if (auto f = StoredRulesFault(project, AciStoredRules(), false)) return f;
    const std::optional<NamedValue> selection = Named(project, "vBarSel"),
                                    minimum = Named(project, "vBarMin"),
                                    maximum = Named(project, "vBarMax");
    if (!selection || !minimum || !maximum) return std::nullopt;
    FormCheck fault = BarOrderFault(StoredWhole(selection->text).value_or(0),
                                    StoredWhole(minimum->text).value_or(0),
                                    StoredWhole(maximum->text).value_or(0));
    if (!fault) return std::nullopt;
    return ParameterFault(project, std::move(*fault), *minimum, "vBarMin");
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
    // The spacing as the dialog shows it: the stored number in single precision. A logical
    // reads as its text does, as no number (0): the model converts the stored text, and TRUE
    // is none.
    const std::optional<NamedValue> spacing = Named(project, kIntervalSpacing);
    std::string shown = "0";  // beyond single precision the dialog reads 0
    if (spacing) {
        const CellValue cell = project.SheetValue(spacing->sheet, spacing->row, spacing->col);
        const double v = cell.IsLogical() ? 0 : cell.ToNumber();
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
        LoadSheetRules rules = LoadRulesOf(name);
        rules.strictFlags = false;  // the run reads every load sheet's flag alike (FlagValue)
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
        f.row = LoadCaseRows(project)[kMaxLoadCases];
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
        const CombinationTable table(project);
        f.row = table.Row(kCombinationNameRow);
        f.col = table.Column(kMaxCombinations + 1);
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

// ---- Values the model cannot analyse

InputFault Unanalysable(const Book& project, int sheet, int row, int col) {
    return {FormFault{"", kUnanalysableText, 0, "Fundara", MsgIcon::Exclamation},
            project.SheetName(sheet),
            row,
            col,
            {},
            ValueText(project.SheetValue(sheet, row, col))};
}

InputFault UnanalysableParameter(const Book& project, std::string_view name) {
    const std::optional<NamedValue> v = Named(project, name);
    if (!v) throw FundaraError(std::string(name), ErrorKind::NotFound);
    return ParameterFault(
        project, FormFault{"", kUnanalysableText, 0, "Fundara", MsgIcon::Exclamation}, *v, name);
}

// A cell's number as the model reads it: a number, or a text that reads as one.
double ModelNumber(const Book& project, int sheet, int row, int col) {
    return StoredCellNumber(project, sheet, row, col);
}

bool BlankCell(const Book& project, int sheet, int row, int col) {
    return Trim(project.SheetCellText(sheet, row, col)).empty();
}

// The first cell of the columns `cols` of `name`, rows 1 to the last used, whose number lies
// beyond kLargestAnalysable.
std::optional<InputFault> TooLarge(const Book& project, const char* name,
                                   std::initializer_list<int> cols) {
    const int sheet = project.SheetIndex(name);
    if (sheet < 1) return std::nullopt;
    for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r)
        for (int c : cols)
            if (!(std::fabs(ModelNumber(project, sheet, r, c)) <= kLargestAnalysable))
                return Unanalysable(project, sheet, r, c);
    return std::nullopt;
}

// A section not thicker than the cover.
std::optional<InputFault> UnanalysableCover(Book& project) {
    const int sheet = project.SheetIndex(kSectionsSheet);
    if (sheet < 1) return std::nullopt;
    const double cover = StdParamValue(project, "vCover");
    const double thk = UnitFactor(project, "vSectionThk");
    for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r)
        if (!BlankCell(project, sheet, r, kSectionThickness) &&
            !(ModelNumber(project, sheet, r, kSectionThickness) * thk > cover))
            return UnanalysableParameter(project, "vCover");
    return std::nullopt;
}

// The engine numbers three degrees of freedom per node within 16 bits.
constexpr int kMaxModelNodes = 32767 / 3;

// With the spacing ticked, a node table of more nodes than the engine numbers.
std::optional<InputFault> UnanalysableNodeCount(Book& project) {
    const Book& model = ElementDataBook();
    const int nodes = model.SheetIndex(layout::kNodeSheet);
    if (nodes < 1 || model.SheetLastUsedRow(nodes) <= kMaxModelNodes) return std::nullopt;
    if (GetCellInt(static_cast<const Book&>(project), kEnableSpacing) == 1)
        return UnanalysableParameter(project, kIntervalSpacing);
    return std::nullopt;
}

std::optional<InputFault> UnanalysableSupports(Book& project, double length) {
    if (auto f =
            TooLarge(project, kSupportsSheet, {kSupportX, kSupportDisplacement, kSupportRotation}))
        return f;
    const int sheet = project.SheetIndex(kSupportsSheet);
    if (sheet < 1) return std::nullopt;
    const double factor = UnitFactor(project, "vSupportLocation");
    const double end = length + kNodeMergeTolerance;
    for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r) {
        if (BlankCell(project, sheet, r, kSupportX)) continue;
        const double x = ModelNumber(project, sheet, r, kSupportX) * factor;
        if (x < 0 || x > end) return Unanalysable(project, sheet, r, kSupportX);
    }
    return std::nullopt;
}

std::optional<InputFault> UnanalysableIntervals(Book& project, double length) {
    if (GetCellInt(static_cast<const Book&>(project), kEnableSpacing) == 1) {
        const double s = StdParamValue(project, kIntervalSpacing);
        if (s < length && !(std::floor(length / s) <= kMaxIntervalPoints))
            return UnanalysableParameter(project, kIntervalSpacing);
    }
    if (GetCellInt(static_cast<const Book&>(project), kEnableLocations) == 1)
        return TooLarge(project, kIntervalsSheet, {kLocationX});
    return std::nullopt;
}

// The soil springs: a negative modulus, or none with fewer than two supports; the removed
// range after which the strip is free to turn (the springs removed as the model removes them):
// no fixed support, and the nodes of the model's node table that keep a spring or carry a
// support are fewer than two. A support takes the place of its node's spring, so a kept spring
// and a support at one position hold one point.
std::optional<InputFault> UnanalysableSprings(Book& project) {
    const Book& p = project;
    if (!IsBitSet(GetCellInt(p, kSpringFlags), kGenerateSprings)) return std::nullopt;
    const float ks = GetCellSingle(p, kSubgradeModulus);
    const bool supported = !SpringSupportsFault(p, false);
    if (ks < 0 || (ks == 0 && !supported)) return UnanalysableParameter(project, kSubgradeModulus);
    const int sheet = project.SheetIndex(kRemovedSpringsSheet);
    if (ks == 0 || sheet < 1) return std::nullopt;
    const std::vector<SupportPoint> supports = SupportPoints(project);
    if (std::any_of(supports.begin(), supports.end(),
                    [](const SupportPoint& s) { return s.fixed; }))
        return std::nullopt;
    const Book& model = ElementDataBook();
    const int nodes = model.SheetIndex(layout::kNodeSheet);
    if (nodes < 1) return std::nullopt;
    std::vector<double> x;
    for (int i = 1, n = model.SheetLastUsedRow(nodes); i <= n; ++i)
        x.push_back(model.SheetCellNumber(nodes, i, layout::kX));
    // The nodes held: by a spring not yet removed, or by a support.
    std::vector<bool> held(x.size(), true), onSupport(x.size(), false);
    for (const SupportPoint& support : supports)
        for (std::size_t i = 0; i < x.size(); ++i)
            onSupport[i] = onSupport[i] || SupportOnNode(x[i], support.x);
    std::size_t points = x.size();
    const std::vector<double> shared = SharedPositions(x);
    for (const RemovedRange& range : RemovedSpringRanges(project)) {
        for (std::size_t i : RemovedSpringNodes(range, x, shared))
            if (held[i]) {
                held[i] = false;
                if (!onSupport[i]) --points;
            }
        if (points < 2) return Unanalysable(project, sheet, range.row, kRemovedFrom);
    }
    return std::nullopt;
}

// A bar spacing kept constant (selection modes 2 and 3) that puts more bars across the widest
// section than a count holds.
std::optional<InputFault> UnanalysableBarSpacing(Book& project) {
    const Book& p = project;
    const int selection = GetCellInt(p, "vBarSel");
    if (selection != 2 && selection != 3) return std::nullopt;
    const int system = GetCellInt(p, kSystem);
    const double spacing =
        GetCellSingle(p, "vBarSpacing") * UnitSize(GetParamUnit(p, "Rebar Spacing", system), "in");
    const double inches =
        UnitFactor(project, "vSectionWidth") * UnitSize(StdUnitOfSystem("uLength", system), "in");
    const int sheet = project.SheetIndex(kSectionsSheet);
    double widest = 0;
    for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r)
        for (int c : {kSectionStartWidth, kSectionEndWidth})
            widest = std::max(widest, ModelNumber(project, sheet, r, c) * inches);
    const double bars = (std::floor(widest / spacing) + 1) * GetCellInt(p, "vZLayers");
    if (!(bars <= std::numeric_limits<std::int16_t>::max()))
        return UnanalysableParameter(project, "vBarSpacing");
    return std::nullopt;
}

std::optional<InputFault> UnanalysableLoads(Book& project) {
    for (const char* name :
         {kPointLoadsSheet, kUniformLoadsSheet, kPressureLoadsSheet, kTrapezoidalLoadsSheet}) {
        const int columns = LoadRulesOf(name).columns;
        const int sheet = project.SheetIndex(name);
        if (sheet < 1) continue;
        for (int r = 1, last = project.SheetLastUsedRow(sheet); r <= last; ++r)
            for (int c = kLoadValues; c <= columns; ++c)
                if (!(std::fabs(ModelNumber(project, sheet, r, c)) <= kLargestAnalysable))
                    return Unanalysable(project, sheet, r, c);
    }
    const CombinationTable table(project);
    const int sheet = table.Sheet();
    if (sheet < 1) return std::nullopt;
    for (int k = 1; CombinationFactorRow(k) <= table.Rows(); ++k)
        for (int i = 1; i <= table.Count(); ++i) {
            const int r = table.Row(CombinationFactorRow(k)), c = table.Column(i);
            if (!(std::fabs(ModelNumber(project, sheet, r, c)) <= kLargestAnalysable))
                return Unanalysable(project, sheet, r, c);
        }
    return std::nullopt;
}

}  // namespace

std::optional<InputFault> FirstInputFault(Book& project) {
    const KeepCurrentSheet keep(project);
    if (auto f = StoredRulesFault(project, SwitchStoredRules(), true)) return f;
    if (auto f = FirstParameterFault(project, MaterialRules(), MaterialFault)) return f;
    if (auto f = AciParametersFault(project)) return f;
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

std::optional<InputFault> UnanalysableSections(Book& project) {
    const KeepCurrentSheet keep(project);
    const int sheet = project.SheetIndex(kSectionsSheet);
    if (sheet < 1) return std::nullopt;
    const std::array<double, 4> factors = {
        UnitFactor(project, "vSectionWidth"), UnitFactor(project, "vSectionWidth"),
        UnitFactor(project, "vSectionThk"), UnitFactor(project, "vSectionLength")};
    const double E =
        std::fabs(ToStdValue(project, kElasticModulus,
                             GetCellSingle(static_cast<const Book&>(project), kElasticModulus)));
    const double ks = std::fabs(StdParamValue(project, kSubgradeModulus));
    const int last = project.SheetLastUsedRow(sheet);
    for (int r = 1; r <= last; ++r) {
        std::array<double, 4> v{};  // in the standard length unit
        int largest = kSectionStartWidth;
        for (int c = kSectionStartWidth; c <= kSectionLength; ++c) {
            const auto i = static_cast<std::size_t>(c - kSectionStartWidth);
            v[i] = std::fabs(ModelNumber(project, sheet, r, c) * factors[i]);
            if (!(v[i] < kLargestAnalysable) || (v[i] > 0 && v[i] < 1 / kLargestAnalysable))
                return Unanalysable(project, sheet, r, c);
            if (v[i] > v[static_cast<std::size_t>(largest - kSectionStartWidth)]) largest = c;
        }
        // The widths between the ends are interpolated: the smaller end must count beside the
        // larger.
        const double b = std::max(v[0], v[1]);
        if (std::min(v[0], v[1]) < b * std::numeric_limits<double>::epsilon())
            return Unanalysable(project, sheet, r,
                                v[0] >= v[1] ? kSectionStartWidth : kSectionEndWidth);
        const double t = v[2], length = v[3];
        for (double product : {E * b * t, E * b * t * t * t / 12, ks * b * length})
            if (!(product <= kLargestAnalysable)) return Unanalysable(project, sheet, r, largest);
    }
    // n sections have n + 1 ends, every one a node.
    const std::vector<int> records = RecordRows(project, sheet, kSectionLength);
    if (records.size() >= static_cast<std::size_t>(kMaxModelNodes))
        return Unanalysable(project, sheet, records[kMaxModelNodes - 1], kSectionLength);
    return std::nullopt;
}

std::optional<InputFault> UnanalysableValue(Book& project) {
    const KeepCurrentSheet keep(project);
    try {
        if (auto f = UnanalysableSections(project)) return f;
        if (auto f = UnanalysableCover(project)) return f;
        if (auto f = UnanalysableNodeCount(project)) return f;
        const double length = GetRurururLength(project);
        if (auto f = UnanalysableSupports(project, length)) return f;
        if (auto f = UnanalysableIntervals(project, length)) return f;
        if (auto f = UnanalysableSprings(project)) return f;
        if (auto f = UnanalysableLoads(project)) return f;
        return UnanalysableBarSpacing(project);
    } catch (const FundaraError&) {  // the input read otherwise than checked: nothing to name
        return std::nullopt;
    }
}

}  // namespace fundara
