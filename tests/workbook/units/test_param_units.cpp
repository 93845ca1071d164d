/*
 * Tests the parameter-unit functions against a freshly loaded project template. They cover reading
 * and recording each parameter's US and SI units and long names, converting values to the standard
 * unit, switching every parameter between systems, and converting single columns. Each test gets a
 * new fixture whose ScopedPlatform prompter records messages rather than showing them, so most
 * tests end by checking that no message appeared. Tests of failing calls snapshot the book as JSON
 * with BookContent before the call and compare afterwards, which proves the failure left nothing
 * half-converted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using fundara::test::BookContent;
using fundara::test::ScopedPlatform;

namespace {

const double kFt = 0.3048, kLbf = 4.4482216152605;

class ParamUnitsTest : public ::testing::Test {
protected:
    // Loading in the constructor means each test starts from the untouched template, with vSystem
    // at 0.
    ParamUnitsTest() { LoadBuiltinBook(project, kProjectTemplateBook); }

    // The tests use 0 for the US system and 1 for SI; 2 and 3 stand for no system, which yields
    // empty units.
    void SetSystem(int s) { SetCellInt(project, "vSystem", static_cast<std::int16_t>(s)); }
    int Sheet(const char* name) const {
        const int i = project.SheetIndex(name);
        // A missing sheet is reported with its name, but the test goes on with whatever index came
        // back.
        EXPECT_GT(i, 0) << name;
        return i;
    }
    CellValue At(const char* sheet, int r, int c) const {
        return project.SheetValue(Sheet(sheet), r, c);
    }
    double Num(const char* sheet, int r, int c) const {
        const CellValue v = At(sheet, r, c);
        // A non-number is reported with its text, yet v.number is still returned, so later checks
        // may also fail.
        EXPECT_TRUE(v.IsNumber()) << sheet << " " << r << "," << c << ": " << v.ToText();
        return v.number;
    }
    std::string Text(const char* sheet, int r, int c) const { return At(sheet, r, c).ToText(); }
    // Selects the named range and reads its first cell, so the book's selection changes as a side
    // effect.
    CellValue Named(const char* name) {
        project.SetSelection(name);
        return project.Value(project.SelFirstRow(), project.SelFirstCol());
    }

    // Declared before project, so the platform is built before the book and destroyed after it.
    ScopedPlatform platform;
    Book project;
};

// The tolerance scales with the expected magnitude, so an expected 0 must match exactly; e.g.
// expected -16.37 with rel 1e-6 allows about 1.6e-5.
void ExpectRel(double got, double expected, double rel, const std::string& what) {
    EXPECT_NEAR(got, expected, std::fabs(expected) * rel) << what;
}

}  // namespace

TEST_F(ParamUnitsTest, ParamUnitPerSystem) {
    EXPECT_EQ(GetParamUnit(project, "Point Load (Po)"), "kip");
    EXPECT_EQ(GetParamUnit(project, "Point Load (Po)", 1), "kN");
    // System 2 has no unit and, per the check below, shows no message.
    EXPECT_EQ(GetParamUnit(project, "Point Load (Po)", 2), "");
    EXPECT_EQ(GetParamUnitName(project, "Point Load (Po)", 0), "kip");
    // The template's long name is checked exactly as spelled there.
    EXPECT_EQ(GetParamUnitName(project, "Point Load (Po)", 1), "kilo-newtown");  // as recorded
    EXPECT_EQ(GetParamUnitName(project, "Point Load (Po)", 5), "");
    SetSystem(1);
    EXPECT_EQ(GetParamUnit(project, "Point Load (Po)"), "kN");
    EXPECT_EQ(GetParamUnit(project, "Point Load (Po)", 0), "kip");
    SetSystem(2);
    EXPECT_EQ(GetParamUnit(project, "Point Load (Po)"), "");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A key missing from the table resolves to the nearest row before it: the misspelled keys and
// "(b&b)" hit neighbouring rows, "ZZZ" hits the last row, and "Area" and "" sort before the first
// row and give "#N/A".
TEST_F(ParamUnitsTest, DescriptionsAreLookedUpAsInASortedTable) {
    struct Case {
        const char* key;
        const char* name;
        const char* us;
        const char* siLong;
    };
    const Case cases[] = {
        {"Column Length", "vColumnLength", "in", "centimeter"},
        {"Uniform Pressure Distance (a & b)", "vPressDist_a_b", "ft", "meter"},  // the last row
        {"Uniform Load Distance (a&b)", "vDist_a_b", "ft", "meter"},
        {"Uniform Load Distance (b&b)", "vDist_a_b", "ft", "meter"},
        {"Concrete Modulusof Elasticity", "vEs", "kip/in²", "mega-newton/sq meter"},
        {"Soil modulus of Subgrade Reaction", "vKs", "kip/ft³", "kilo-newton/cu meter"},
        {"ZZZ", "vPressDist_a_b", "ft", "meter"},
        {"Area", "#N/A", "#N/A", "#N/A"},
        {"", "#N/A", "#N/A", "#N/A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParamName(project, c.key), c.name) << c.key;
        EXPECT_EQ(GetParamUSUnit(project, c.key), c.us) << c.key;
        EXPECT_EQ(GetParamSIUnitName(project, c.key), c.siLong) << c.key;
    }
    EXPECT_EQ(GetParamSIUnit(project, "Rotation"), "rad");
    EXPECT_EQ(GetParamUSUnitName(project, "Trapezoidal Load (Wa & Wb)"), "kip/ft");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A unit is written into the side of its own system, whatever system is in force. "cm" lands in
// the SI columns 6 and 5 while the book is US, and "in" lands in the US columns 4 and 3 while it
// is SI. Row 20 holds "Section Width".
TEST_F(ParamUnitsTest, SetParamUnitRecordsInTheUnitsOwnSystem) {
    SetParamUnit(project, "Section Width", "cm");
    EXPECT_EQ(Text("Parameter Units", 20, 6), "cm");
    EXPECT_EQ(Text("Parameter Units", 20, 5), "centimeter");
    EXPECT_EQ(Text("Parameter Units", 20, 4), "ft");  // US side untouched
    SetSystem(1);
    SetParamUnit(project, "Section Width", "in");
    EXPECT_EQ(Text("Parameter Units", 20, 4), "in");
    EXPECT_EQ(Text("Parameter Units", 20, 3), "inch");
    EXPECT_EQ(Text("Parameter Units", 20, 6), "cm");
    // Setting the other side explicitly.
    SetParamUSUnit(project, "Point Load (Po)", "lb");
    SetParamSIUnit(project, "Point Load (Po)", "kN");
    EXPECT_EQ(Text("Parameter Units", 11, 3), "pound");
    EXPECT_EQ(Text("Parameter Units", 11, 5), "kilo-newton");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// An angle unit belongs to both systems, so it goes to the side of the system in force: "deg"
// chosen in SI fills column 6, and in US it fills column 4. Each time the other side keeps "rad".
TEST_F(ParamUnitsTest, AngleUnitsAreRecordedInTheSystemInForce) {
    SetSystem(1);
    SetParamUnit(project, "Rotation", "deg");  // a US unit chosen in SI
    EXPECT_EQ(Text("Parameter Units", 17, 6), "deg");
    EXPECT_EQ(Text("Parameter Units", 17, 5), "degree");
    EXPECT_EQ(Text("Parameter Units", 17, 4), "rad");
    EXPECT_EQ(GetParamUnit(project, "Rotation"), "deg");
    SetSystem(0);
    SetParamUnit(project, "Support Rotation", "deg");
    EXPECT_EQ(Text("Parameter Units", 24, 4), "deg");
    EXPECT_EQ(Text("Parameter Units", 24, 6), "rad");
}

// An unknown unit shows one Critical message and writes nothing, while an unknown parameter row
// throws; the final comparison covers both calls.
TEST_F(ParamUnitsTest, SetParamUnitRefusesUnknownUnitsAndRows) {
    const nlohmann::json before = BookContent(project);
    SetParamUnit(project, "Section Width", "furlong");
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Invalid unit name : furlong");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.prompter.shown[0].title, "Error");
    EXPECT_THROW(SetParamUnit(project, "Area", "ft"), FundaraError);
    EXPECT_EQ(BookContent(project), before);
}

TEST_F(ParamUnitsTest, CurrentParamUnitAndLabelByName) {
    // The name is matched regardless of case and of a trailing space.
    EXPECT_EQ(GetCurrentParamUnit(project, "VSECTIONWIDTH "), "ft");
    EXPECT_EQ(GetParamLabel(project, "vFc"), "Concrete Compressive Strength");
    SetSystem(1);
    EXPECT_EQ(GetCurrentParamUnit(project, "vSectionWidth"), "m");
    SetSystem(3);
    EXPECT_EQ(GetCurrentParamUnit(project, "vSectionWidth"), "");
    EXPECT_TRUE(platform.prompter.shown.empty());

    // Each lookup of an unknown name shows its own Exclamation message, hence two.
    EXPECT_EQ(GetCurrentParamUnit(project, "vNowhere"), "");
    EXPECT_EQ(GetParamLabel(project, "vNowhere"), "");
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    for (const auto& m : platform.prompter.shown) {
        EXPECT_EQ(m.text, "vNowhere NOT found.");
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.title, "Fundara");
    }
}

// GetStdValue converts from the parameter's recorded unit in the current system to the standard
// unit and returns text.
TEST_F(ParamUnitsTest, StdUnitAndStdValue) {
    EXPECT_EQ(GetStdUnit(project, "uMoment"), "kip-ft");
    EXPECT_EQ(GetStdValue(project, "vSectionLength", 10), "10");  // ft is the standard unit
    SetParamUSUnit(project, "Section Length", "in");
    // 10 in / 12 = 0.8333..., written with 15 significant digits.
    EXPECT_EQ(GetStdValue(project, "vSectionLength", 10), "0.833333333333333");
    EXPECT_EQ(GetStdValue(project, "vSectionLength", "10"), "0.833333333333333");
    // 1 lb/in² = 144 lb/ft² = 0.144 kip/ft²; vFc holds 4000.
    EXPECT_EQ(GetStdValue(project, "vFc", 1), "0.144");
    // Without a value the named cell's own value is used: 4000 lb/in² * 0.144 = 576 kip/ft².
    EXPECT_EQ(GetStdValue(project, "vFc"), "576");
    SetSystem(1);
    EXPECT_EQ(GetStdUnit(project, "uMoment"), "kNm");
    EXPECT_EQ(GetStdValue(project, "vFc"), "4000");     // kPa is the standard unit
    // 1 MPa = 1000 kPa.
    EXPECT_EQ(GetStdValue(project, "vEs", 1), "1000");  // MPa -> kPa
    SetSystem(2);
    EXPECT_EQ(GetStdUnit(project, "uMoment"), "");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(ParamUnitsTest, StdValueOfAnUnknownParameterOrUnitShowsOneMessage) {
    EXPECT_EQ(GetStdValue(project, "vNowhere", 1), "");
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "vNowhere NOT found.");

    // The prompter is cleared after the set, so only GetStdValue's messages are counted.
    SetParamUSUnit(project, "Section Length", "furlong");  // a unit the catalogue lacks
    platform.prompter.shown.clear();
    EXPECT_EQ(GetStdValue(project, "vSectionLength", 1), "");
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Invalid unit name : furlong");

    SetSystem(2);  // no system: no unit, and nothing to say
    platform.prompter.shown.clear();
    EXPECT_EQ(GetStdValue(project, "vFc", 1), "");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Switching to SI converts every tabular column and named value, e.g. 7 ft * 0.3048 = 2.1336 m and
// 24 in * 2.54 = 60.96 cm. Switching back restores the template numbers, some exactly and some
// within the ExpectRel tolerance.
TEST_F(ParamUnitsTest, SystemSwitchConvertsEveryParameterAndBack) {
    ConvertSystemUnits(project, 1);
    // Sections: widths and lengths ft -> m, thickness in -> cm.
    EXPECT_EQ(Text("Sections", 1, 1), "2.1336");
    EXPECT_EQ(Text("Sections", 1, 2), "2.1336");
    EXPECT_EQ(Num("Sections", 1, 3), 60.96);
    EXPECT_EQ(Num("Sections", 1, 4), 4.2672);
    // A blank row stays blank instead of turning into 0.
    EXPECT_TRUE(At("Sections", 2, 1).IsBlank());
    // Columns: in -> cm, x ft -> m.
    EXPECT_EQ(Num("Columns", 2, 1), 76.2);
    EXPECT_EQ(Num("Columns", 2, 3), 2.9718);
    // Point loads: kip -> kN, kip-ft -> kNm, ft -> m; the other columns untouched.
    ExpectRel(Num("PointLoads", 1, 3), -3.68 * 1000 * kLbf / 1000, 1e-6, "Po");
    ExpectRel(Num("PointLoads", 1, 4), -3.69 * 1000 * kLbf * kFt / 1000, 2e-6, "Mo");
    EXPECT_EQ(Num("PointLoads", 8, 5), 2.9718);
    // The label and logical columns of the loads are not parameters and pass through unchanged.
    EXPECT_EQ(Text("PointLoads", 1, 1), "LL4");
    EXPECT_TRUE(At("PointLoads", 1, 2).IsLogical());
    EXPECT_TRUE(At("PointLoads", 9, 3).IsBlank());
    // Pressure loads: kip/ft² -> kPa.
    ExpectRel(Num("PressureLoads", 1, 3), -0.77 * 1000 * kLbf / (kFt * kFt) / 1000, 1e-6, "Pa");
    EXPECT_EQ(Num("PressureLoads", 1, 5), 4.2672);
    // Named values become texts; blank ones stay blank.
    const CellValue fc = Named("vFc");
    EXPECT_TRUE(fc.IsText());
    // 4000 lb/in² is 27579.028 kPa, stored as text.
    EXPECT_EQ(fc.text, "27579.028");
    EXPECT_EQ(Named("vCover").ToText(), "7.62");
    EXPECT_EQ(Named("vIntervalSpacing").ToText(), "0.3048");
    EXPECT_EQ(Named("vBarSpacing").ToText(), "30.48");
    ExpectRel(LeadingNumber(Named("vDensity").ToText()), 150 * kLbf / std::pow(kFt, 3) / 1000, 1e-6,
              "density");
    EXPECT_EQ(Named("vEs").ToText(), "24821.1252");
    EXPECT_EQ(Named("vFy").ToText(), "413.68542");
    EXPECT_TRUE(Named("vPressure").IsBlank());
    // The blanks of "Intervals" stay as they were; the system itself is the caller's.
    EXPECT_EQ(Text("Intervals", 12, 1), " ");
    // The switch converts values only; setting vSystem is left to the caller.
    EXPECT_EQ(GetCellInt(project, "vSystem"), 0);
    // The units recorded stay the two systems' units.
    EXPECT_EQ(GetParamUnit(project, "Section Width", 0), "ft");
    EXPECT_EQ(GetParamUnit(project, "Section Width", 1), "m");
    // A converted tabular parameter is recorded again with the catalogue's full name; a single
    // value keeps its record as it was.
    EXPECT_EQ(GetParamSIUnitName(project, "Point Load (Po)"), "kilo-newton");
    EXPECT_EQ(GetParamUSUnitName(project, "Uniform Load (Wo)"), "kip/ft");
    EXPECT_EQ(GetParamSIUnit(project, "Concrete Cover"), "cm");

    ConvertSystemUnits(project, 0);
    // After the switch back, the US side is recorded with the catalogue's long name, "kip/foot"
    // instead of the template's "kip/ft".
    EXPECT_EQ(GetParamUSUnitName(project, "Uniform Load (Wo)"), "kip/foot");
    EXPECT_EQ(GetParamSIUnitName(project, "Point Load (Po)"), "kilo-newton");
    // 2.1336 m / 0.3048 gives back exactly 7 ft.
    EXPECT_EQ(Num("Sections", 1, 1), 7);
    EXPECT_EQ(Num("Sections", 1, 3), 24);
    EXPECT_EQ(Num("Columns", 1, 3), 4.25);
    ExpectRel(Num("PointLoads", 1, 3), -3.68, 1e-6, "Po back");
    ExpectRel(Num("PointLoads", 1, 4), -3.69, 5e-6, "Mo back");
    ExpectRel(Num("PressureLoads", 1, 3), -0.77, 1e-6, "Pa back");
    ExpectRel(LeadingNumber(Named("vFc").ToText()), 4000, 1e-6, "fc back");
    EXPECT_EQ(Named("vCover").ToText(), "3");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(ParamUnitsTest, FailedSwitchLeavesTheProjectExactlyAsBefore) {
    // "Point Load (Po)" lies in the middle: the parameters before it convert first.
    project.SetSheetCellText(Sheet("PointLoads"), 3, 3, "abc");
    const nlohmann::json before = BookContent(project);
    EXPECT_THROW(ConvertSystemUnits(project, 1), FundaraError);
    EXPECT_EQ(BookContent(project), before);

    // A named value that does not convert fails the same way.
    project.SetSheetCellNumber(Sheet("PointLoads"), 3, 3, -7.74);
    SetCellText(project, "vFc", "strong");
    const nlohmann::json before2 = BookContent(project);
    EXPECT_THROW(ConvertSystemUnits(project, 1), FundaraError);
    EXPECT_EQ(BookContent(project), before2);

    // A target of system 2 is refused with a throw, and the book is left as it was.
    EXPECT_THROW(ConvertSystemUnits(project, 2), FundaraError);
    EXPECT_EQ(BookContent(project), before2);
}

// The failed switch undoes its own writes but keeps the caller's open group and the edit made
// inside it. Only the caller's RollbackChanges then brings vProject back to the template's " ".
TEST_F(ParamUnitsTest, SwitchInsideAnOpenGroupRollsBackOnlyItsOwnChanges) {
    project.BeginChanges();
    SetCellText(project, "vProject", "Bridge pier");
    project.SetSheetCellText(Sheet("PointLoads"), 2, 4, "abc");  // "Point Moment (Mo)"
    EXPECT_THROW(ConvertSystemUnits(project, 1), FundaraError);
    EXPECT_EQ(project.OpenChangeGroups(), 1);
    EXPECT_EQ(Named("vProject").ToText(), "Bridge pier");
    EXPECT_EQ(Num("Sections", 1, 1), 7);
    project.RollbackChanges();
    EXPECT_EQ(Named("vProject").ToText(), " ");
}

TEST_F(ParamUnitsTest, ChangeParameterUnitConvertsOneParameter) {
    // 30 in * 25.4 = 762 mm, in every row of the Columns width column and in no other column.
    ChangeParameterUnit(project, "Column Width", "in", "mm");
    EXPECT_EQ(Num("Columns", 1, 1), 762);
    EXPECT_EQ(Num("Columns", 2, 1), 762);
    EXPECT_EQ(Num("Columns", 1, 2), 30);  // the length column is another parameter
    EXPECT_EQ(GetParamSIUnit(project, "Column Width"), "mm");
    // The target unit is SI, so it and its long name are recorded on the SI side.
    EXPECT_EQ(GetParamSIUnitName(project, "Column Width"), "millimeter");

    ChangeParameterUnit(project, "Concrete Cover", "in", "cm");
    EXPECT_EQ(Named("vCover").ToText(), "7.62");
    EXPECT_EQ(GetParamSIUnit(project, "Concrete Cover"), "cm");

    // Both columns of a two-column parameter, in US units: recorded on the US side.
    ChangeParameterUnit(project, "Uniform Pressure Distance (a & b)", "ft", "in");
    EXPECT_EQ(Num("PressureLoads", 1, 4), 0);
    EXPECT_EQ(Num("PressureLoads", 1, 5), 168);
    EXPECT_EQ(GetParamUSUnit(project, "Uniform Pressure Distance (a & b)"), "in");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(ParamUnitsTest, ChangeParameterUnitThatFailsChangesNothing) {
    // The text "wide" makes the width column fail to convert, and in-to-kip fails because the
    // units measure different quantities.
    project.SetSheetCellText(Sheet("Columns"), 2, 1, "wide");
    const nlohmann::json before = BookContent(project);
    EXPECT_THROW(ChangeParameterUnit(project, "Column Width", "in", "cm"), FundaraError);
    EXPECT_THROW(ChangeParameterUnit(project, "Column Length", "in", "kip"), FundaraError);
    EXPECT_THROW(ConvertColumnWidth(project, "in", "cm", "Column Width"), FundaraError);
    // One comparison after all three throws shows that none of them wrote anything.
    EXPECT_EQ(BookContent(project), before);
}

TEST_F(ParamUnitsTest, ColumnConvertersLeaveBlankCellsBlank) {
    const int s = Sheet("UniformLoads");
    // Rows 1, 2 and 4 are filled and row 3 is left blank, to check that gaps are kept.
    for (int r : {1, 2, 4}) {
        project.SetSheetCellText(s, r, 1, "LL1");
        project.SetSheetCellNumber(s, r, 4, r);
        project.SetSheetCellNumber(s, r, 5, 10 * r);
    }
    ConvertUniformDistA(project, "ft", "in", "Uniform Load Distance (a & b)");
    // 1 ft = 12 in and 4 ft = 48 in; column 5 still holds 40 until its own converter runs.
    EXPECT_EQ(Num("UniformLoads", 1, 4), 12);
    EXPECT_EQ(Num("UniformLoads", 4, 4), 48);
    EXPECT_TRUE(At("UniformLoads", 3, 4).IsBlank());
    EXPECT_EQ(Num("UniformLoads", 4, 5), 40);  // column 5 has its own converter
    ConvertUniformDistB(project, "ft", "in", "Uniform Load Distance (a & b)");
    EXPECT_EQ(Num("UniformLoads", 4, 5), 480);
    EXPECT_TRUE(At("UniformLoads", 3, 5).IsBlank());
    EXPECT_EQ(GetParamUSUnit(project, "Uniform Load Distance (a & b)"), "in");

    ConvertSectionWidths(project, "ft", "m", "Section Width");
    EXPECT_EQ(Num("Sections", 1, 1), 2.1336);
    EXPECT_EQ(Num("Sections", 1, 2), 2.1336);
    EXPECT_EQ(GetParamSIUnit(project, "Section Width"), "m");
}

// A number stored as text converts as every reader reads it: a decimal comma as the point; a
// thousands group gives no number and the conversion fails, changing nothing.
TEST_F(ParamUnitsTest, ColumnConvertersReadTextsByTheStoredCellsRule) {
    const int s = Sheet("Sections");
    // "7,5" reads as 7.5 ft, which is 90 in.
    project.SetSheetCellText(s, 1, 1, "7,5");
    ConvertSectionWidths(project, "ft", "in", "Section Width");
    EXPECT_EQ(Num("Sections", 1, 1), 90);
    // "1,200" is read as a thousands group, which gives no number, so the conversion throws.
    project.SetSheetCellText(s, 1, 1, "1,200");
    const nlohmann::json before = BookContent(project);
    EXPECT_THROW(ConvertSectionWidths(project, "in", "ft", "Section Width"), FundaraError);
    EXPECT_EQ(BookContent(project), before);
}

// For every column converter, every cell of rows 1 and 2, columns 1 to 7, on all eight sheets is
// set to 1 before a ft-to-in conversion. Only the converter's own cells may become 12.
TEST_F(ParamUnitsTest, EachColumnConverterConvertsItsOwnColumns) {
    using Converter = void (*)(Book&, std::string_view, std::string_view, std::string_view);
    struct Case {
        Converter convert;
        const char* sheet;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {ConvertSectionWidths, "Sections", {1, 2}},
        {ConvertSectionThk, "Sections", {3}},
        {ConvertSectionLength, "Sections", {4}},
        {ConvertSupportLocation, "Supports", {1}},
        {ConvertSupportDisp, "Supports", {3}},
        {ConvertSupportRot, "Supports", {4}},
        {ConvertColumnWidth, "Columns", {1}},
        {ConvertColumnLength, "Columns", {2}},
        {ConvertColumnXC, "Columns", {3}},
        {ConvertUniformWo, "UniformLoads", {3}},
        {ConvertUniformDistA, "UniformLoads", {4}},
        {ConvertUniformDistB, "UniformLoads", {5}},
        {ConvertIntervalLocations, "Intervals", {1}},
        {ConvertTrapWa, "TrapezoidalLoads", {3}},
        {ConvertTrapWb, "TrapezoidalLoads", {4}},
        {ConvertTrapDistA, "TrapezoidalLoads", {5}},
        {ConvertTrapDistB, "TrapezoidalLoads", {6}},
        {ConvertPressurePa, "PressureLoads", {3}},
        {ConvertPressureDistA, "PressureLoads", {4}},
        {ConvertPressureDistB, "PressureLoads", {5}},
        {ConvertPointPo, "PointLoads", {3}},
        {ConvertPointMo, "PointLoads", {4}},
        {ConvertPointXo, "PointLoads", {5}},
    };
    const char* sheets[] = {"Sections",  "Supports",         "Columns",       "UniformLoads",
                            "Intervals", "TrapezoidalLoads", "PressureLoads", "PointLoads"};
    for (const auto& c : cases) {
        // A fresh book for each case keeps the conversions of earlier cases from adding up.
        Book book;
        LoadBuiltinBook(book, kProjectTemplateBook);
        for (const char* sh : sheets)
            for (int r = 1; r <= 2; ++r)
                for (int col = 1; col <= 7; ++col)
                    book.SetSheetCellNumber(book.SheetIndex(sh), r, col, 1);
        // Every converter is given the "Section Width" name, so the check below shows that the
        // unit is recorded under the name passed in.
        c.convert(book, "ft", "in", "Section Width");
        for (const char* sh : sheets)
            for (int r = 1; r <= 2; ++r)
                for (int col = 1; col <= 7; ++col) {
                    const bool own =
                        std::string(sh) == c.sheet &&
                        std::find(c.columns.begin(), c.columns.end(), col) != c.columns.end();
                    EXPECT_EQ(book.SheetValue(book.SheetIndex(sh), r, col),
                              CellValue::Num(own ? 12 : 1))
                        << c.sheet << " " << c.columns.front() << ": " << sh << " " << r << ","
                        << col;
                }
        EXPECT_EQ(GetParamUSUnit(book, "Section Width"), "in")
            << c.sheet << " " << c.columns.front();
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Rows 2 to 31 of "Parameter Units" hold one parameter name each in column 7. Each name must be a
// tabular parameter or a name defined in the book, and exactly 20 of them are tabular.
TEST(TabularParameters, EveryParameterOfTheTemplateIsTabularOrNamed) {
    // The platform is created before the book, as in the fixture.
    ScopedPlatform p;
    Book project;
    LoadBuiltinBook(project, kProjectTemplateBook);
    const int s = project.SheetIndex("Parameter Units");
    int tabular = 0;
    for (int r = 2; r <= 31; ++r) {
        const std::string name = project.SheetCellText(s, r, 7);
        if (FindTabularParameter(name)) {
            ++tabular;
        } else {
            EXPECT_TRUE(project.HasName(name)) << name;
        }
    }
    EXPECT_EQ(tabular, 20);
    EXPECT_EQ(TabularParameters().size(), 20u);
}
