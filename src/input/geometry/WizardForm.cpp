#include "input/geometry/WizardForm.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitTables.h"

namespace fundara {

namespace {

const char kTypeMismatch[] = "  Type mismatch  ";
const char kLiveLoad[] = "Live Load";
constexpr double kDeadLoadFactor = 1.4;

// The defaults book's lookup row: A1 the key, B1 to D1 the default, its US unit and the
// parameter of the row found.
enum DefaultsColumn : int { kKey = 1, kDefault, kUSUnit, kParameter };
constexpr int kLookupRow = 1;

using F = WizardForm::Field;

bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// The number a field's text gives, in the field's unit; nothing where it reads as none.
std::optional<double> Number(const WizardForm::State& s, F f) {
    return WizardForm::FieldValue(s.Text[f], s.Units[f]);
}

// The number a field stores: checked by Validate before.
double Value(const WizardForm::State& s, F f) { return Number(s, f).value_or(0); }

// The factor from one catalogue unit to another of the same quantity.
std::optional<double> UnitFactor(std::string_view from, std::string_view to) {
    for (int quantity = 0; quantity < units::kQuantityCount; ++quantity)
        if (const std::optional<double> f = ConversionFactor(quantity, from, to)) return f;
    return std::nullopt;
}

// The catalogue's name of a unit typed with the plain keys: "psi", "ksi", "psf", "ksf", "pcf"
// and "kcf", a power at the end as a digit ("in2", "kN/m3") or after "^" ("in^2"), and the
// pressures in newtons per area the program shows in pascals ("N/mm2" is MPa, "kN/m2" kPa);
// any other text as it stands.
std::string CatalogueUnit(std::string_view typed) {
    static const std::pair<const char*, const char*> kShortNames[] = {
        {"psi", "lb/in²"},  {"ksi", "kip/in²"}, {"psf", "lb/ft²"},
        {"ksf", "kip/ft²"}, {"pcf", "lb/ft³"},  {"kcf", "kip/ft³"}};
    for (const auto& [plain, name] : kShortNames)
        if (EqualsNoCase(typed, plain)) return name;
    std::string unit(typed);
    static const std::pair<std::string_view, const char*> kPowers[] = {
        {"^2", "²"}, {"^3", "³"}, {"2", "²"}, {"3", "³"}, {"4", "^4"}};
    for (const auto& [plain, power] : kPowers) {
        if (typed.size() <= plain.size() || !typed.ends_with(plain)) continue;
        const std::string_view base = typed.substr(0, typed.size() - plain.size());
        if (IsLetter(base.back())) {
            unit = std::string(base) + power;
            break;
        }
    }
    // 1 N/mm² = 1E6 N/m² = 1 MPa; 1 kN/m² = 1E3 N/m² = 1 kPa.
    static const std::pair<const char*, const char*> kPascals[] = {{"N/mm²", "MPa"},
                                                                   {"kN/m²", "kPa"}};
    for (const auto& [perArea, pascals] : kPascals)
        if (EqualsNoCase(unit, perArea)) return pascals;
    return unit;
}

// The factor from a unit as typed to the field's unit; nothing for a unit of another
// quantity or none of the catalogue.
std::optional<double> TypedUnitFactor(std::string_view typed, std::string_view unit) {
    if (typed == unit) return 1.0;
    return UnitFactor(CatalogueUnit(typed), unit);
}

// Whether a text typed is the field's own unit, in any of its spellings.
bool IsOwnUnit(std::string_view typed, std::string_view unit) {
    return !typed.empty() && (typed == unit || EqualsNoCase(CatalogueUnit(typed), unit));
}

// The places where a unit may start in a field's text: a blank, or a letter that starts a
// word, after its first character, so that a unit reads the same typed against its number or
// after a blank.
std::vector<std::size_t> UnitStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == ' ' || (IsLetter(text[i]) && !IsLetter(text[i - 1]))) starts.push_back(i);
    return starts;
}

bool IsMaterial(F f) { return f >= F::kDen && f <= F::kKs; }

