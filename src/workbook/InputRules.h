#pragma once
// The rules the input dialogs check on OK, kept here so that the analysis checks the stored
// input by the same rules, with the same messages, before it builds a model: the material and
// ACI parameters, the sections, columns, intervals and supports, the soil springs, the limits of
// the load cases and of the combinations, and the load sheets.
// Texts are read as stored; a dialog's field passes its text through DecimalCommaText first. A
// stored number is read as every reader reads it (StoredNumber of workbook/StoredInput.h).
// What needs units takes their factors and limits as numbers and texts (analysis/InputCheck.h
// works them out of the units).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;
struct CellValue;

// A named parameter's field: its control name, its rule ("" for none), its named cell and,
// where the dialog records one, the "Parameter Units" description of its unit.
struct ParameterRule {
    const char* field;
    const char* rule;
    const char* cell;
    const char* parameter = nullptr;
};

// "Material Properties", in tab order: vDensity, vEs, vFc, vFy, vKs.
const std::array<ParameterRule, 5>& MaterialRules();
// A material value as stored: its whole text in single precision; nothing when the text is
// no number or the number lies beyond single precision.
std::optional<float> MaterialValue(std::string_view text);
// The fault of a material field's text: its rule's (ValidateRule's message), on the text and
// on the value as stored (a number too small for single precision is stored as 0), or
// "  Type mismatch  " for a text that is no number or lies beyond single precision.
FormCheck MaterialFault(const ParameterRule& rule, std::string_view text);

// "ACI Requirements", in tab order: vMomentRF, vShearRF, vMoRatio, vZLayers, vCover,
// vBarSpacing.
const std::array<ParameterRule, 6>& AciRules();

// ---- Named parameters as stored -------------------------------------------------------------

// How a dialog reads a named parameter: in single precision (GetCellSingle) or as a whole
// number (GetCellInt: rounded half to even, within 16 bits).
enum class StoredAs { Single, Whole };
struct StoredRule {
    ParameterRule rule;  // a list's rule bounds its positions; "" for any value read
    StoredAs as;
};
// A whole-number parameter's text as GetCellInt reads it; nothing for a text that is no number
// or a number beyond 16 bits.
std::optional<int> StoredWhole(std::string_view text);
// The fault of a stored parameter's text: "  Type mismatch  " where its dialog reads no value of
// it (no number, or one beyond single precision or 16 bits); otherwise its rule's
// (ValidateRule's message) on the value as the dialog shows it.
FormCheck StoredParameterFault(const StoredRule& rule, std::string_view text);
// "ACI Requirements" in tab order: vMomentRF, vShearRF, vMoRatio, vZLayers, vBarSel (0 to 3),
// vCover, vBarSpacing, vBarMin, vBarMax (list positions 0 to 7: #4 to #11).
const std::array<StoredRule, 9>& AciStoredRules();
// The bar sizes' order as the dialog keeps it: where the selection mode uses a maximum size
// (modes 0 and 2), the minimum position is at most the maximum ("Valid value must be less or
// equal to " and the maximum, field "MinRebar").
FormCheck BarOrderFault(int selection, int minimum, int maximum);
// The switches and flags the other dialogs read as whole numbers: vSystem (Units of
// Measurement, 0 or 1), vEnableSpacing and vEnableLocations (Intervals), vSpringFlags (Soil
// Springs), vReportWhat (Customize).
const std::array<StoredRule, 5>& SwitchStoredRules();

// "Soil Springs": without generated springs the model needs at least two supports (rows of
// "Supports" with a non-blank column A).
FormCheck SpringSupportsFault(const Book& project, bool generateSprings);
// The bottom-most row of the removed ranges of `sheet` with one of From and To blank and the
// other not; 0 when none.
int PartlyBlankRange(const Book& book, int sheet);
// The removed ranges of `sheet`, rows blank in both columns skipped: the bottom-most row with
// one of them blank ("Invalid range.", at the blank cell); then every cell a number ("Invalid
// data type."), none negative ("FROM and TO values less than zero not allowed."), To at least
// From ("FROM values greater than TO values are not allowed.", at the From cell). Exclamation,
// "Fundara", field "F1Book1".
GridCheck RemovedSpringsFault(const Book& book, int sheet);

// "Sections", rows blank in all of A to D skipped: the bottom-most row with some of them blank
// (at its first blank cell); 0 when none.
int PartlySectionRow(const Book& book, int sheet);
// The sections of `sheet`, in this order: a start width in some row ("Minimun of one section is
// required.", row 0); no row partly blank ("Record with empty field not allowed."); then row by
// row every cell of A to D a number ("Invalid data type."); then every value above zero ("Values
// less than or equal to zero not allowed."). Rows blank in all four are skipped. Exclamation,
// "Fundara", no field.
GridCheck SectionsFault(const Book& book, int sheet);

