#pragma once
// The ACI Requirements dialog's form: the design parameters as the dialog shows them, the
// selection modes, the bar-size order and the store in the project workbook.
#include <array>
#include <optional>
#include <string>

namespace fundara {

class Book;

// The dialog's fields, texts as typed.
struct AciState {
    std::string MomentRF, ShearRF, MoRatio, Layers, Cover, BarSpacing;
    std::string CoverUnit, SpacingUnit;  // the captions of the unit buttons
    int Selection = 0;                   // "vBarSel"
    int MinRebar = 0;                    // list position: bar number - 4
    int MaxRebar = 7;
};

// The bar-size list, the selection list.
inline constexpr std::array<const char*, 8> kRebarSizes = {"#4", "#5", "#6",  "#7",
                                                           "#8", "#9", "#10", "#11"};
inline constexpr std::array<const char*, 4> kSelectionModes = {
    "Select best rebar size and spacing", "Use the same rebar size and vary spacing",
    "Vary rebar size and keep spacing constant", "Use the same rebar size and spacing"};

// The text fields in the order OK checks them, with their rules.
struct AciRule {
    const char* field;
    const char* rule;
};
inline constexpr std::array<AciRule, 6> kAciRules = {{{"MomentRF", ">0"},
                                                      {"ShearRF", ">0"},
                                                      {"MoRatio", ">=1.0"},
                                                      {"Layers", ">0,<6"},
                                                      {"Cover", ">0"},
                                                      {"BarSpacing", ">0"}}};

// What a selection mode enables: the spacing field with its label and unit buttons, the
// maximum size with its label, and the caption of the minimum size's label.
struct AciMode {
    bool spacing;
    bool maxRebar;
    const char* minLabel;
};
AciMode ModeRules(int selection);

// The parameters as the dialog shows them.
AciState LoadAci(Book& project);
// A new maximum below the minimum takes the minimum with it, and the other way round.
void ChooseMaxRebar(AciState& s, int position);
void ChooseMinRebar(AciState& s, int position);
// The scroll bar's value for a typed number of layers: a whole number 1 to 5, else nothing.
std::optional<int> LayersPosition(const std::string& text);
// Writes the parameters and the two units (in this order: vMoRatio, vMomentRF, vShearRF,
// vCover, vZLayers, vBarSpacing, the units, vBarMin, vBarMax, vBarSel) and marks the project
// modified. The texts are those the rules passed.
void StoreAci(Book& project, const AciState& s);

}  // namespace fundara
