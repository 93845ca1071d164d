/*
 * Moves the ACI design parameters between the project workbook and the dialog's text fields. Load
 * turns stored cells into display texts and unit captions, Validate checks the typed texts against
 * the analysis rules, and Store writes them back inside one change group. ModeRules,
 * ChooseMaxRebar, ChooseMinRebar and LayersPosition keep the dialog's controls consistent while it
 * is edited. Store reads any text that does not parse as 0, so it expects texts Validate passed.
 */
#include "design/AciForm.h"

#include <cmath>

#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

// A field's number, a decimal comma read as the point.
float Single(const std::string& text) {
    // A text that does not parse becomes 0; "2,5" reads as 2.5 and "abc" as 0.
    return static_cast<float>(ParseNumber(DecimalCommaText(text)).value_or(0));
}

std::string Shown(const Book& project, const char* name) {
    return SingleToText(GetCellSingle(project, name));
}

}  // namespace

AciForm::State AciForm::Load(const Book& project) {
    State s;
    s.Cover = Shown(project, "vCover");
    s.BarSpacing = Shown(project, "vBarSpacing");
    s.MomentRF = Shown(project, "vMomentRF");
    s.ShearRF = Shown(project, "vShearRF");
    s.MoRatio = Shown(project, "vMoRatio");
    // Layers is an integer cell, so it is shown as plain whole-number text rather than through
    // SingleToText.
    s.Layers = std::to_string(GetCellInt(project, "vZLayers"));
    // Units are looked up in the project's unit system, so the captions follow that system.
    const int system = GetCellInt(project, project::kSystem);
    s.CoverUnit = GetParamUnit(project, "Concrete Cover", system);
    s.SpacingUnit = GetParamUnit(project, "Rebar Spacing", system);
    s.MinRebar = GetCellInt(project, "vBarMin");
    s.MaxRebar = GetCellInt(project, "vBarMax");
    // The stored integer is cast straight to the enum; 0 to 3 name the four modes.
    s.Selection = static_cast<BarSelection>(GetCellInt(project, "vBarSel"));
    return s;
}

// The rules are those the analysis checks the stored parameters by (AciRules).
const std::array<FieldRule<AciForm::State>, 6>& AciForm::Rules() {
    // Built once, on the first call, from AciRules: each entry pairs a rule's field and text with
    // the State member it checks, and this order is the order Validate walks.
    static const std::array<FieldRule<State>, 6> rules = [] {
        const auto& r = AciRules();
        return std::array<FieldRule<State>, 6>{{{r[0].field, r[0].rule, &State::MomentRF},
                                                {r[1].field, r[1].rule, &State::ShearRF},
                                                {r[2].field, r[2].rule, &State::MoRatio},
                                                {r[3].field, r[3].rule, &State::Layers},
                                                {r[4].field, r[4].rule, &State::Cover},
                                                {r[5].field, r[5].rule, &State::BarSpacing}}};
    }();
    return rules;
}

FormCheck AciForm::Validate(const State& s) {
    // The fields that take a point read a decimal comma as it; the layers take whole numbers.
    State read = s;
    // Only the copy is converted, so the texts the dialog holds keep their commas.
    for (std::string* text :
         {&read.MomentRF, &read.ShearRF, &read.MoRatio, &read.Cover, &read.BarSpacing})
        *text = DecimalCommaText(*text);
    return CheckRules<State>(Rules(), read);
}

void AciForm::Store(Book& project, const State& s) {
    const ChangeGroup group(project);
    SetCellSingle(project, "vMoRatio", Single(s.MoRatio));
    SetCellSingle(project, "vMomentRF", Single(s.MomentRF));
    SetCellSingle(project, "vShearRF", Single(s.ShearRF));
    SetCellSingle(project, "vCover", Single(s.Cover));
    // Layers is parsed with no comma conversion and rounded to a 16-bit int; "3" stores 3.
    SetCellInt(project, "vZLayers", RoundToInt16(ParseNumber(s.Layers).value_or(0)));
    SetCellSingle(project, "vBarSpacing", Single(s.BarSpacing));
    SetParamUnit(project, "Concrete Cover", s.CoverUnit);
    SetParamUnit(project, "Rebar Spacing", s.SpacingUnit);
    SetCellInt(project, "vBarMin", static_cast<std::int16_t>(s.MinRebar));
    SetCellInt(project, "vBarMax", static_cast<std::int16_t>(s.MaxRebar));
    SetCellInt(project, "vBarSel", static_cast<std::int16_t>(s.Selection));
}

AciForm::Mode AciForm::ModeRules(BarSelection selection) {
    switch (selection) {
    case BarSelection::SameSizeVarySpacing: return {false, false, "Rebar Si&ze:"};
    case BarSelection::VarySizeSameSpacing: return {true, true, "Mi&n Rebar Size:"};
    case BarSelection::SameSizeAndSpacing: return {true, false, "Rebar Si&ze:"};
    // BestSizeAndSpacing and any unlisted value turn spacing off and the maximum size on.
    default: return {false, true, "Mi&n Rebar Size:"};
    }
}

void AciForm::ChooseMaxRebar(State& s, int position) {
    s.MaxRebar = position;
    // With a minimum of 5, picking a maximum of 3 sets both to 3.
    if (position < s.MinRebar) s.MinRebar = position;
}

void AciForm::ChooseMinRebar(State& s, int position) {
    s.MinRebar = position;
    if (position > s.MaxRebar) s.MaxRebar = position;
}

std::optional<int> AciForm::LayersPosition(const std::string& text) {
    const std::optional<double> v = ParseNumber(text);
    // "2.5", "0" and "6" give nothing; "4" gives 4.
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 5) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace fundara
