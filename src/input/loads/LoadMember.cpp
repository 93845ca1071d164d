/*
 * Describes the four load editors, each built once as a function-local static and returned by
 * reference, so a pointer to one stays valid for the program's run. Of picks the description by
 * kind, any kind without its own case falling to the point-load one. FieldOf maps a grid column
 * back to its field by linear search over the fields.
 */
#include "input/loads/LoadMember.h"

#include "workbook/ProjectLayout.h"
#include "workbook/common/HelpContext.h"

namespace fundara {

namespace {

using namespace project;

const LoadMember& Point() {
    // Each of the three point fields has its own unit group (0, 1, 2); the position group takes
    // its parameter description from the sheet's rules, and Xo (field 2) is the only position.
    static const LoadMember m{LoadKind::Point,
                              "PointLoads",
                              "Point Loads",
                              "Point Loads...",
                              "mnuPointLoads",
                              kPointLoadsSheet,
                              {"Load Case", "Active", "Po", "Mo", "Xo"},
                              {{"Po", "&Vertical Force Po :", kPointForce, 0},
                               {"Mo", "&Moment Mo :", kPointMoment, 1},
                               {"Xo", "&Xo :", kPointX, 2}},
                              "&Point Load Active",
                              "Load Properties",
                              "Edit &List...",
                              {{"Point Load (Po)", {0}},
                               {"Point Moment (Mo)", {1}},
                               {LoadRulesOf(kPointLoadsSheet).positionUnit, {2}}},
                              false,
                              false,
                              "Selects a record.",
                              help::PointLoads,
                              {2},
                              &LoadRulesOf(kPointLoadsSheet)};
    return m;
}

const LoadMember& Uniform() {
    // The only member with valuesAsText set, so a number typed here is stored as its NumToText
    // text; a and b share unit group 1.
    static const LoadMember m{
        LoadKind::Uniform,
        "UniformLoads",
        "Uniform Loads",
        "Uniform Loads...",
        "mnuUniform",
        kUniformLoadsSheet,
        {"Load Case", "Active", "W", "a", "b"},
        {{"Wo", "&Uniform load [Wo] :", kUniformIntensity, 0},
         {"Dist_a", "Distance [&a] :", kUniformStart, 1},
         {"Dist_b", "Distance [&b] :", kUniformEnd, 1}},
        "Uniform L&oad Active",
        "Load and Location",
        "Edit  &List...",
        {{"Uniform Load (Wo)", {0}}, {LoadRulesOf(kUniformLoadsSheet).positionUnit, {1, 2}}},
        true,
        true,
        "Selects a record.",
        help::UniformLoads,
        {1, 2},
        &LoadRulesOf(kUniformLoadsSheet)};
    return m;
}

const LoadMember& Pressure() {
    // The pressure field's control is named "Wo" and its heading "Po", as they stand; the fields
    // write numbers, and a unit change moves the focus.
    static const LoadMember m{
        LoadKind::Pressure,
        "UniformPressures",
        "Uniform Pressures",
        "Pressure Loads...",
        "mnuPressure",
        kPressureLoadsSheet,
        {"Load Case", "Active", "Po", "a", "b"},
        {{"Wo", "&Uniform Pressure [Po] :", kPressure, 0},
         {"Dist_a", "Distance [&a] :", kPressureStart, 1},
         {"Dist_b", "Distance [&b] :", kPressureEnd, 1}},
        "&Pressure Load Active",
        "Load and Location",
        "Edit &List...",
        {{"Uniform Pressure (Pa)", {0}}, {LoadRulesOf(kPressureLoadsSheet).positionUnit, {1, 2}}},
        false,
        true,
        "Displays a record.",
        help::UniformPressures,
        {1, 2},
        &LoadRulesOf(kPressureLoadsSheet)};
    return m;
}

const LoadMember& Trapezoidal() {
    // Six headings give six columns; Wa and Wb share unit group 0, and the positions are fields 2
    // and 3.
    static const LoadMember m{LoadKind::Trapezoidal,
                              "TrapLoads",
                              "Trapezoidal Loads",
                              "Trapezoidal Loads...",
                              "mnuTrap",
                              kTrapezoidalLoadsSheet,
                              {"Load Case", "Active", "Wa", "Wb", "a", "b"},
                              {{"Wa", "W&a :", kTrapezoidStartIntensity, 0},
                               {"Wb", "W&b :", kTrapezoidEndIntensity, 0},
                               {"Dist_a", "Di&stance [a] :", kTrapezoidStart, 1},
                               {"Dist_b", "Dis&tance [b] :", kTrapezoidEnd, 1}},
                              "&Trapezoidal Load Active",
                              "Load and Location",
                              "Edit &List...",
                              {{"Trapezoidal Load (Wa & Wb)", {0, 1}},
                               {LoadRulesOf(kTrapezoidalLoadsSheet).positionUnit, {2, 3}}},
                              false,
                              true,
                              "Selects a record.",
                              help::TrapLoads,
                              {2, 3},
                              &LoadRulesOf(kTrapezoidalLoadsSheet)};
    return m;
}

}  // namespace

// Any value other than Uniform, Pressure or Trapezoidal gives the point-load member.
const LoadMember& LoadMember::Of(LoadKind kind) {
    switch (kind) {
    case LoadKind::Uniform: return Uniform();
    case LoadKind::Pressure: return Pressure();
    case LoadKind::Trapezoidal: return Trapezoidal();
    default: return Point();
    }
}

// Columns A and B, or any column without a field, give -1.
int LoadMember::FieldOf(int column) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].column == column) return static_cast<int>(i);
    return -1;
}

}  // namespace fundara