// The columns of a section row: start and end width, thickness, length.
struct SectionFields {
    F startWidth, endWidth, thickness, length;
};

std::vector<SectionFields> SectionsOf(WizardForm::FoundationType type) {
    switch (type) {
    case WizardForm::FoundationType::Trapezoidal:
        return {{F::kWidth2Val1, F::kWidth2Val2, F::kThk2Val, F::kLength2Val}};
    case WizardForm::FoundationType::Strap:
        // Laid from the left: the rururur under column 1, the strap, the one under column 2.
        return {{F::kWidth3Val1, F::kWidth3Val1, F::kThk3Val1, F::kLength3Val1},
                {F::kWidth3Val3, F::kWidth3Val3, F::kThk3Val3, F::kLength3Val3},
                {F::kWidth3Val2, F::kWidth3Val2, F::kThk3Val2, F::kLength3Val2}};
    case WizardForm::FoundationType::Rectangular: break;
    }
    return {{F::kWidth1, F::kWidth1, F::kThk1Val, F::kLength1}};
}

int DimensionPage(WizardForm::FoundationType type) { return static_cast<int>(type) + 1; }

}  // namespace

const std::array<WizardForm::FieldSpec, WizardForm::kFields>& WizardForm::Fields() {
    static const std::array<FieldSpec, kFields> fields = {{
        {"Length1", 1, ">0", "&Length:", ""},
        {"Width1", 1, ">0", "&Width:", ""},
        {"Thk1Val", 1, ">0", "&Thickness:", ""},
        {"Length2Val", 2, ">0", "&Length:", ""},
        {"Width2Val1", 2, ">0", "&Starting Width:", ""},
        {"Width2Val2", 2, ">0", "&Ending Width:", ""},
        {"Thk2Val", 2, ">0", "&Thickness:", ""},
        {"Length3Val1", 3, ">0", "&Length:", "Column 1"},
        {"Width3Val1", 3, ">0", "&Width:", "Column 1"},
        {"Thk3Val1", 3, ">0", "&Thickness:", "Column 1"},
        {"Length3Val2", 3, ">0", "L&ength:", "Column 2"},
        {"Width3Val2", 3, ">0", "W&idth:", "Column 2"},
        {"Thk3Val2", 3, ">0", "T&hickness:", "Column 2"},
        {"Length3Val3", 3, ">0", "Leng&th:", "Strap"},
        {"Width3Val3", 3, ">0", "Wi&dth:", "Strap"},
        {"Thk3Val3", 3, ">0", "Thi&ckness:", "Strap"},
        {"Length4Val1", 4, ">0", "&Length:", "Column 1"},
        {"Width4Val1", 4, ">0", "&Width:", "Column 1"},
        {"X4Val1", 4, ">0", "&X-Coordinate:", "Column 1"},
        {"Length4Val2", 4, ">0", "&Length:", "Column 2"},
        {"Width4Val2", 4, ">0", "&Width:", "Column 2"},
        {"X4Val2", 4, ">0", "&X-Coordinate:", "Column 2"},
        {"Den", 5, ">0", "&Density                       :", ""},
        {"Es", 5, ">0", "&Modulus of Elasticity   :", ""},
        {"Fc", 5, ">0", "&Compressive Strength : ", ""},
        {"Fy", 5, ">0", "&Steel Yield Strength    :", ""},
        {"Ks", 5, ">0", "Modulus of Subgrade &Reaction :", ""},
        {"Vert6Val1", 6, "", "&Vertical Load :                    :", "Column 1"},
        {"Mo6Val1", 6, "", "&Moment  :", "Column 1"},
        {"Vert6Val2", 6, "", "&Vertical Load :                    :", "Column 2"},
        {"Mo6Val2", 6, "", "&Moment  :", "Column 2"},
        {"LoadFactor", 6, ">0", "Live Load Factor:", ""},
    }};
    return fields;
}

std::optional<WizardForm::Field> WizardForm::FieldNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFields; ++i)
        if (name == Fields()[i].name) return static_cast<Field>(i);
    return std::nullopt;
}

