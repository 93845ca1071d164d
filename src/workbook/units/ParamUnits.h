#pragma once
// The unit of each input parameter of a project (sheet "Parameter Units" of the project
// workbook), standard values, and the conversion of stored data when a parameter's unit or
// the project's system of units (named cell vSystem: 0 US, 1 SI) changes.
//
// "Parameter Units": row 1 is the lookup row; rows 2 to 31 hold one parameter each, in
// ascending order of the description (column A): B quantity key, C/D long and short US
// unit, E/F long and short SI unit, G parameter name, H the row's number. A description is
// looked up as in a sorted table: the last row whose description is not greater than the
// key (case ignored); a key below the first description finds no row ("#N/A").
//
// Values are read at full precision (the cell's value, not its display text). Every
// function takes the project workbook first; one on a `Book&` may change its current sheet,
// one on a `const Book&` does not.
#include <string>
#include <string_view>
#include <vector>

namespace fundara {

class Book;

// The standard unit of a quantity key in the project's current system (vSystem); empty text
// when vSystem is neither 0 nor 1.
std::string GetStdUnit(Book& project, std::string_view quantityKey);

// ---- Reading and recording units ------------------------------------------------------------
// The row lookups return "#N/A" for a key below the first description and empty text on any
// other failure, without a message (a missing sheet shows the access layer's message).

// The short unit of the parameter in the current system, or in the given one (0 US, 1 SI;
// another system gives empty text).
std::string GetParamUnit(Book& project, std::string_view description);
std::string GetParamUnit(Book& project, std::string_view description, int system);
// The same reads, selecting nothing (what a form's Load uses).
std::string GetParamUnit(const Book& project, std::string_view description);
std::string GetParamUnit(const Book& project, std::string_view description, int system);
std::string GetParamUnitName(const Book& project, std::string_view description, int system);
// The long unit name as recorded (column C or E); empty text for another system.
std::string GetParamUnitName(Book& project, std::string_view description, int system);
std::string GetParamUSUnit(Book& project, std::string_view description);
std::string GetParamSIUnit(Book& project, std::string_view description);
std::string GetParamUSUnitName(Book& project, std::string_view description);
std::string GetParamSIUnitName(Book& project, std::string_view description);
std::string GetParamName(Book& project, std::string_view description);

// Records a unit for the parameter: in the columns of the unit's own system, except an angle
// unit, which goes into the columns of the system in force (both angle units are offered in
// either system). A unit not in the catalogue shows "Invalid unit name : " + unit and records
// nothing. FundaraError when the description finds no row.
void SetParamUnit(Book& project, std::string_view description, std::string_view unit);
// Writes the unit and its catalogue full name into the US (D, C) or SI (F, E) columns of the
// row found for the description. FundaraError when it finds no row.
void SetParamUSUnit(Book& project, std::string_view description, std::string_view unit);
void SetParamSIUnit(Book& project, std::string_view description, std::string_view unit);

// The short unit in the current system of the parameter named parameterName (column G,
// trimmed, case ignored; rows 2 to 40). A name no row holds shows parameterName +
// " NOT found." (exclamation, "Fundara") and gives empty text.
std::string GetCurrentParamUnit(Book& project, std::string_view parameterName);
// The description of the parameter named parameterName; the same message when none.
std::string GetParamLabel(Book& project, std::string_view parameterName);

// value (without one, the named cell's own value) converted from the parameter's current
// unit to the standard unit of its quantity in the current system: the text unchanged when
// the parameter already uses the standard unit, empty text when anything fails.
// GetStdValue(project, name, 1) is the parameter's unit factor.
std::string GetStdValue(Book& project, std::string_view parameterName);
std::string GetStdValue(Book& project, std::string_view parameterName, std::string_view value);
std::string GetStdValue(Book& project, std::string_view parameterName, double value);

// ---- Converting stored data ------------------------------------------------------------------

// A parameter whose values fill data columns rather than one named cell.
struct TabularParameter {
    std::string_view name;     // "vSectionWidth"
    std::string_view sheet;    // "Sections"
    std::vector<int> columns;  // converted in this order
};
// The tabular parameters; every other parameter name of column G is a single named value.
const std::vector<TabularParameter>& TabularParameters();
// The entry for a parameter name (exact, case-sensitive), or null.
const TabularParameter* FindTabularParameter(std::string_view parameterName);

// The column converters: each converts its column(s) of the project workbook from fromUnit to
// toUnit (every non-blank cell becomes the number the conversion gives; blank cells stay
// blank) and then records toUnit for the description (SetParamUnit). All or nothing: when a
// cell does not convert, nothing is changed and FundaraError tells which cell. Equal unit
// names leave the cells as they are.
void ConvertSectionWidths(Book& project, std::string_view fromUnit, std::string_view toUnit,
                          std::string_view description);
void ConvertSectionThk(Book& project, std::string_view fromUnit, std::string_view toUnit,
                       std::string_view description);
void ConvertSectionLength(Book& project, std::string_view fromUnit, std::string_view toUnit,
                          std::string_view description);
void ConvertSupportLocation(Book& project, std::string_view fromUnit, std::string_view toUnit,
                            std::string_view description);
void ConvertSupportDisp(Book& project, std::string_view fromUnit, std::string_view toUnit,
                        std::string_view description);
void ConvertSupportRot(Book& project, std::string_view fromUnit, std::string_view toUnit,
                       std::string_view description);
void ConvertColumnWidth(Book& project, std::string_view fromUnit, std::string_view toUnit,
                        std::string_view description);
void ConvertColumnLength(Book& project, std::string_view fromUnit, std::string_view toUnit,
                         std::string_view description);
void ConvertColumnXC(Book& project, std::string_view fromUnit, std::string_view toUnit,
                     std::string_view description);
void ConvertUniformWo(Book& project, std::string_view fromUnit, std::string_view toUnit,
                      std::string_view description);
void ConvertUniformDistA(Book& project, std::string_view fromUnit, std::string_view toUnit,
                         std::string_view description);
void ConvertUniformDistB(Book& project, std::string_view fromUnit, std::string_view toUnit,
                         std::string_view description);
void ConvertIntervalLocations(Book& project, std::string_view fromUnit, std::string_view toUnit,
                              std::string_view description);
void ConvertTrapWa(Book& project, std::string_view fromUnit, std::string_view toUnit,
                   std::string_view description);
void ConvertTrapWb(Book& project, std::string_view fromUnit, std::string_view toUnit,
                   std::string_view description);
void ConvertTrapDistA(Book& project, std::string_view fromUnit, std::string_view toUnit,
                      std::string_view description);
void ConvertTrapDistB(Book& project, std::string_view fromUnit, std::string_view toUnit,
                      std::string_view description);
void ConvertPressurePa(Book& project, std::string_view fromUnit, std::string_view toUnit,
                       std::string_view description);
void ConvertPressureDistA(Book& project, std::string_view fromUnit, std::string_view toUnit,
                          std::string_view description);
void ConvertPressureDistB(Book& project, std::string_view fromUnit, std::string_view toUnit,
                          std::string_view description);
void ConvertPointPo(Book& project, std::string_view fromUnit, std::string_view toUnit,
                    std::string_view description);
void ConvertPointMo(Book& project, std::string_view fromUnit, std::string_view toUnit,
                    std::string_view description);
void ConvertPointXo(Book& project, std::string_view fromUnit, std::string_view toUnit,
                    std::string_view description);

// Converts every parameter of "Parameter Units" from its unit of the other system to its
// unit of `system` (0 or 1): the data columns of the tabular parameters (as numbers) and the
// named values of the others (written back as text; blank values stay blank). All or
// nothing: when any value does not convert, every change is undone and FundaraError reports
// it, so the caller must then keep the old system. FundaraError also for a system other
// than 0 and 1.
void ConvertSystemUnits(Book& project, int system);

// Converts the stored data of one parameter from fromUnit to toUnit and records toUnit.
// All or nothing, like ConvertSystemUnits.
void ChangeParameterUnit(Book& project, std::string_view description, std::string_view fromUnit,
                         std::string_view toUnit);

}  // namespace fundara
