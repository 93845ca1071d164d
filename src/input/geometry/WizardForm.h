#pragma once
// The "Rururur Wizard" form: eight pages of answers (type, dimensions, two columns, materials,
// two column loads, the live-load factor), the pages' order, the checks and the model Finish
// writes. Every field but the live-load factor shows a number, a blank and its unit; the unit
// is taken off while the field is edited (StripUnit) and put back when it is left (AppendUnit).
// A text a field cannot read stays as typed, and the checks refuse it naming the field and the
// units it takes.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct WizardForm {
    // The index of the selected type button, TypeFnd(i).
    enum class FoundationType : int { Rectangular = 0, Trapezoidal = 1, Strap = 2 };

    // The 32 fields in page and tab order.
    enum Field : std::size_t {
        kLength1,
        kWidth1,
        kThk1Val,
        kLength2Val,
        kWidth2Val1,
        kWidth2Val2,
        kThk2Val,
        kLength3Val1,
        kWidth3Val1,
        kThk3Val1,
        kLength3Val2,
        kWidth3Val2,
        kThk3Val2,
        kLength3Val3,
        kWidth3Val3,
        kThk3Val3,
        kLength4Val1,
        kWidth4Val1,
        kX4Val1,
        kLength4Val2,
        kWidth4Val2,
        kX4Val2,
        kDen,
        kEs,
        kFc,
        kFy,
        kKs,
        kVert6Val1,
        kMo6Val1,
        kVert6Val2,
        kMo6Val2,
        kLoadFactor,
        kFields
    };

    // A field: its control name, its page, its rule ("" for the four loads), its caption as
    // the page shows it and the column or part of the page it belongs to ("" where the page has
    // one).
    struct FieldSpec {
        const char* name;
        int page;
        const char* rule;
        const char* caption;
        const char* part;
    };
    static const std::array<FieldSpec, kFields>& Fields();
    // The field of a control name.
    static std::optional<Field> FieldNamed(std::string_view name);
    // The field as a message names it: its caption without the access key and the colons, and
    // its part ("Thickness", "Length (Column 1)").
    static std::string FieldLabel(Field f);
    // The units a field shown in `unit` takes: the catalogue's units of its quantity, in
    // catalogue order; none for a field without a unit.
    static std::vector<std::string> UnitsTaken(std::string_view unit);

    static constexpr int kTypePage = 0;
    static constexpr int kColumnsPage = 4;
    static constexpr int kMaterialsPage = 5;
    static constexpr int kLoadsPage = 6;
    static constexpr int kLastPage = 7;
    static constexpr int kNoPage = -1;

    // The wizard's answers, texts as shown, with the unit suffix each field showed when it last
    // took the focus (key: its control name), and the unit each field's number is in: the
    // project's current unit of its parameter ("" for the live-load factor).
    struct State {
        std::array<std::string, kFields> Text;
        std::array<std::string, kFields> Units;
        std::map<std::string, std::string> UnitSuffixes;
        FoundationType Type = FoundationType::Rectangular;
        int Page = kTypePage;
    };

    // The built-in defaults, each converted into the project's current unit of its parameter
    // and written "0.000" + " " + unit; the live-load factor as it stands. Page 0, Rectangular.
    static State Load(const Book& project);

    // The number a field's text gives, in the field's unit: a number alone (as typed), or a
    // number and a unit, typed after a blank or against it: the field's own ("20.000 ft",
    // "75cm"), or another of the same quantity, converted ("0.75 m" or "0.75m" in a field of cm
    // gives 75). A unit is the catalogue's name (case ignored) or its plain-keyboard form:
    // "in2" for in², "kN/m3" for kN/m³, "psi", "ksi", "psf", "ksf", "pcf" and "kcf", "N/mm2"
    // for MPa and "kN/m2" for kPa. A blank text, or the unit alone (an emptied field), gives 0.
    // Nothing for any other text ("12abc", "-", "0.75 kip" or "0.75 xyz" in a field of cm);
    // without a unit (the live-load factor) a number alone.
    static std::optional<double> FieldValue(std::string_view text, std::string_view unit);

    // A field's text when it takes the focus, the field shown in `unit`: the suffix, a blank and
    // the unit ("" for a field without one), and the number the text reads as, with or without
    // the unit at its end, in its shortest form ("20.000 ft" gives "20"); a text that reads as
    // no number stays as it stands ("12abc", "0.75 kN").
    struct Stripped {
        std::string text;
        std::string suffix;
    };
    static Stripped StripUnit(std::string_view text, std::string_view unit);
    // A field's text when it loses the focus: a number followed by the suffix; a number typed
    // with a unit (FieldValue) becomes the number in the suffix's unit ("0.75 m" or "0.75m"
    // with the suffix " cm" gives "75 cm", "4 ksi" with " lb/in²" "4000 lb/in²"); the unit
    // alone the suffix. A text the field cannot read is left as typed, no unit added
    // ("0.75 kN" in a field of m, "12abc").
    static std::string AppendUnit(std::string_view text, std::string_view suffix);

    // The page Next and Back lead to from `page`; kNoPage where the button is disabled.
    static int NextPage(int page, FoundationType type);
    static int BackPage(int page, FoundationType type);

    // The fields a page holds; the fields Finish checks: the type's dimension page, then the
    // columns, materials and loads.
    static std::vector<Field> PageFields(int page);
    static std::vector<Field> FinishFields(FoundationType type);

    // The first of `fields` whose text gives no number (FieldValue), breaks its rule (read from
    // that number), or holds a material value beyond single precision ("  Type mismatch  ").
    // A text the field cannot read is refused naming the field and the units it takes
    // (UnreadableMessage), with the critical icon and the title "Fundara".
    static FormCheck Validate(const State& s, std::span<const Field> fields);
    // The refusal of a field's text that reads as no number in the field's unit: the field's
    // label, the text, and the units the field takes ("Thickness: "0.75 kN" cannot be read.
    // Type a number, alone or followed by one of these units: in, ft, mm, cm, m.").
    static std::string UnreadableMessage(Field f, std::string_view text, std::string_view unit);

    // Writes the model of the answers Validate passed, and nothing of the model before it:
    // the type's sections, the two columns, the five materials, the load cases "Selfweight"
    // (its name and flag kept) and "Live Load" with one point load under each column, and one
    // active combination (combination 1's name kept) of the two cases by 1.4 and the live-load
    // factor; the supports, the locations of interest, the removed springs and the other load
    // sheets emptied; soil springs generated (vSpringFlags: the release of springs in tension
    // kept, no other bit). Every other parameter keeps its value. A sheet the project lacks shows
    // the not-found message and its values are written nowhere. A failure undoes every write.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
