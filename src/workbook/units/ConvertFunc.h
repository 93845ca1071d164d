#pragma once
// Unit conversion and the unit catalogue lookups. Values travel as text: a converter takes
// the text of a number in one unit and returns the text of the number in another unit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fundara {

// value (the text of a number) in fromUnit converted to toUnit, in the general text form of
// a double (15 significant digits). Equal unit names (exact, case-sensitive) return value
// unchanged. The quantity of fromUnit picks the converter; an unknown fromUnit shows the
// GetUnitType message and is tried as a length. Empty text on any failure.
std::string ConvertUnits(std::string_view fromUnit, std::string_view toUnit,
                         std::string_view value);

// One converter per quantity: both units looked up (exact text, case ignored) among that
// quantity's units. Empty text, without a message, when a unit is not among them, the value
// is not a number (blanks around it allowed) or the product overflows.
std::string ConvertLength(std::string_view fromUnit, std::string_view toUnit,
                          std::string_view value);
std::string ConvertArea(std::string_view fromUnit, std::string_view toUnit, std::string_view value);
std::string ConvertVolume(std::string_view fromUnit, std::string_view toUnit,
                          std::string_view value);
std::string ConvertForce(std::string_view fromUnit, std::string_view toUnit,
                         std::string_view value);
std::string ConvertMoment(std::string_view fromUnit, std::string_view toUnit,
                          std::string_view value);
std::string ConvertPressure(std::string_view fromUnit, std::string_view toUnit,
                            std::string_view value);
std::string ConvertDensity(std::string_view fromUnit, std::string_view toUnit,
                           std::string_view value);
std::string ConvertLinearLoad(std::string_view fromUnit, std::string_view toUnit,
                              std::string_view value);
std::string ConvertInertia(std::string_view fromUnit, std::string_view toUnit,
                           std::string_view value);
std::string ConvertAngle(std::string_view fromUnit, std::string_view toUnit,
                         std::string_view value);

// The factor F of a quantity (index 0 to 9) with value in toUnit = value in fromUnit * F;
// nothing when either unit is not among the quantity's units.
std::optional<double> ConversionFactor(int quantity, std::string_view fromUnit,
                                       std::string_view toUnit);

// Catalogue lookups of a unit given by abbreviation or full name (the abbreviations tried
// first; names compared without regard to case). A name in neither shows a critical "Error"
// box and gives the neutral result:
//   GetUnitType: "                : " + unit, result 0 (quantity index 0 to 9 otherwise);
//   the others: "Invalid unit name : " + unit, result empty text or 0.
int GetUnitType(std::string_view unit);
std::string GetUnitTypeName(std::string_view unit);      // "uLength" ...
std::string GetUnitName(std::string_view abbreviation);  // full name, abbreviations only
std::string GetUnitAbbrev(std::string_view fullName);    // abbreviation, full names only
int GetUnitSystem(std::string_view unit);                // 0 US, 1 SI

// The standard unit's abbreviation of a quantity key in a system (0 "USA", 1 "SI"; any other
// system gives empty text). The key is looked up approximately, as in a sorted table: the last
// key not greater (case ignored); a key below the first gives "#N/A".
std::string StdUnitOfSystem(std::string_view quantityKey, int system);

// A list a unit list is filled into (a combo box in the dialogs).
class UnitsListControl {
public:
    virtual ~UnitsListControl() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text) = 0;
};

// Empties the list and adds the full names of the units of a quantity (0 to 9) in a system
// (0 or 1), in catalogue order; the angle units come whatever the system. Nothing for any
// other quantity or system.
void FillUnitsList(UnitsListControl& comboBox, int quantityIndex, int system);
// The same names as a new list.
std::vector<std::string> BuildUnitsCollection(int quantityIndex, int system);

}  // namespace fundara
