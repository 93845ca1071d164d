#pragma once
// The window-free side of the unit dialogs: the Units of Measurement dialog (switch a project
// between US and SI, change one parameter's unit), the group picker "Change Units of
// Measurement", the unit pop-up menu of the unit buttons, and the units-conversion
// calculator. The Qt dialogs in workbook/ui/ show what these hold and pass the user's actions.
#include <memory>
#include <string>
#include <vector>

namespace fundara {

class Book;
class ChangeGroup;
class UnitButton;

// The Units of Measurement dialog's form. Its state lives across the user's edits: every change
// goes into the project at once, inside one group of changes that Store keeps and Cancel
// undoes (each change is checked as it is made).
class UnitsOfMeasurement {
public:
    // Reads the parameter descriptions (column A of "Parameter Units", rows 2 to the last used
    // row) and selects the first.
    explicit UnitsOfMeasurement(Book& project);
    ~UnitsOfMeasurement();
    UnitsOfMeasurement(const UnitsOfMeasurement&) = delete;
    UnitsOfMeasurement& operator=(const UnitsOfMeasurement&) = delete;

    // Opens the group of changes and shows the project's system and the selected parameter's
    // units in it.
    void Load();

    const std::vector<std::string>& Parameters() const { return parameters_; }
    int SelectedParameter() const { return selected_; }
    // The option shown: 0 US, 1 SI.
    int System() const { return system_; }
    // "Automatically Convert Units".
    bool update = true;

    // The full names of the units the selected parameter can take in the shown system, and the
    // long name recorded for it (shown even when it is not among them).
    const std::vector<std::string>& UnitItems() const { return unitItems_; }
    const std::string& UnitText() const { return unitText_; }

    void SelectParameter(int index);
    // The user chose a unit (by full name): the parameter's data are converted to it at once
    // and it is recorded. On a failure a critical "Error" box says why, nothing changes and the
    // list shows the recorded unit again; false then.
    bool ChooseUnit(const std::string& fullName);
    // The user clicked the option of a system. Only a change acts: with update the data are
    // converted, then vSystem is stored. A conversion that fails changes nothing (the option
    // goes back, the box names the value); false then.
    bool ChooseSystem(int system);

    // Keeps the changes (the dialog's Display commits the project edit).
    void Store();
    // Undoes every change since Open; only once, later calls do nothing.
    void Cancel();

private:
    void Refresh();

    Book& project_;
    std::vector<std::string> parameters_;
    int selected_ = -1;
    int system_ = 0;
    std::vector<std::string> unitItems_;
    std::string unitText_;
    std::unique_ptr<ChangeGroup> group_;  // from Load until Store or Cancel
};

// "Change Units of Measurement": the units of a group of parameters, each given by a caption
// (the unit, brackets and blanks allowed) and a tag (the parameter name). Nothing is recorded
// in the project; Store writes the chosen units into the captions, Cancel the units they had.
class UnitGroupPicker {
public:
    // Lists the description of each tag (a tag that names no parameter shows the lookup's
    // message and gives an empty entry) and selects entry 0.
    UnitGroupPicker(Book& project, std::vector<UnitButton*> caller);

    const std::vector<std::string>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    const std::vector<std::string>& UnitItems() const { return unitItems_; }
    const std::string& UnitText() const { return unitText_; }
    // The units now chosen, as abbreviations.
    const std::vector<std::string>& Units() const { return units_; }

    void SelectEntry(int index);
    // The user chose a unit (by full name) for the selected entry.
    void ChooseUnit(const std::string& fullName);
    void Store();
    void Cancel();

private:
    Book& project_;
    std::vector<UnitButton*> caller_;
    std::vector<std::string> entries_;
    std::vector<std::string> units_;
    std::vector<std::string> initialUnits_;
    int selected_ = -1;
    std::vector<std::string> unitItems_;
    std::string unitText_;
};

// The unit pop-up menu of a unit button: the full names of the units of the unit's quantity in
// the unit's own system, the current unit checked.
struct UnitMenu {
    std::vector<std::string> items;
    int checked = -1;  // 0-based; -1 none
};
// Trims unit in place and builds its menu (an unknown unit shows the catalogue's messages and
// checks nothing).
UnitMenu BuildUnitMenu(std::string& unit);
// The abbreviation answered for the item clicked (0-based), or, when the menu was dismissed
// (-1), that of the checked item, or the trimmed unit itself when none is checked.
std::string UnitMenuAnswer(const UnitMenu& menu, int clicked, const std::string& trimmedUnit);

// The units-conversion calculator: eight quantities, each with its "From" and "To" lists.
struct ConversionQuantity {
    std::string name;
    std::vector<std::string> from;
    std::vector<std::string> to;
};
const std::vector<ConversionQuantity>& ConversionQuantities();
// value converted from one unit to another of quantity q (0 to 7), in the general number form;
// empty text when the value is not a number, a unit is not listed or q is out of range.
std::string ConvertQuantity(int q, const std::string& from, const std::string& to,
                            const std::string& value);

}  // namespace fundara