std::string WizardForm::FieldLabel(Field f) {
    const FieldSpec& spec = Fields()[f];
    std::string label;
    for (const char* c = spec.caption; *c; ++c)
        if (*c != '&') label += *c;
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
    if (*spec.part) label += std::string(" (") + spec.part + ")";
    return label;
}

std::vector<std::string> WizardForm::UnitsTaken(std::string_view unit) {
    const units::UnitInfo* info = unit.empty() ? nullptr : units::FindByAbbrev(unit);
    return info ? units::Factors(info->quantity).units : std::vector<std::string>{};
}

std::string WizardForm::UnreadableMessage(Field f, std::string_view text, std::string_view unit) {
    std::string message = FieldLabel(f) + ": \"" + Trim(text) + "\" cannot be read. Type a number";
    const std::vector<std::string> taken = UnitsTaken(unit);
    if (!taken.empty()) {
        message += ", alone or followed by one of these units: ";
        for (std::size_t i = 0; i < taken.size(); ++i) message += (i ? ", " : "") + taken[i];
    }
    return message + ".";
}

WizardForm::State WizardForm::Load(const Book& project) {
    State s;
    Book defaults;
    LoadBuiltinBook(defaults, kWizardDefaultsBook);
    for (std::size_t i = 0; i < kFields; ++i) {
        defaults.SetCellText(kLookupRow, kKey, Fields()[i].name);
        const std::string value = defaults.CellText(kLookupRow, kDefault);
        const std::string parameter = defaults.CellText(kLookupRow, kParameter);
        if (parameter == " ") {
            s.Text[i] = value;
            continue;
        }
        const std::string unit = GetParamUnit(project, parameter);
        const std::string converted =
            ConvertUnits(defaults.CellText(kLookupRow, kUSUnit), unit, value);
        s.Text[i] = FormatNumber(ParseNumber(converted).value_or(0), "0.000") + " " + unit;
        s.Units[i] = unit;
    }
    return s;
}

std::optional<double> WizardForm::FieldValue(std::string_view text, std::string_view unit) {
    const std::string t = Trim(text);
    if (const std::optional<double> v = FieldNumber(t)) return v;
    if (unit.empty()) return std::nullopt;
    if (IsOwnUnit(t, unit)) return 0.0;  // an emptied field
    for (std::size_t at : UnitStarts(t)) {
        const std::string number = Trim(t.substr(0, at));
        const std::optional<double> v = number.empty() ? std::nullopt : FieldNumber(number);
        if (!v) continue;
        const std::optional<double> factor = TypedUnitFactor(Trim(t.substr(at)), unit);
        if (!factor) continue;
        if (!std::isfinite(*v * *factor)) return std::nullopt;
        return *v * *factor;
    }
    return std::nullopt;
}

WizardForm::Stripped WizardForm::StripUnit(std::string_view text, std::string_view unit) {
    Stripped r;
    if (!unit.empty()) r.suffix = " " + std::string(unit);
    std::string_view number = text;
    if (const std::size_t blank = text.rfind(' ');
        blank != std::string_view::npos && IsOwnUnit(Trim(text.substr(blank)), unit))
        number = text.substr(0, blank);
    const std::optional<double> v = FieldNumber(number);
    r.text = v ? NumToText(*v) : std::string(text);
    return r;
}

std::string WizardForm::AppendUnit(std::string_view text, std::string_view suffix) {
    const std::string unit = Trim(suffix);
    const std::string t = Trim(text);
    if (unit.empty() || FieldNumber(t)) return std::string(text) + std::string(suffix);
    if (IsOwnUnit(t, unit)) return std::string(suffix);
    if (const std::optional<double> v = FieldValue(t, unit))
        return NumToText(*v) + std::string(suffix);
    return std::string(text);  // read as no number: the refusal shows it as typed
}

int WizardForm::NextPage(int page, FoundationType type) {
    if (page == kTypePage) return DimensionPage(type);
    if (page >= 1 && page <= 3) return kColumnsPage;
    if (page >= kColumnsPage && page < kLastPage) return page + 1;
    return kNoPage;
}

