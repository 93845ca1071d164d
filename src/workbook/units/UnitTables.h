#pragma once
// The program's built-in knowledge of units: the catalogue of unit names, the standard unit
// of each quantity per system and one matrix of conversion factors per quantity. Built once,
// on first use, and read-only afterwards.
#include <string>
#include <string_view>
#include <vector>

#include "workbook/ProjectLayout.h"

namespace fundara::units {

// Quantity indexes; QuantityKey gives the key text of each ("uLength" ...).
enum Quantity : int {
    kLength = 0,
    kArea = 1,
    kVolume = 2,
    kForce = 3,
    kMoment = 4,
    kPressure = 5,
    kDensity = 6,
    kLinearLoad = 7,
    kInertia = 8,
    kAngle = 9,
};
inline constexpr int kQuantityCount = 10;

// Systems of units, as "vSystem" holds them.
inline constexpr int kUS = project::kSystemUS;
inline constexpr int kSI = project::kSystemSI;

// "uLength", "uArea", ... for 0 to 9; empty text otherwise.
std::string_view QuantityKey(int quantity);
// The index of a quantity key (case-sensitive), or -1.
int QuantityOfKey(std::string_view key);

struct UnitInfo {
    std::string abbrev;  // "kip-ft"
    std::string name;    // "kip-foot"
    int quantity = 0;    // 0 to 9
    int system = 0;      // kUS or kSI
};

// The 74 units, quantity by quantity, the US units of a quantity before its SI units.
const std::vector<UnitInfo>& Catalogue();

// The catalogue unit whose abbreviation (or full name) equals the text, case ignored; null when
// none.
const UnitInfo* FindByAbbrev(std::string_view abbrev);
const UnitInfo* FindByName(std::string_view name);

struct StdUnitRow {
    std::string key;  // quantity key
    std::string us;   // standard unit abbreviation in the US system
    std::string si;   // and in SI
};
// The standard units, in ascending order of the quantity key.
const std::vector<StdUnitRow>& StdUnits();

// One quantity's factors: value in units[j] = value in units[i] * At(i, j).
struct FactorTable {
    std::string sheet;               // "Length", "Area", ...
    std::vector<std::string> units;  // row and column order
    std::vector<double> factors;     // row-major, units.size() squared
    double At(std::size_t from, std::size_t to) const { return factors[from * units.size() + to]; }
    // Position of a unit (exact text, case ignored), or -1.
    int IndexOf(std::string_view unit) const;
};
// The factor table of a quantity index 0 to 9.
const FactorTable& Factors(int quantity);

}  // namespace fundara::units
