/*
 * Holds the window-free logic of four unit dialogs. UnitsOfMeasurement reads the parameter list
 * from the project's parameter-units sheet. It changes units and the US/SI system directly in the
 * project, inside a ChangeGroup that Store commits and Cancel (or the destructor) rolls back.
 * UnitGroupPicker works only on its buttons' captions, keeping the starting units so that Cancel
 * can restore them. The pop-up menu helpers list the units of one quantity and system, and map a
 * click back to an abbreviation. The calculator pairs each of eight quantity lists with a
 * converter function at the same index.
 */
#include "workbook/units/UnitDialogs.h"

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitButtons.h"

namespace fundara {

namespace {

constexpr const char* kParamUnits = project::kParameterUnitsSheet;

// The project's unit system as stored in its system cell; Refresh and ChooseSystem use it as 0 for
// US and 1 for SI.
int ProjectSystem(Book& project) { return GetCellInt(project, project::kSystem); }

// A failure the user must hear of, in the box the unit lookups use.
void ShowFailure(const FundaraError& e) { MsgBox(e.what(), MsgIcon::Critical, "Error"); }

}  // namespace

// ---- Units of Measurement ----------------------------------------------------------------

UnitsOfMeasurement::UnitsOfMeasurement(Book& project) : project_(project) {
    // The list is filled only when the sheet can be selected; otherwise it stays empty and
    // selected_ stays -1.
    if (SelectSheet(project_, kParamUnits)) {
        const int last = project_.LastUsedRow();
        // Row 1 is skipped; each later row down to the last used row adds its column 1 text,
        // blanks included.
        for (int r = 2; r <= last; ++r) parameters_.push_back(project_.CellText(r, 1));
    }
    // selected_ stays -1 for an empty list, which makes Refresh and ChooseUnit do nothing.
    if (!parameters_.empty()) selected_ = 0;
}

// Rolls back any changes not kept by Store, because Store clears group_ and leaves Cancel nothing
// to undo.
UnitsOfMeasurement::~UnitsOfMeasurement() { Cancel(); }

void UnitsOfMeasurement::Load() {
    // A second Load keeps the group already open, so earlier changes stay in it.
    if (!group_) group_ = std::make_unique<ChangeGroup>(project_);
    system_ = ProjectSystem(project_);
    Refresh();
}

void UnitsOfMeasurement::SelectParameter(int index) {
    // An index outside the list leaves the selection and the shown units unchanged.
    if (index < 0 || index >= static_cast<int>(parameters_.size())) return;
    selected_ = index;
    Refresh();
}

void UnitsOfMeasurement::Refresh() {
    unitItems_.clear();
    unitText_.clear();
    if (selected_ < 0) return;
    const std::string& description = parameters_[static_cast<size_t>(selected_)];
    // The unit is looked up in the shown system, and the listed items are the units of the same
    // quantity in that system.
    const std::string unit = GetParamUnit(project_, description, system_);
    unitItems_ = BuildUnitsCollection(GetUnitType(unit), system_);
    unitText_ = GetParamUnitName(project_, description, system_);
}

bool UnitsOfMeasurement::ChooseUnit(const std::string& fullName) {
    if (selected_ < 0) return false;
    const std::string& description = parameters_[static_cast<size_t>(selected_)];
    const std::string oldUnit = GetParamUnit(project_, description, system_);
    // An empty abbreviation means the name was not found; the lookup has shown its own message.
    const std::string newUnit = GetUnitAbbrev(fullName);  // shows its own message
    bool done = false;
    if (!newUnit.empty()) {
        try {
            // The change is made in the project at once, inside the open group, so Cancel can
            // still undo it.
            ChangeParameterUnit(project_, description, oldUnit, newUnit);
            done = true;
        } catch (const FundaraError& e) {
            ShowFailure(e);
        }
    }
    // Refreshes on success and on failure alike, so the list always shows the unit now recorded
    // for the parameter.
    Refresh();
    return done;
}

bool UnitsOfMeasurement::ChooseSystem(int system) {
    // Clicking the option already shown, or any value other than 0 or 1, does nothing and returns
    // false.
    if (system == system_ || (system != 0 && system != 1)) return false;
    if (update) {
        try {
            // The data are converted before the system cell is written. On failure the system cell
            // and system_ keep their old values, so the option goes back.
            ConvertSystemUnits(project_, system);
        } catch (const FundaraError& e) {
            ShowFailure(e);
            return false;
        }
    }
    // With update off the system is switched without converting any data.
    SetCellInt(project_, project::kSystem, static_cast<std::int16_t>(system));
    system_ = system;
    Refresh();
    return true;
}

void UnitsOfMeasurement::Store() {
    // The group is reset after committing, so a later Cancel, including the one in the destructor,
    // has nothing left to roll back.
    if (group_) group_->Commit();
    group_.reset();
}

void UnitsOfMeasurement::Cancel() {
    if (group_) group_->Rollback();
    group_.reset();
}

// ---- Change Units of Measurement ---------------------------------------------------------

UnitGroupPicker::UnitGroupPicker(Book& project, std::vector<UnitButton*> caller)
    : project_(project), caller_(std::move(caller)) {
    // The three lists are built in step with caller_, so index i refers to the same button in
    // each.
    for (UnitButton* element : caller_) {
        entries_.push_back(GetParamLabel(project_, element->Tag()));
        std::string unit = element->Caption();
        // The caption "[ ft ]" is stored as "ft"; initialUnits_ keeps this stripped form for
        // Cancel.
        StripUnitBrackets(unit);
        units_.push_back(unit);
        initialUnits_.push_back(unit);
    }
    if (!caller_.empty()) SelectEntry(0);
}

void UnitGroupPicker::SelectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    selected_ = index;
    unitItems_.clear();
    unitText_.clear();
    const std::string& description = entries_[static_cast<size_t>(index)];
    // The unit list and text stay empty for this entry, but selected_ still moves to it.
    if (description.empty()) return;  // a tag that names no parameter: its message was shown
    // The system is read from the project on each selection, not cached.
    const int system = ProjectSystem(project_);
    unitItems_ =
        BuildUnitsCollection(GetUnitType(GetParamUnit(project_, description, system)), system);
    // The text shows the unit chosen so far for this entry, which may differ from the parameter's
    // recorded unit.
    unitText_ = GetUnitName(units_[static_cast<size_t>(index)]);
}

