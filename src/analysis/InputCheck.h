#pragma once
// The stored input checked before a model is built, by the rules the input dialogs check on
// OK (workbook/InputRules.h), so that a project whose values no dialog would accept (a
// damaged or hand-edited file) is refused with the dialog's message instead of analysed.
#include <optional>
#include <string>
#include <string_view>

#include "workbook/InputRules.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

// A fault of the stored input and where its value lies.
struct InputFault {
    FormFault fault;    // the dialog's message, title and icon
    std::string sheet;  // the project sheet
    int row = 0;        // of the sheet; 0 for the sheet as a whole
    int col = 0;        // 0 for the row as a whole
    std::string name;   // the named parameter, when the value is one
    std::string value;  // as stored
};

// The first fault, in this order: the switches read as whole numbers (vSystem, vEnableSpacing,
// vEnableLocations, vSpringFlags, vReportWhat), the material parameters, the ACI parameters (as
// the dialog shows them, its lists by their positions, then the order of the bar sizes), the
// sections, the columns, the intervals (the spacing, then the locations), the soil springs (the
// number of supports, the supports, then the removed ranges), the load cases (their records,
// then their limits), the combinations (their limits, then their table), the load sheets
// (point, uniform, pressure, trapezoidal).
std::optional<InputFault> FirstInputFault(Book& project);

// The run's message for a stored value its dialogs pass that the model cannot analyse.
inline constexpr const char* kUnanalysableText = "The model can not be analysed with this value.";

// The sections the model cannot be built from, named with kUnanalysableText (exclamation,
// "Fundara") before it is built. In this order, row by row: a value (in the standard length
// unit) not below kLargestAnalysable or, not 0, below its reciprocal; the larger end width where
// the smaller is lost beside it; the section's value of the largest magnitude where its
// stiffness (E b t, E b t³ / 12) or springs (ks b L) pass kLargestAnalysable. Then the section
// whose right end is a node beyond those the engine numbers (10,922).
std::optional<InputFault> UnanalysableSections(Book& project);

// After a run that could not analyse the model: the first stored value that explains it, with
// kUnanalysableText (exclamation, "Fundara"); nothing when none does. In this order:
// UnanalysableSections; a section not thicker than vCover (vCover named); with the spacing
// ticked a node table beyond the nodes the engine numbers (vIntervalSpacing); a number of
// "Supports" beyond kLargestAnalysable, a support outside the sections; with the spacing ticked
// more interval points than the model takes (vIntervalSpacing), with the locations ticked a
// location beyond the limit; with generated springs vKs below 0, or 0 with fewer than two
// supports, or, with no fixed support, the removed range that leaves fewer than two nodes held
// by a spring or a support (the model's node table, its springs removed as BuildSprings removes
// them); a value of a load sheet, then a factor of "Combinations", beyond the limit; a constant
// bar spacing that puts more bars across the widest section than a 16-bit count holds.
std::optional<InputFault> UnanalysableValue(Book& project);
// A magnitude whose product with another such still fits a double.
inline constexpr double kLargestAnalysable = 1E+150;

// The fault's message, a blank line, then where its value lies: the sheet, the row (and the
// column), the parameter's name and the value.
std::string InputFaultText(const InputFault& f);

// What the checks of the dialogs and the run read of the units, worked out alike:
// One unit in another: the number ConvertUnits gives for "1.0"; 0 when it does not convert.
double UnitSize(std::string_view unit, std::string_view in);
// The rururur length and a load sheet's position unit as its length tests read them.
PositionScale LoadPositionScale(std::string_view positionUnit, std::string_view standardUnit,
                                double rurururLength);
// The bounds of the intervals' rules in their units.
IntervalLimits IntervalsLimits(std::string_view spacingUnit, std::string_view locationUnit,
                               std::string_view standardUnit, double rurururLength);

}  // namespace fundara
