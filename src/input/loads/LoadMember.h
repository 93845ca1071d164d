#pragma once
// The four load editors are one editor: this table holds what differs between them (captions,
// sheet, columns and fields, unit buttons, how the values are written, the status hint) and
// the rules of their sheet that OK checks (workbook/InputRules.h, which the run checks too).
#include <array>
#include <string>
#include <vector>

#include "workbook/InputRules.h"

namespace fundara {

enum class LoadKind : int { Point = 0, Uniform = 1, Pressure = 2, Trapezoidal = 3 };

// A value field: its text box (control name, also the name of its setter: "Po" for SetPo),
// its label, its grid column and the unit group whose buttons CmdUnit2(i), CmdUnit1(i) it has
// (i = the field's index).
struct LoadField {
    const char* name;
    const char* label;
    int column;
    int unitGroup;
};

// Fields sharing one unit: the parameter description of "Parameter Units" and its fields.
struct LoadUnitGroup {
    const char* description;
    std::vector<int> fields;
};

struct LoadMember {
    LoadKind kind;
    const char* form;                   // the dialog's name: "PointLoads"
    const char* caption;                // window caption
    const char* menuEntry;              // its item of the Loads menu
    const char* command;                // that item's name
    const char* sheet;                  // the project sheet, also the grid's sheet name
    std::vector<const char*> headings;  // grid column headings, A onward
    std::vector<LoadField> fields;      // the value fields, from column C
    const char* activeCaption;          // check box ActiveLoad
    const char* frameCaption;           // the frame around the fields
    const char* listCaption;            // ListCmd
    std::vector<LoadUnitGroup> units;   // in button order
    bool valuesAsText;                  // a field writes the text of its number (else the number)
    bool focusAfterUnit;                // a unit change puts the focus into its field
    const char* scrollHint;             // status hint of HScroll1
    int helpContext;                    // F1
    std::vector<int> positions;         // the position fields (indexes into fields): Xo, or a and b
    const LoadSheetRules* rules;        // the checks of OK

    static const LoadMember& Of(LoadKind kind);
    static constexpr std::array<LoadKind, 4> kKinds = {LoadKind::Point, LoadKind::Uniform,
                                                       LoadKind::Trapezoidal, LoadKind::Pressure};

    int Columns() const { return static_cast<int>(headings.size()); }
    // The field of a grid column (from C), or -1.
    int FieldOf(int column) const;
    // The unit group of the positions.
    int PositionGroup() const { return fields[static_cast<std::size_t>(positions[0])].unitGroup; }
};

}  // namespace fundara
