/*
 * Converts numbers given as text between units of one quantity, and answers questions about the
 * unit catalogue: a unit's quantity, system, full name or abbreviation, a quantity's standard unit
 * in a system, and the names of its units. A unit given either way is looked up first by
 * abbreviation, then by full name. A factor comes from the quantity's factor table, at the row and
 * column of the two units. A lookup of an unknown unit shows an error message box and returns
 * empty text or 0.
 */
#include "workbook/units/ConvertFunc.h"

#include <cmath>

#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"
#include "workbook/units/UnitTables.h"

namespace fundara {

namespace {

std::string Convert(int quantity, std::string_view fromUnit, std::string_view toUnit,
                    std::string_view value) {
    // Every failure gives empty text: an unknown unit pair, a value that does not parse, or a
    // product that is infinite or NaN. For example, a factor of 12 and the value "2.5" give
    // NumToText(30).
    std::optional<double> factor = ConversionFactor(quantity, fromUnit, toUnit);
    if (!factor) return {};
    std::optional<double> v = ParseNumber(value);
    if (!v) return {};
    const double product = *v * *factor;
    if (!std::isfinite(product)) return {};
    return NumToText(product);
}

void InvalidUnitName(std::string_view unit) {
    MsgBox("Invalid unit name : " + std::string(unit), MsgIcon::Critical, "Error");
}

// The catalogue unit given by abbreviation or, failing that, by full name.
const units::UnitInfo* FindUnit(std::string_view unit) {
    const units::UnitInfo* u = units::FindByAbbrev(unit);
    // An abbreviation wins over a full name spelled the same way.
    return u ? u : units::FindByName(unit);
}

}  // namespace

std::optional<double> ConversionFactor(int quantity, std::string_view fromUnit,
                                       std::string_view toUnit) {
    // Checked before Factors, so an out-of-range quantity never indexes the tables.
    if (quantity < 0 || quantity >= units::kQuantityCount) return std::nullopt;
    const units::FactorTable& t = units::Factors(quantity);
    const int i = t.IndexOf(fromUnit);
    const int j = t.IndexOf(toUnit);
    if (i < 0 || j < 0) return std::nullopt;
    // Row i is the source unit and column j the target. The factor multiplies a value in fromUnit
    // to give it in toUnit, which is how Convert uses it.
    return t.At(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
}

std::string ConvertLength(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kLength, f, t, v);
}
std::string ConvertArea(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kArea, f, t, v);
}
std::string ConvertVolume(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kVolume, f, t, v);
}
std::string ConvertForce(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kForce, f, t, v);
}
std::string ConvertMoment(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kMoment, f, t, v);
}
std::string ConvertPressure(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kPressure, f, t, v);
}
std::string ConvertDensity(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kDensity, f, t, v);
}
std::string ConvertLinearLoad(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kLinearLoad, f, t, v);
}
std::string ConvertInertia(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kInertia, f, t, v);
}
std::string ConvertAngle(std::string_view f, std::string_view t, std::string_view v) {
    return Convert(units::kAngle, f, t, v);
}

std::string ConvertUnits(std::string_view fromUnit, std::string_view toUnit,
                         std::string_view value) {
    // Equal names return the value untouched, even text that is not a number. No unit lookup or
    // message happens.
    if (fromUnit == toUnit) return std::string(value);
    // GetUnitType answers 0 to 9 only: an unknown unit is tried as a length.
    return Convert(GetUnitType(fromUnit), fromUnit, toUnit, value);
}

int GetUnitType(std::string_view unit) {
    const units::UnitInfo* u = FindUnit(unit);
    if (!u) {
        MsgBox("                : " + std::string(unit), MsgIcon::Critical, "Error");
        return 0;
    }
    return u->quantity;
}

std::string GetUnitTypeName(std::string_view unit) {
    const units::UnitInfo* u = FindUnit(unit);
    if (!u) {
        InvalidUnitName(unit);
        return {};
    }
    return std::string(units::QuantityKey(u->quantity));
}

std::string GetUnitName(std::string_view abbreviation) {
    const units::UnitInfo* u = units::FindByAbbrev(abbreviation);
    if (!u) {
        InvalidUnitName(abbreviation);
        return {};
    }
    return u->name;
}

std::string GetUnitAbbrev(std::string_view fullName) {
    const units::UnitInfo* u = units::FindByName(fullName);
    if (!u) {
        InvalidUnitName(fullName);
        return {};
    }
    return u->abbrev;
}

int GetUnitSystem(std::string_view unit) {
    const units::UnitInfo* u = FindUnit(unit);
    if (!u) {
        InvalidUnitName(unit);
        return 0;
    }
    return u->system;
}

std::string StdUnitOfSystem(std::string_view quantityKey, int system) {
    if (system != units::kUS && system != units::kSI) return {};
    // The comparison ignores case on both sides.
    const std::string key = ToLower(quantityKey);
    const units::StdUnitRow* found = nullptr;
    for (const units::StdUnitRow& row : units::StdUnits())
        if (ToLower(row.key) <= key) found = &row;
    // A key that sorts before every row's key finds nothing.
    if (!found) return "#N/A";
    return system == units::kUS ? found->us : found->si;
}

std::vector<std::string> BuildUnitsCollection(int quantityIndex, int system) {
    std::vector<std::string> names;
    if (quantityIndex < 0 || quantityIndex >= units::kQuantityCount) return names;
    // Angles are listed from every system, so system is ignored for them. Any other quantity needs
    // US or SI and gives an empty list otherwise.
    const bool anySystem = quantityIndex == units::kAngle;
    if (!anySystem && system != units::kUS && system != units::kSI) return names;
    // Names come out in catalogue order.
    for (const units::UnitInfo& u : units::Catalogue())
        if (u.quantity == quantityIndex && (anySystem || u.system == system))
            names.push_back(u.name);
    return names;
}

void FillUnitsList(UnitsListControl& comboBox, int quantityIndex, int system) {
    // The control is cleared first, so an invalid quantity or system leaves it empty.
    comboBox.Clear();
    for (const std::string& name : BuildUnitsCollection(quantityIndex, system))
        comboBox.AddItem(name);
}

}  // namespace fundara