int WizardForm::BackPage(int page, FoundationType type) {
    if (page >= 1 && page <= 3) return kTypePage;
    if (page == kColumnsPage) return DimensionPage(type);
    if (page > kColumnsPage && page <= kLastPage) return page - 1;
    return kNoPage;
}

std::vector<WizardForm::Field> WizardForm::PageFields(int page) {
    std::vector<Field> fields;
    for (std::size_t i = 0; i < kFields; ++i)
        if (Fields()[i].page == page) fields.push_back(static_cast<Field>(i));
    return fields;
}

std::vector<WizardForm::Field> WizardForm::FinishFields(FoundationType type) {
    std::vector<Field> fields;
    for (int page : {DimensionPage(type), kColumnsPage, kMaterialsPage, kLoadsPage})
        for (Field f : PageFields(page)) fields.push_back(f);
    return fields;
}

FormCheck WizardForm::Validate(const State& s, std::span<const Field> fields) {
    for (Field f : fields) {
        const FieldSpec& spec = Fields()[f];
        const std::optional<double> v = Number(s, f);
        if (!v) return FormFault{spec.name, UnreadableMessage(f, s.Text[f], s.Units[f])};
        if (*spec.rule) {
            if (FormCheck fault = RuleFault(spec.name, spec.rule, NumToText(*v))) return fault;
        }
        // The materials are stored in single precision.
        if (IsMaterial(f) && std::fabs(*v) > std::numeric_limits<float>::max())
            return FormFault{spec.name, kTypeMismatch};
    }
    return std::nullopt;
}

namespace {

// The release of springs in tension as the project's flags hold it, read as the run reads
// them; off where they read as no flags.
bool ReleasesTension(const Book& project) {
    try {
        const auto [sheet, range] = project.ResolveRange(project::kSpringFlags);
        return IsBitSet(RoundToInt16(project.SheetCellNumber(sheet, range.r1, range.c1)),
                        project::kReleaseTensionSprings);
    } catch (const FundaraError&) {
        return false;
    }
}

// Empties a sheet's cells; false when the project lacks the sheet (the not-found message shown).
bool EmptySheet(Book& project, const char* sheet) {
    if (!SelectSheet(project, sheet)) return false;
    ClearSheet(project, ClearKind::Contents);
    return true;
}

}  // namespace