void UnitGroupPicker::ChooseUnit(const std::string& fullName) {
    if (selected_ < 0) return;
    const std::string abbrev = GetUnitAbbrev(fullName);
    // A full name with no abbreviation leaves the entry's unit unchanged.
    if (abbrev.empty()) return;
    units_[static_cast<size_t>(selected_)] = abbrev;
    unitText_ = fullName;
}

void UnitGroupPicker::Store() {
    // Writes the bare abbreviations, without brackets, into the captions.
    for (size_t i = 0; i < caller_.size(); ++i) caller_[i]->SetCaption(units_[i]);
}

void UnitGroupPicker::Cancel() {
    // Restores the units as they were read, in their stripped form.
    for (size_t i = 0; i < caller_.size(); ++i) caller_[i]->SetCaption(initialUnits_[i]);
}

// ---- Unit pop-up menu ----------------------------------------------------------------------

UnitMenu BuildUnitMenu(std::string& unit) {
    // The caller's string is trimmed too, so it can be passed to UnitMenuAnswer as the trimmed
    // unit.
    unit = Trim(unit);
    const std::string fullName = GetUnitName(unit);
    const int quantity = GetUnitType(unit);
    // The menu lists units of the unit's own system, not the project's.
    const int system = GetUnitSystem(unit);
    UnitMenu menu;
    menu.items = BuildUnitsCollection(quantity, system);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        // A match is checked by comparing full names, so an unknown unit whose name matches no
        // item leaves checked at -1.
        if (menu.items[i] == fullName) {
            menu.checked = static_cast<int>(i);  // the last equal item, as the menu marks it
        }
    }
    return menu;
}

std::string UnitMenuAnswer(const UnitMenu& menu, int clicked, const std::string& trimmedUnit) {
    const int size = static_cast<int>(menu.items.size());
    // A click outside 0 to size-1 counts as a dismissal. With 3 items and checked 1, clicked 5 or
    // -1 answers item 1, and clicked 2 answers item 2.
    const int index = clicked >= 0 && clicked < size ? clicked : menu.checked;
    // Dismissed with nothing checked: the unit comes back unchanged.
    if (index < 0) return trimmedUnit;
    return GetUnitAbbrev(menu.items[static_cast<size_t>(index)]);
}

// ---- Units-conversion calculator -----------------------------------------------------------

namespace {

using Converter = std::string (*)(std::string_view, std::string_view, std::string_view);

const std::vector<Converter>& Converters() {
    // The order matches ConversionQuantities, so quantity index q picks its list and its converter
    // alike.
    static const std::vector<Converter> c = {ConvertLength,  ConvertArea,      ConvertVolume,
                                             ConvertForce,   ConvertMoment,    ConvertPressure,
                                             ConvertDensity, ConvertLinearLoad};
    return c;
}

}  // namespace

const std::vector<ConversionQuantity>& ConversionQuantities() {
    static const std::vector<ConversionQuantity> q = [] {
        // Most quantities offer the same list for "From" and "To".
        auto same = [](std::string name, std::vector<std::string> units) {
            return ConversionQuantity{std::move(name), units, units};
        };
        return std::vector<ConversionQuantity>{
            same("Length", {"in", "ft", "mm", "cm", "m"}),
            same("Area", {"in²", "ft²", "mm²", "cm²", "m²"}),
            same("Volume", {"in³", "ft³", "mm³", "cm³", "m³"}),
            ConversionQuantity{"Force",
                               {"lb", "kip", "Ton", "kg", "N", "kN", "MN"},
                               {"lb", "kip", "kg", "Ton", "N", "kN", "MN"}},
            same("Bending Moment",
                 {"lb-in", "lb-ft", "kip-in", "kip-ft", "Ton-in", "Ton-ft", "Nm", "kNm", "MNm"}),
            same("Pressure", {"lb/in²", "lb/ft²", "kip/in²", "kip/ft²", "Ton/in²", "Ton/ft²",
                              "kg/mm²", "kg/cm²", "kg/m²", "Pa", "kPa", "MPa"}),
            same("Density", {"lb/in³", "lb/ft³", "kip/in³", "kip/ft³", "Ton/in³", "Ton/ft³",
                             "kg/mm³", "kg/cm³", "kg/m³", "N/m³", "kN/m³", "MN/m³"}),
            same("Linear Load", {"lb/in", "lb/ft", "kip/in", "kip/ft", "Ton/in", "Ton/ft", "kg/mm",
                                 "kg/cm", "kg/m", "N/m", "kN/m", "MN/m"}),
        };
    }();
    return q;
}

std::string ConvertQuantity(int q, const std::string& from, const std::string& to,
                            const std::string& value) {
    // A quantity index outside the converters answers empty text without calling any converter.
    if (q < 0 || q >= static_cast<int>(Converters().size())) return {};
    return Converters()[static_cast<size_t>(q)](from, to, value);
}

}  // namespace fundara