// "Supports", rows blank in all of A to D skipped: the bottom-most row with one of x and type
// blank, or both while its displacement or rotation is not; 0 when none.
int PartlySupportRow(const Book& book, int sheet);
// The supports of `sheet`, in this order: no row partly blank ("X-Coordinate or support type can
// not be empty.", at the blank one of A and B, A when both); every type "Pinned" or "Fixed" in
// any case ("Invalid support type."); row by row the x, then a non-blank displacement and
// rotation, numbers ("Invalid data type."); no two x closer than 0.00001 ("Repeated X
// coordinates are not allowed.", at the row of the first, column 0). Rows blank in all four
// are skipped. Exclamation, "Fundara", no field.
GridCheck SupportsFault(const Book& book, int sheet);

// ---- "Columns" and "Intervals" --------------------------------------------------------------

// The "Parameter Units" descriptions of the units of the columns' A, B and C.
inline constexpr std::array<const char*, 3> kColumnUnitKeys = {"Column Width", "Column Length",
                                                               "Column X-Coordinate"};

// The width of the rururur at x, both in the standard length unit: interpolated along a
// tapered section, 0 beyond the sections.
using RurururWidth = std::function<double(double x)>;

// A column's cell as the check and the design read it: a number, or a text that reads as one (a
// decimal comma as the point); 0 otherwise.
double ColumnCellNumber(const Book& book, int sheet, int row, int col);

// The bottom-most row of `sheet` with one or two of the columns' A to C blank (a text of white
// space counts as blank); 0 when none. `col` gets its first blank column.
int PartlyBlankColumnRow(const Book& book, int sheet, int& col);
// The columns of `sheet` against the rururur, rows blank in all of A to C skipped, in this
// order: no row partly blank ("Record with empty field not allowed.", at its first blank cell);
// row by row every cell a number, a decimal comma read as the point ("Invalid data type.");
// every width and length above 0 ("Width and Length must be greater than zero."); every Xo above
// 0 ("Xo values less than or equal to zero not allowed."); every Xo less than the rururur length
// ("Distance Xo must be less than total length of rururur."); no two Xo closer than 0.00001
// ("Xo dimension can not be repeated.", at the row of the first, column 0); each column no
// wider than the rururur at its Xo ("Column width can't be larger than rururur width.") and
// within the rururur's ends ("Check column location."), both at column A; a column may reach
// the ends and be as wide as the rururur. `toStandard`: one unit of A, B and C in the standard
// length unit. Exclamation, "Fundara", field "F1Book1".
GridCheck ColumnsFault(const Book& book, int sheet, const std::array<double, 3>& toStandard,
                       double rurururLength, const RurururWidth& rurururWidth);

// The "Parameter Units" descriptions of the units of the locations and of the spacing.
inline constexpr const char* kLocationsUnitKey = "Locations of Interest";
inline constexpr const char* kSpacingUnitKey = "Interval Spacing";

// A location as the intervals dialog reads it: a number as its value's text, a text as it is;
// "" when blank or a text of blanks only.
std::string LocationEntry(const CellValue& v);

// The bounds of the intervals' rules, the texts of numbers: one foot and the rururur length in
// the spacing unit, the rururur length in the locations unit.
struct IntervalLimits {
    std::string oneFoot, spacingLength, locationsLength;
};
// "Intervals and Locations..." on OK: with the spacing ticked, `spacing` (its text, a decimal
// comma read as the point) from one foot to less than the rururur length (field "Spacing", no
// cell); then with the locations ticked, every non-blank location of column A of `sheet`, row by
// row, from 0 to less than the length (field "F1Book1", at its cell). The messages, titles and
// icons are ValidateRule's.
GridCheck IntervalsFault(const Book& book, int sheet, std::string_view spacing, bool spacingTicked,
                         bool locationsTicked, const IntervalLimits& limits);

// ---- Load cases and combinations -------------------------------------------------------------

// The most load cases a project may hold, the self weight included.
inline constexpr int kMaxLoadCases = 85;
// The most combinations a project may hold.
inline constexpr int kMaxCombinations = 255;

// The load cases (LoadCaseRows) whose flag reads true (the self weight counts).
int CountActiveLoadCases(Book& project);
// The number of combinations: those of CombinationTable.
int CountCombinations(const Book& project);