void WizardForm::Store(Book& project, const State& s) {
    using namespace project;
    const ChangeGroup group(project);
    // The model is the wizard's alone: what the old one held goes (the names, the combination's
    // name and the self weight's flag stay).
    std::string combination = "COMBINATION 1";
    if (const int sheet = project.SheetIndex(kCombinationsSheet); sheet > 0) {
        const std::string name = project.SheetCellText(sheet, kCombinationNameRow, 1);
        if (!Trim(name).empty()) combination = name;
    }
    bool selfweightActive = true;
    std::string selfweight = kSelfweightCase;
    if (const int sheet = project.SheetIndex(kLoadCasesSheet); sheet > 0) {
        if (const std::optional<bool> flag =
                FlagValue(project.SheetValue(sheet, kSelfweightRow, kCaseActive)))
            selfweightActive = *flag;
        const std::string name = project.SheetCellText(sheet, kSelfweightRow, kCaseName);
        if (!Trim(name).empty()) selfweight = name;
    }
    for (const char* sheet : {kSupportsSheet, kIntervalsSheet, kRemovedSpringsSheet,
                              kUniformLoadsSheet, kPressureLoadsSheet, kTrapezoidalLoadsSheet})
        EmptySheet(project, sheet);

    if (EmptySheet(project, kSectionsSheet)) {
        int row = 1;
        for (const SectionFields& sf : SectionsOf(s.Type)) {
            project.SetCellNumber(row, kSectionStartWidth, Value(s, sf.startWidth));
            project.SetCellNumber(row, kSectionEndWidth, Value(s, sf.endWidth));
            project.SetCellNumber(row, kSectionThickness, Value(s, sf.thickness));
            project.SetCellNumber(row, kSectionLength, Value(s, sf.length));
            ++row;
        }
    }
    const std::array<std::array<F, 3>, 2> columns = {
        {{F::kWidth4Val1, F::kLength4Val1, F::kX4Val1},
         {F::kWidth4Val2, F::kLength4Val2, F::kX4Val2}}};
    if (EmptySheet(project, kColumnsSheet)) {
        for (int i = 0; i < 2; ++i) {
            project.SetCellNumber(i + 1, kColumnWidth, Value(s, columns[i][0]));
            project.SetCellNumber(i + 1, kColumnLength, Value(s, columns[i][1]));
            project.SetCellNumber(i + 1, kColumnX, Value(s, columns[i][2]));
        }
    }
    const std::array<std::pair<const char*, F>, 5> materials = {{{kDensity, F::kDen},
                                                                 {kConcreteStrength, F::kFc},
                                                                 {kSteelYield, F::kFy},
                                                                 {kElasticModulus, F::kEs},
                                                                 {kSubgradeModulus, F::kKs}}};
    for (const auto& [cell, field] : materials)
        SetCellSingle(project, cell, static_cast<float>(Value(s, field)));
    // The model rests on springs of that modulus (the release of those in tension kept).
    std::int32_t springs = 0;
    SetBit(springs, kGenerateSprings);
    if (ReleasesTension(project)) SetBit(springs, kReleaseTensionSprings);
    SetCellInt(project, kSpringFlags, static_cast<std::int16_t>(springs));

    // Two load cases: the self weight and the live load of the two columns.
    constexpr int kLiveRow = kSelfweightRow + 1;
    if (EmptySheet(project, kLoadCasesSheet)) {
        project.SetCellText(kSelfweightRow, kCaseName, selfweight);
        project.SetCellLogical(kSelfweightRow, kCaseActive, selfweightActive);
        project.SetCellText(kLiveRow, kCaseName, kLiveLoad);
        project.SetCellLogical(kLiveRow, kCaseActive, true);
    }
    // The loads stand at the columns' centres, in the unit of the load positions.
    const std::string xUnit = GetParamUnit(project, "Column X-Coordinate");
    const std::string loadXUnit = GetParamUnit(project, "Point Load Location (Xo)");
    const std::array<std::array<F, 3>, 2> loads = {
        {{F::kVert6Val1, F::kMo6Val1, F::kX4Val1}, {F::kVert6Val2, F::kMo6Val2, F::kX4Val2}}};
    if (EmptySheet(project, kPointLoadsSheet)) {
        for (int i = 0; i < 2; ++i) {
            const int row = i + 1;
            project.SetCellText(row, kLoadCase, kLiveLoad);
            project.SetCellLogical(row, kLoadEnabled, true);
            project.SetCellNumber(row, kPointForce, Value(s, loads[i][0]));
            project.SetCellNumber(row, kPointMoment, Value(s, loads[i][1]));
            const std::string x = ConvertUnits(xUnit, loadXUnit, NumToText(Value(s, loads[i][2])));
            project.SetCellNumber(row, kPointX, ParseNumber(x).value_or(0));
        }
    }

    // One combination, active: the self weight by 1.4 and the live load by the factor.
    if (EmptySheet(project, kCombinationsSheet)) {
        project.SetCellText(kCombinationNameRow, 1, combination);
        project.SetCellLogical(kCombinationActiveRow, 1, true);
        project.SetCellText(CombinationCaseRow(kSelfweightRow), 1, selfweight);
        project.SetCellLogical(CombinationIncludedRow(kSelfweightRow), 1, selfweightActive);
        project.SetCellNumber(CombinationFactorRow(kSelfweightRow), 1, kDeadLoadFactor);
        project.SetCellText(CombinationCaseRow(kLiveRow), 1, kLiveLoad);
        project.SetCellLogical(CombinationIncludedRow(kLiveRow), 1, true);
        project.SetCellNumber(CombinationFactorRow(kLiveRow), 1, Value(s, F::kLoadFactor));
    }
}

}  // namespace fundara
