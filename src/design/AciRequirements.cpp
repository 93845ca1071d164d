/*
 * Loads the ACI dialog's data from the workbook and stores it back. LoadAci reads the parameter
 * cells into display texts. ModeRules, ChooseMaxRebar, ChooseMinRebar and LayersPosition keep the
 * controls consistent. StoreAci writes the texts back as numbers and flags the project as
 * modified. Texts go to ParseNumber as typed, and any that does not parse is stored as 0.
 */
#include "design/AciRequirements.h"

#include <cmath>

#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/ProgramState.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

// A text that does not parse falls back to 0, so StoreAci expects texts the rules passed.
float Single(const std::string& text) { return static_cast<float>(ParseNumber(text).value_or(0)); }

std::string Shown(Book& project, const char* name) {
    return SingleToText(GetCellSingle(project, name));
}

}  // namespace

AciMode ModeRules(int selection) {
    switch (selection) {
    case 1: return {false, false, "Rebar Si&ze:"};
    case 2: return {true, true, "Mi&n Rebar Size:"};
    case 3: return {true, false, "Rebar Si&ze:"};
    default: return {false, true, "Mi&n Rebar Size:"};
    }
}

AciState LoadAci(Book& project) {
    AciState s;
    s.Cover = Shown(project, "vCover");
    s.BarSpacing = Shown(project, "vBarSpacing");
    s.MomentRF = Shown(project, "vMomentRF");
    s.ShearRF = Shown(project, "vShearRF");
    s.MoRatio = Shown(project, "vMoRatio");
    s.Layers = std::to_string(GetCellInt(project, "vZLayers"));
    // The unit system is read from the "vSystem" cell and decides which unit each parameter's
    // caption names.
    const int system = GetCellInt(project, "vSystem");
    s.CoverUnit = GetParamUnit(project, "Concrete Cover", system);
    s.SpacingUnit = GetParamUnit(project, "Rebar Spacing", system);
    s.MinRebar = GetCellInt(project, "vBarMin");
    s.MaxRebar = GetCellInt(project, "vBarMax");
    // Selection stays a plain int; ModeRules maps 1 to 3 and treats any other value like 0.
    s.Selection = GetCellInt(project, "vBarSel");
    return s;
}

void ChooseMaxRebar(AciState& s, int position) {
    s.MaxRebar = position;
    if (position < s.MinRebar) s.MinRebar = position;
}

void ChooseMinRebar(AciState& s, int position) {
    s.MinRebar = position;
    if (position > s.MaxRebar) s.MaxRebar = position;
}

std::optional<int> LayersPosition(const std::string& text) {
    const std::optional<double> v = ParseNumber(text);
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 5) return std::nullopt;
    return static_cast<int>(*v);
}

void StoreAci(Book& project, const AciState& s) {
    SetCellSingle(project, "vMoRatio", Single(s.MoRatio));
    SetCellSingle(project, "vMomentRF", Single(s.MomentRF));
    SetCellSingle(project, "vShearRF", Single(s.ShearRF));
    SetCellSingle(project, "vCover", Single(s.Cover));
    // Layers goes through the 16-bit rounding that the integer cell takes.
    SetCellInt(project, "vZLayers", RoundToInt16(ParseNumber(s.Layers).value_or(0)));
    SetCellSingle(project, "vBarSpacing", Single(s.BarSpacing));
    SetParamUnit(project, "Concrete Cover", s.CoverUnit);
    SetParamUnit(project, "Rebar Spacing", s.SpacingUnit);
    SetCellInt(project, "vBarMin", static_cast<std::int16_t>(s.MinRebar));
    SetCellInt(project, "vBarMax", static_cast<std::int16_t>(s.MaxRebar));
    SetCellInt(project, "vBarSel", static_cast<std::int16_t>(s.Selection));
    // The flag is raised only after every cell above has been written.
    programState().ProjectModified = true;
}

}  // namespace fundara
