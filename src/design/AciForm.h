#pragma once
// The "ACI Requirements" dialog's form: the design parameters as the dialog shows them, their
// rules, the selection modes, the bar-size order and the store in the project workbook.
#include <array>
#include <optional>
#include <string>

#include "workbook/ValidationRules.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct AciForm {
    // How the design picks its bars ("vBarSel"), in the order of the Selection list.
    enum class BarSelection : int {
        BestSizeAndSpacing = 0,
        SameSizeVarySpacing = 1,
        VarySizeSameSpacing = 2,
        SameSizeAndSpacing = 3
    };

    // The dialog's fields, texts as typed.
    struct State {
        std::string MomentRF, ShearRF, MoRatio, Layers, Cover, BarSpacing;
        std::string CoverUnit, SpacingUnit;  // the captions of the unit buttons
        BarSelection Selection = BarSelection::BestSizeAndSpacing;
        int MinRebar = 0;  // list position: bar number - 4
        int MaxRebar = 7;
    };

    // The parameters as the dialog shows them.
    static State Load(const Book& project);
    // The first text field, in tab order, whose text breaks its rule (Rules()).
    static FormCheck Validate(const State& s);
    // Writes the parameters and the two units (in this order: vMoRatio, vMomentRF, vShearRF,
    // vCover, vZLayers, vBarSpacing, the units, vBarMin, vBarMax, vBarSel). The texts are
    // those Validate passed. All or nothing.
    static void Store(Book& project, const State& s);

    // The text fields in tab order, with their rules.
    static const std::array<FieldRule<State>, 6>& Rules();

    // What a selection mode enables: the spacing field with its label and unit buttons, the
    // maximum size with its label, and the caption of the minimum size's label.
    struct Mode {
        bool spacing;
        bool maxRebar;
        const char* minLabel;
    };
    static Mode ModeRules(BarSelection selection);
    // A new maximum below the minimum takes the minimum with it, and the other way round.
    static void ChooseMaxRebar(State& s, int position);
    static void ChooseMinRebar(State& s, int position);
    // The scroll bar's value for a typed number of layers: a whole number 1 to 5, else nothing.
    static std::optional<int> LayersPosition(const std::string& text);
};

// The bar-size list, the selection list.
inline constexpr std::array<const char*, 8> kRebarSizes = {"#4", "#5", "#6",  "#7",
                                                           "#8", "#9", "#10", "#11"};
inline constexpr std::array<const char*, 4> kSelectionModes = {
    "Select best rebar size and spacing", "Use the same rebar size and vary spacing",
    "Vary rebar size and keep spacing constant", "Use the same rebar size and spacing"};

}  // namespace fundara
