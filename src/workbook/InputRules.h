#pragma once
// The rules the input dialogs check on OK, kept here so that the analysis checks the stored
// input by the same rules, with the same messages, before it builds a model: the material and
// ACI parameters, the soil springs, the limits of the load cases and of the combinations.
// Texts are read as stored; a dialog's field passes its text through DecimalCommaText first.
#include <array>
#include <optional>
#include <string_view>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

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
// The fault of a material field's text: its rule's (ValidateRule's message), or
// "  Type mismatch  " for a text that is no number or lies beyond single precision.
FormCheck MaterialFault(const ParameterRule& rule, std::string_view text);

// "ACI Requirements", in tab order: vMomentRF, vShearRF, vMoRatio, vZLayers, vCover,
// vBarSpacing.
const std::array<ParameterRule, 6>& AciRules();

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

// The most load cases a project may hold, the self weight included.
inline constexpr int kMaxLoadCases = 85;
// The most combinations a project may hold.
inline constexpr int kMaxCombinations = 255;

// A flag's text reads true; a text neither logical nor number reads false.
bool FlagReadsTrue(std::string_view text);
// The rows 1..CountRows("LoadCases", 1) whose flag reads true (the self weight counts).
int CountActiveLoadCases(Book& project);
// The number of combinations: the non-blank names of row 1 of "Combinations".
int CountCombinations(Book& project);

// "Load Case Properties" on Close: an active case exists ("You need at least one active load
// case."), at most kMaxLoadCases cases ("You exceeded max number of load cases.").
FormCheck LoadCasesFault(Book& project);
// "Load Combinations" on Close: at most kMaxCombinations ("More than 255 load combinations are
// not allowed."), at least one ("You must have at least one Combination defined.").
FormCheck CombinationsFault(Book& project);

}  // namespace fundara