// "Load Case Properties" on Close: an active case exists ("You need at least one active load
// case."), at most kMaxLoadCases cases, records of "LoadCases" ("You exceeded max number of load
// cases.").
FormCheck LoadCasesFault(Book& project);
// "Load Combinations" on Close: at most kMaxCombinations ("More than 255 load combinations are
// not allowed."), at least one ("You must have at least one Combination defined.").
FormCheck CombinationsFault(Book& project);

// The load cases and the combinations as the run reads them (workbook/StoredInput.h), by the
// rules of the dialogs that write them. Title "Fundara", at the sheet's cell.
// The records of "LoadCases" in order: each name not blank ("Blank names are not allowed.",
// critical, at A), each flag a flag ("Invalid data type.", exclamation, at B), no name equal to
// an earlier one, trimmed and letter case ignored ("Load case can not be repeated.",
// exclamation, at the later one's A).
GridCheck StoredLoadCasesFault(const Book& project);
// The combinations of CombinationTable, column by column, each row by row: its name not blank
// ("No blank entries are allowed."); its active flag a flag ("Invalid data type."); for each
// load case k, the case row naming the k-th load case as SameCaseName compares ("Invalid load
// case name : " and the case row as stored), the included flag a flag ("Invalid data type."),
// the factor a number greater than 0 by the combination editor's rule ("Valid factors are
// numbers greater than 0.0"); no triplet past the load cases ("Invalid load case name : ").
// Exclamation.
GridCheck StoredCombinationsFault(const Book& project);

// ---- The load sheets ("PointLoads", "UniformLoads", "PressureLoads", "TrapezoidalLoads") -----

// The checks of a load sheet's positions, each run over every record before the next.
enum class PositionPass {
    NotNegative,   // a position below 0
    WithinLength,  // a position beyond the rururur
    Ordered,       // b not greater than a
};
struct PositionCheck {
    PositionPass pass;
    const char* message;
};

// How a position is compared with the rururur length, in single precision: in the standard
// length unit (the position times one unit in the standard unit), or in the positions' unit
// (the length times one standard unit in that unit).
enum class LengthTest { StandardUnit, FieldUnit };

// What the checks of a load sheet differ in between the four.
struct LoadSheetRules {
    const char* sheet;
    int columns;                        // A the case, B the active flag, C onward the values
    const char* positionUnit;           // "Parameter Units" description of the positions' unit
    std::vector<int> positions;         // the position columns: Xo, or a and b
    bool strictFlags;                   // a flag that is no logical cell is refused (else read)
    std::vector<PositionCheck> checks;  // in their order
    LengthTest lengthTest;
};
// The rules of a load sheet by its name; std::out_of_range for any other name.
const LoadSheetRules& LoadRulesOf(std::string_view sheet);
// The bottom-most row of `sheet` with some but not all of its first `columns` cells blank (a
// text of blanks only counts as blank); 0 when none. `col` gets its first blank column.
int PartlyBlankLoadRow(const Book& book, int sheet, int columns, int& col);

// What the load editors tidy as the checks pass a record: its case as "LoadCases" spells it,
// an active flag that is no logical cell as read.
struct LoadTidy {
    std::function<void(int row, const std::string& name)> caseFound;
    std::function<void(int row, bool active)> flagRead;
};

// The records of the load sheet `sheet` of `book`, rows blank in every column skipped, by
// passes (each over every record before the next): no record partly blank ("Record with empty
// field not allowed.", the bottom-most, at its first blank cell); every case, trimmed, a name
// of rows 1 to 100 of "LoadCases" of `project` without regard to case ("Invalid load case name
// : " and the case as stored; without that sheet "Sheet : LoadCases" LF "Not found.", critical,
// no row); every active flag a logical cell or, where the rules allow, a number (TRUE unless 0)
// or the text TRUE or FALSE ("Invalid data type."); every value a number or its text
// ("Invalid data type."). Exclamation, "Fundara", no field; `tidy` is told of every case found
// and flag read before the fault.
GridCheck LoadRecordsFault(const Book& book, int sheet, const Book& project,
                           const LoadSheetRules& rules, const LoadTidy& tidy = {});

// The rururur length and the positions' unit as the length tests read them.
struct PositionScale {
    double length = 0;       // the rururur length, standard length unit
    float toStandard = 1;    // one position unit in the standard length unit
    float fromStandard = 1;  // one standard length unit in the position unit
};
// The positions of the records LoadRecordsFault passed, by the rules' checks in their order, at
// the first failing position (a before b). Exclamation, "Fundara", no field.
GridCheck LoadPositionsFault(const Book& book, int sheet, const LoadSheetRules& rules,
                             const PositionScale& scale);

}  // namespace fundara
