// The wizard's form: its defaults book, the fields it shows in either system, the unit taken
// off and put back, the order of its pages, its checks and the model it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/LoadFunc.h"
#include "analysis/engine/feEngine.h"
#include "input/geometry/WizardForm.h"
#include "support/MenuRun.h"
#include "support/ScriptedPlatform.h"
#include "support/TextTables.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;

namespace {

using Form = WizardForm;
using Type = WizardForm::FoundationType;

class WizardFormTest : public ::testing::Test {
protected:
    WizardFormTest() { LoadBuiltinBook(project, kProjectTemplateBook); }
    // The double a named cell holds.
    double Stored(const char* name) {
        const auto [sheet, range] = project.ResolveRange(project.NameReference(name));
        return project.SheetCellNumber(sheet, range.r1, range.c1);
    }
    std::string Cell(const char* sheet, int row, int col) {
        return project.SheetCellText(project.SheetIndex(sheet), row, col);
    }
    double Number(const char* sheet, int row, int col) {
        return project.SheetCellNumber(project.SheetIndex(sheet), row, col);
    }
    std::vector<double> Row(const char* sheet, int row, int cols) {
        std::vector<double> v;
        for (int c = 1; c <= cols; ++c) v.push_back(Number(sheet, row, c));
        return v;
    }
    const std::string& Text(const Form::State& s, Form::Field f) { return s.Text[f]; }
    test::ScopedPlatform platform;
    Book project;
};

}  // namespace

// The built-in defaults, typed from the table the wizard was designed with.
TEST(WizardDefaults, BookHoldsTheDesignedTable) {
    struct Row {
        const char* field;
        double value;
        const char* unit;
        const char* parameter;
    };
    const Row rows[] = {
        {"Den", 150, "lb/ft³", "Concrete Density"},
        {"Es", 3122, "kip/in²", "Concrete Modulusof Elasticity"},
        {"fc", 3000, "lb/in²", "Concrete Compressive Strength"},
        {"fy", 60000, "lb/in²", "Steel Yield Strength"},
        {"Ks", 140, "kip/ft³", "Soil modulus of Subgrade Reaction"},
        {"Length1", 20, "ft", "Section Length"},
        {"Length2Val", 20, "ft", "Section Length"},
        {"Length3Val1", 5, "ft", "Section Length"},
        {"Length3Val2", 5, "ft", "Section Length"},
        {"Length3Val3", 10, "ft", "Section Length"},
        {"Length4Val1", 12, "in", "Column Length"},
        {"Length4Val2", 12, "in", "Column Length"},
        {"LoadFactor", 1.7, " ", " "},
        {"Mo6Val1", -50, "kip-ft", "Point Moment (Mo)"},
        {"Mo6Val2", 50, "kip-ft", "Point Moment (Mo)"},
        {"Thk1Val", 12, "in", "Section Thickness"},
        {"Thk2Val", 12, "in", "Section Thickness"},
        {"Thk3Val1", 12, "in", "Section Thickness"},
        {"Thk3Val2", 12, "in", "Section Thickness"},
        {"Thk3Val3", 12, "in", "Section Thickness"},
        {"Vert6Val1", -20, "kip", "Point Load (Po)"},
        {"Vert6Val2", -30, "kip", "Point Load (Po)"},
        {"Width1", 5, "ft", "Section Width"},
        {"Width2Val1", 5, "ft", "Section Width"},
        {"Width2Val2", 10, "ft", "Section Width"},
        {"Width3Val1", 5, "ft", "Section Width"},
        {"Width3Val2", 5, "ft", "Section Width"},
        {"Width3Val3", 3, "ft", "Section Width"},
        {"Width4Val1", 12, "in", "Column Width"},
        {"Width4Val2", 12, "in", "Column Width"},
        {"X4Val1", 2.5, "ft", "Column X-Coordinate"},
        {"X4Val2", 17.5, "ft", "Column X-Coordinate"},
    };
    Book book;
    LoadBuiltinBook(book, kWizardDefaultsBook);
    ASSERT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(book.SheetName(1), "Sheet1");
    EXPECT_EQ(book.NameReference("Table"), "Sheet1!$A$2:$E$33");
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(book.CellFormula(1, c), "VLOOKUP($A$1,Table," + std::to_string(c) + ")");
    int r = 2;
    for (const Row& row : rows) {
        EXPECT_EQ(book.CellText(r, 1), row.field);
        EXPECT_EQ(book.CellNumber(r, 2), row.value) << row.field;
        EXPECT_EQ(book.CellText(r, 3), row.unit) << row.field;
        EXPECT_EQ(book.CellText(r, 4), row.parameter) << row.field;
        EXPECT_EQ(book.CellNumber(r, 5), r);
        ++r;
    }
    EXPECT_EQ(book.LastUsedRow(), 33);
    // The lookup ignores case: the field Fc finds the row "fc".
    book.SetCellText(1, 1, "Fc");
    EXPECT_EQ(book.CellNumber(1, 5), 4);
}

TEST_F(WizardFormTest, OpensOnTheUSDefaults) {
    project.SetCurrentSheet(2);
    const Form::State s = Form::Load(std::as_const(project));
    EXPECT_EQ(project.CurrentSheet(), 2);
    EXPECT_EQ(s.Page, 0);
    EXPECT_EQ(s.Type, Type::Rectangular);
    EXPECT_EQ(Text(s, Form::kLength1), "20.000 ft");
    EXPECT_EQ(Text(s, Form::kThk1Val), "12.000 in");
    EXPECT_EQ(Text(s, Form::kX4Val1), "2.500 ft");
    EXPECT_EQ(Text(s, Form::kMo6Val1), "-50.000 kip-ft");
    EXPECT_EQ(Text(s, Form::kFy), "60000.000 lb/in²");
    EXPECT_EQ(Text(s, Form::kEs), "3122.000 kip/in²");
    EXPECT_EQ(Text(s, Form::kLoadFactor), "1.7");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(WizardFormTest, OpensOnTheSIDefaultsConverted) {
    SetCellInt(project, project::kSystem, project::kSystemSI);
    const Form::State s = Form::Load(std::as_const(project));
    const std::pair<Form::Field, const char*> expected[] = {
        {Form::kLength1, "6.096 m"},     {Form::kThk1Val, "30.480 cm"},
        {Form::kWidth3Val3, "0.914 m"},  {Form::kVert6Val1, "-88.964 kN"},
        {Form::kMo6Val1, "-67.791 kNm"}, {Form::kDen, "23.563 kN/m³"},
        {Form::kEs, "21525.431 MPa"},    {Form::kFc, "20684.271 kPa"},
        {Form::kLoadFactor, "1.7"},
    };
    for (const auto& [f, text] : expected) EXPECT_EQ(Text(s, f), text) << Form::Fields()[f].name;
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST(WizardFocus, StripsAndAppendsTheUnit) {
    struct Case {
        const char* shown;
        const char* unit;  // the field's
        const char* edited;
        const char* suffix;
    };
    const Case cases[] = {
        {"20.000 ft", "ft", "20", " ft"},
        {"-50.000 kip-ft", "kip-ft", "-50", " kip-ft"},
        {"2.500 ft", "ft", "2.5", " ft"},
        {"20 ft", "ft", "20", " ft"},
        {" ft", "ft", "0", " ft"},  // an emptied field
        {"1.7", "", "1.7", ""},     // the live-load factor: no suffix
        // A text that reads as no number is kept as it stands, never cut to its first number
        // nor parted from what follows it; the suffix is the field's unit.
        {"12abc", "ft", "12abc", " ft"},
        {"12abc ft", "ft", "12abc ft", " ft"},
        {"-9O kip", "kip", "-9O kip", " kip"},
        {"0.75 kN", "m", "0.75 kN", " m"},
        {"0.75 xyz cm", "cm", "0.75 xyz cm", " cm"},
        {"1,200", "ft", "1,200", " ft"},
    };
    for (const Case& c : cases) {
        const Form::Stripped r = Form::StripUnit(c.shown, c.unit);
        EXPECT_EQ(r.text, c.edited) << c.shown;
        EXPECT_EQ(r.suffix, c.suffix) << c.shown;
    }
    EXPECT_EQ(Form::AppendUnit("20", " ft"), "20 ft");
    EXPECT_EQ(Form::AppendUnit("", " ft"), " ft");
    EXPECT_EQ(Form::AppendUnit("12abc", " ft"), "12abc");
    // A number typed with a unit of its own is shown in the field's unit.
    EXPECT_EQ(Form::AppendUnit("0.75 m", " cm"), "75 cm");
    EXPECT_EQ(Form::AppendUnit("28 MPa", " kPa"), "28000 kPa");
    EXPECT_EQ(Form::AppendUnit("0,75 cm", " cm"), "0.75 cm");
    EXPECT_EQ(Form::AppendUnit("0.75 kip", " cm"), "0.75 kip");  // no length: refused later
}

// A unit typed against its number, or in a plain-keyboard form, is shown as the number in the
// field's unit, by the field's own name; the field never shows its unit twice.
TEST(WizardFocus, AppendsTheUnitOnce) {
    struct Case {
        const char* typed;
        const char* suffix;
        const char* shown;
    };
    const Case cases[] = {
        {"0.75m", " cm", "75 cm"},
        {"75cm", " cm", "75 cm"},
        {"75 CM", " cm", "75 cm"},
        {"4 ksi", " lb/in²", "4000 lb/in²"},
        {"4ksi", " lb/in²", "4000 lb/in²"},
        {"3000psi", " kPa", "20684.271 kPa"},  // 3000 x 6.894757
        {"0.15kcf", " lb/ft³", "150 lb/ft³"},
        {"10 in2", " in²", "10 in²"},                        // the plain form is read, never shown
        {"cm", " cm", " cm"},                                // the unit alone: an emptied field
        {"28 N/mm2", " lb/in²", "4061.05682912393 lb/in²"},  // 28E6 Pa / 6894.757 Pa per lb/in²
        {"25 kN/m2", " kPa", "25 kPa"},                      // 1 kN/m² = 1000 N/m² = 1 kPa
        // A text the field cannot read is left as typed: no unit added, none taken off.
        {"0.75 kN", " m", "0.75 kN"},
        {"kips", " kip", "kips"},
        {"7x5cm", " cm", "7x5cm"},
        {"12abc cm", " cm", "12abc cm"},
        {"4 kpsi", " lb/in²", "4 kpsi"},
        {"0.75m cm", " cm", "0.75m cm"},
    };
    for (const Case& c : cases) EXPECT_EQ(Form::AppendUnit(c.typed, c.suffix), c.shown) << c.typed;
}

// What a field's text stores, in the field's unit: a number alone, or followed by the field's
// own unit, or by another unit of its quantity converted; never the number a typo starts with.
TEST(WizardFieldValue, ReadsTheWholeTextWithItsUnit) {
    struct Case {
        const char* text;
        const char* unit;
        std::optional<double> value;  // nothing: refused
    };
    const Case cases[] = {
        {"30.480 cm", "cm", 30.48},
        {"30.48", "cm", 30.48},
        {" 6,5 ", "cm", 6.5},
        {"0,750 cm", "cm", 0.75},
        {"0.75 m", "cm", 75},
        {"0.45 m", "in", 0.45 / 0.0254},
        {"2 ft", "in", 24},
        {"28 MPa", "kPa", 28000},
        {"-50 kip-ft", "kip-ft", -50},
        {" cm", "cm", 0},  // an emptied field
        {"", "cm", 0},
        {"1.7", "", 1.7},  // the live-load factor: a number alone
        {"-9O", "kip", std::nullopt},
        {"-9O kip", "kip", std::nullopt},
        {"12abc", "ft", std::nullopt},
        {"12abc ft", "ft", std::nullopt},
        {"abc", "ft", std::nullopt},
        {"-", "kip", std::nullopt},
        {"- kip", "kip", std::nullopt},
        {"1,200 ft", "ft", std::nullopt},
        {"0.75 kip", "cm", std::nullopt},  // another quantity
        {"0.75 xyz", "cm", std::nullopt},
        {"0.75 m cm", "cm", std::nullopt},
        {"0.75m cm", "cm", std::nullopt},
        {"m", "cm", std::nullopt},
        // A unit against its number reads as after a blank.
        {"0.75m", "cm", 75},
        {"75cm", "cm", 75},
        {"7.5mm", "cm", 0.75},
        {"-50kip-ft", "kip-ft", -50},
        {"2E3m", "cm", 200000},  // the exponent is the number's
        {"28MPa", "lb/in²", 28e6 / 6894.757},
        {"28 MPa", "lb/in²", 28e6 / 6894.757},
        // The plain-keyboard forms of the catalogue's names; case ignored.
        {"4 ksi", "lb/in²", 4000},
        {"4ksi", "lb/in²", 4000},
        {"4 KSI", "kip/in²", 4},
        {"3000psi", "lb/in²", 3000},
        {"3000 psi", "kPa", 3000 * 6.894757},
        {"0.5 ksf", "lb/ft²", 500},
        {"144 psf", "lb/in²", 1},
        {"150pcf", "kip/ft³", 0.15},
        {"140 kcf", "kip/ft³", 140},
        {"10 in2", "in²", 10},
        {"1 ft2", "in²", 144},
        {"1 in^2", "in²", 1},
        {"23.5 kN/m3", "kN/m³", 23.5},
        {"1 m3", "cm³", 1e6},
        {"12 FT", "in", 144},
        {"CM", "cm", 0},
        // Newtons per area, the pascals the program shows: 1 N/mm² = 1E6 N/m² = 1 MPa,
        // 1 kN/m² = 1E3 N/m² = 1 kPa; 1 lb/in² = 6894.757 Pa, 1 lb/ft² = 6894.757 / 144 Pa.
        {"28 N/mm2", "lb/in²", 28e6 / 6894.757},  // 4061.06
        {"28N/mm2", "MPa", 28},
        {"28 n/mm^2", "kPa", 28000},
        {"28 N/mm²", "MPa", 28},
        {"25 kN/m2", "kPa", 25},
        {"25kN/m2", "lb/ft²", 25000 / (6894.757 / 144)},
        {"25 KN/M2", "MPa", 0.025},
        {"0.75m", "cm", 75},
        // Still refused: an unknown unit, another quantity's, a plain form of none.
        {"4 kpsi", "lb/in²", std::nullopt},
        {"0.75 kN", "m", std::nullopt},
        {"kips", "kip", std::nullopt},
        {"25 kN/m2", "kN/m", std::nullopt},
        {"4ksi", "cm", std::nullopt},
        {"10 in2", "in", std::nullopt},
        {"10 in5", "in", std::nullopt},
        {"0.75 mx", "cm", std::nullopt},
        {"2 psi", "", std::nullopt},
        {"1.7 ft", "", std::nullopt},
        {"1.7-", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = Form::FieldValue(c.text, c.unit);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text << " in " << c.unit;
        if (v) EXPECT_NEAR(*v, *c.value, 1e-12 * std::fabs(*c.value)) << c.text;
    }
}

TEST(WizardPages, NextAndBackFollowTheType) {
    for (Type t : {Type::Rectangular, Type::Trapezoidal, Type::Strap}) {
        const int dim = static_cast<int>(t) + 1;
        EXPECT_EQ(Form::NextPage(0, t), dim);
        EXPECT_EQ(Form::BackPage(4, t), dim);
        EXPECT_EQ(Form::NextPage(dim, t), 4);
        EXPECT_EQ(Form::BackPage(dim, t), 0);
        EXPECT_EQ(Form::BackPage(0, t), Form::kNoPage);
        EXPECT_EQ(Form::NextPage(7, t), Form::kNoPage);
        for (int p = 4; p < 7; ++p) {
            EXPECT_EQ(Form::NextPage(p, t), p + 1);
            EXPECT_EQ(Form::BackPage(p + 1, t), p);
        }
    }
    // Finish checks the type's dimension page, then the columns, materials and loads.
    const std::vector<Form::Field> strap = Form::FinishFields(Type::Strap);
    ASSERT_EQ(strap.size(), 9u + 6 + 5 + 5);
    EXPECT_EQ(strap.front(), Form::kLength3Val1);
    EXPECT_EQ(strap.back(), Form::kLoadFactor);
}

TEST_F(WizardFormTest, ValidateRefusesTheFirstFaultOfTheFieldsChecked) {
    const Form::State good = Form::Load(std::as_const(project));
    const std::string range = " Range Error    ";
    const std::string mismatch = "  Type mismatch  ";
    // A text the field cannot read: the field as the page labels it, the text, the units of
    // its quantity.
    const std::string lengths = "in, ft, mm, cm, m.";
    const std::string forces = "lb, kip, Ton, kg, N, kN, MN.";
    const std::string unread =
        " cannot be read. Type a number, alone or followed by one of these "
        "units: ";
    const std::string moment2 = "Moment (Column 2): \"-\"" + unread +
                                "lb-in, lb-ft, kip-in, kip-ft, Ton-in, Ton-ft, Nm, kNm, MNm.";
    const std::string vertical = "Vertical Load (Column 1): \"-9O kip\"" + unread + forces;
    const std::string kips = "Vertical Load (Column 2): \"kips\"" + unread + forces;
    const std::string length = "Length: \"12abc\"" + unread + lengths;
    const std::string thickness = "Thickness: \"0.75 kN\"" + unread + lengths;
    const std::string fc = "Compressive Strength: \"4 kpsi\"" + unread +
                           "lb/in², lb/ft², kip/in², kip/ft², Ton/in², Ton/ft², kg/mm², kg/cm², "
                           "kg/m², Pa, kPa, MPa.";
    const std::string factor = "Live Load Factor: \"abc\" cannot be read. Type a number.";
    const std::string factor2 = "Live Load Factor: \"1.7-\" cannot be read. Type a number.";
    struct Case {
        Form::Field field;
        const char* text;
        const char* faultField;  // "" when it passes
        std::string title;
        const char* message;
    };
    const Case cases[] = {
        {Form::kWidth1, "0", "Width1", range, "Valid value must be greater than 0"},
        {Form::kWidth1, " ft", "Width1", range, "Valid value must be greater than 0"},
        {Form::kWidth1, "-2 ft", "Width1", range, "Valid value must be greater than 0"},
        {Form::kVert6Val1, "0", "", "", ""},
        {Form::kVert6Val1, "-5", "", "", ""},
        {Form::kMo6Val2, "-", "Mo6Val2", "Fundara", moment2.c_str()},
        {Form::kVert6Val1, "-9O kip", "Vert6Val1", "Fundara", vertical.c_str()},
        {Form::kVert6Val2, "kips", "Vert6Val2", "Fundara", kips.c_str()},
        {Form::kLength1, "12abc", "Length1", "Fundara", length.c_str()},
        {Form::kThk1Val, "0.75 kN", "Thk1Val", "Fundara", thickness.c_str()},
        {Form::kFc, "4 kpsi", "Fc", "Fundara", fc.c_str()},
        {Form::kFc, "28 N/mm2", "", "", ""},
        {Form::kLoadFactor, "abc", "LoadFactor", "Fundara", factor.c_str()},
        {Form::kThk1Val, "1 ft", "", "", ""},
        {Form::kLoadFactor, "1.7-", "LoadFactor", "Fundara", factor2.c_str()},
        {Form::kLoadFactor, "0", "LoadFactor", range, "Valid value must be greater than 0"},
        {Form::kEs, "1000000000000000000000000000000000000000 kip/in²", "Es", "Fundara",
         mismatch.c_str()},
        {Form::kDen, "0.000 kip/in³", "Den", range, "Valid value must be greater than 0"},
    };
    const std::vector<Form::Field> all = Form::FinishFields(Type::Rectangular);
    for (const Case& c : cases) {
        Form::State s = good;
        s.Text[c.field] = c.text;
        const FormCheck fault = Form::Validate(s, all);
        if (!*c.faultField) {
            EXPECT_EQ(fault, std::nullopt) << c.text;
            continue;
        }
        ASSERT_TRUE(fault) << c.text;
        EXPECT_EQ(fault->field, c.faultField);
        EXPECT_EQ(fault->title, c.title) << c.text;
        EXPECT_EQ(fault->message, c.message) << c.text;
        EXPECT_EQ(fault->icon, MsgIcon::Critical);
    }
    // A fault on a page that is not checked does not count.
    Form::State s = good;
    s.Text[Form::kWidth1] = "0";
    EXPECT_EQ(Form::Validate(s, Form::PageFields(0)), std::nullopt);
    EXPECT_EQ(Form::Validate(s, Form::FinishFields(Type::Strap)), std::nullopt);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A density unit too coarse for the default shows 0.000: the materials page refuses it, and
// no other page does.
TEST_F(WizardFormTest, ACoarseUnitBlocksOnlyItsOwnPage) {
    SetParamUnit(project, "Concrete Density", "kip/in³");
    const Form::State s = Form::Load(std::as_const(project));
    EXPECT_EQ(Text(s, Form::kDen), "0.000 kip/in³");
    for (int page = 0; page <= 7; ++page) {
        const FormCheck fault = Form::Validate(s, Form::PageFields(page));
        EXPECT_EQ(fault.has_value(), page == Form::kMaterialsPage) << page;
    }
    const FormCheck fault = Form::Validate(s, Form::FinishFields(Type::Rectangular));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, "Den");
}

TEST_F(WizardFormTest, StrapDefaultsWriteTheModelAlone) {
    // The template holds ten load cases, four combinations and eight point loads; a model
    // also has supports, locations, removed springs and other loads.
    const int sections = project.SheetIndex("Sections");
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) project.SetSheetCellNumber(sections, r, c, 10 * r + c);
    project.SetSheetCellNumber(project.SheetIndex("Columns"), 3, 1, 33);
    for (const char* sheet : {"Supports", "Intervals", "Removed Springs", "UniformLoads",
                              "PressureLoads", "TrapezoidalLoads"})
        project.SetSheetCellNumber(project.SheetIndex(sheet), 2, 1, 7);
    SetCellSingle(project, "vIntervalSpacing", 2.5f);
    const int reportWhat = GetCellInt(project, "vReportWhat");

    Form::State s = Form::Load(std::as_const(project));
    s.Type = Type::Strap;
    Form::Store(project, s);

    auto rows = [this](const char* sheet) {
        return project.SheetLastUsedRow(project.SheetIndex(sheet));
    };
    auto cols = [this](const char* sheet) {
        project.SetCurrentSheet(project.SheetIndex(sheet));
        return project.LastUsedCol();
    };
    EXPECT_EQ(rows("Sections"), 3);
    EXPECT_EQ(Row("Sections", 1, 4), (std::vector<double>{5, 5, 12, 5}));
    EXPECT_EQ(Row("Sections", 2, 4), (std::vector<double>{3, 3, 12, 10}));
    EXPECT_EQ(Row("Sections", 3, 4), (std::vector<double>{5, 5, 12, 5}));
    EXPECT_EQ(rows("Columns"), 2);
    EXPECT_EQ(Row("Columns", 1, 3), (std::vector<double>{12, 12, 2.5}));
    EXPECT_EQ(Row("Columns", 2, 3), (std::vector<double>{12, 12, 17.5}));
    EXPECT_EQ(rows("PointLoads"), 2);
    const double loads[2][3] = {{-20, -50, 2.5}, {-30, 50, 17.5}};
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(Cell("PointLoads", r, 1), "Live Load");
        EXPECT_EQ(Cell("PointLoads", r, 2), "TRUE");
        for (int c = 3; c <= 5; ++c) EXPECT_EQ(Number("PointLoads", r, c), loads[r - 1][c - 3]);
    }
    for (const char* sheet : {"Supports", "Intervals", "Removed Springs", "UniformLoads",
                              "PressureLoads", "TrapezoidalLoads"})
        EXPECT_EQ(rows(sheet), 0) << sheet;
    EXPECT_EQ(rows("LoadCases"), 2);
    EXPECT_EQ(Cell("LoadCases", 1, 1), "Selfweight");
    EXPECT_EQ(Cell("LoadCases", 1, 2), "TRUE");
    EXPECT_EQ(Cell("LoadCases", 2, 1), "Live Load");
    EXPECT_EQ(Cell("LoadCases", 2, 2), "TRUE");
    EXPECT_EQ(rows("Combinations"), 8);
    EXPECT_EQ(cols("Combinations"), 1);
    const char* combination[] = {"COMBINATION 1", "TRUE",      "Selfweight", "TRUE",
                                 "1.4",           "Live Load", "TRUE",       "1.7"};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(Cell("Combinations", r, 1), combination[r - 1]) << r;
    EXPECT_EQ(Stored("vDensity"), 150);
    EXPECT_EQ(Stored("vEs"), 3122);
    EXPECT_EQ(Stored("vFc"), 3000);
    EXPECT_EQ(Stored("vFy"), 60000);
    EXPECT_EQ(Stored("vKs"), 140);
    EXPECT_EQ(Stored("vIntervalSpacing"), 2.5);
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), reportWhat);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The self weight keeps its name and flag, in its case and in the combination; a project
// without combinations gets one.
TEST_F(WizardFormTest, SelfweightKeepsItsFlagAndACombinationIsMade) {
    const int cases = project.SheetIndex("LoadCases");
    project.SetSheetCellEntry(cases, 1, 2, "FALSE");
    DeleteAllRows(project, "Combinations");
    Form::Store(project, Form::Load(std::as_const(project)));
    EXPECT_EQ(Cell("LoadCases", 1, 2), "FALSE");
    EXPECT_EQ(Cell("Combinations", 1, 1), "COMBINATION 1");
    EXPECT_EQ(Cell("Combinations", 4, 1), "FALSE");
    EXPECT_EQ(Number("Combinations", 5, 1), 1.4);
    EXPECT_EQ(Number("Combinations", 8, 1), 1.7);
}

TEST_F(WizardFormTest, SIAnswersAreStoredAsShown) {
    SetCellInt(project, project::kSystem, project::kSystemSI);
    Form::Store(project, Form::Load(std::as_const(project)));
    EXPECT_EQ(Row("Sections", 1, 4), (std::vector<double>{1.524, 1.524, 30.48, 6.096}));
    EXPECT_EQ(Stored("vFc"), static_cast<double>(20684.271f));
    EXPECT_EQ(Stored("vFc"), 20684.271484375);
}

// In SI a thickness and a column length typed in m (the fields show cm) and f'c typed in MPa
// (the field shows kPa) are stored in the fields' units: 0.75 m = 75 cm, 0.45 m = 45 cm,
// 28 MPa = 28000 kPa; a unit of another quantity is refused, naming the field and its units.
TEST_F(WizardFormTest, AUnitTypedIsConvertedToTheFieldsUnit) {
    SetCellInt(project, project::kSystem, project::kSystemSI);
    Form::State s = Form::Load(std::as_const(project));
    ASSERT_EQ(Text(s, Form::kThk1Val), "30.480 cm");
    s.Text[Form::kThk1Val] = "0.75 m";
    s.Text[Form::kLength4Val1] = "0.45 m";
    s.Text[Form::kFc] = "28 MPa";
    Form::State wrong = s;
    wrong.Text[Form::kThk1Val] = "0.75 kN";
    const FormCheck fault = Form::Validate(wrong, Form::FinishFields(Type::Rectangular));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, "Thk1Val");
    EXPECT_EQ(fault->message,
              "Thickness: \"0.75 kN\" cannot be read. Type a number, alone or followed by one "
              "of these units: in, ft, mm, cm, m.");
    ASSERT_FALSE(Form::Validate(s, Form::FinishFields(Type::Rectangular)));
    Form::Store(project, s);
    EXPECT_NEAR(Number("Sections", 1, 3), 75, 75e-12);
    EXPECT_NEAR(Number("Columns", 1, 2), 45, 45e-12);
    EXPECT_EQ(Stored("vFc"), 28000);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Column positions in inches, load positions in feet: the loads stand at the columns.
TEST_F(WizardFormTest, LoadPositionsTakeTheirOwnUnit) {
    SetParamUnit(project, "Column X-Coordinate", "in");
    const Form::State s = Form::Load(std::as_const(project));
    EXPECT_EQ(Text(s, Form::kX4Val1), "30.000 in");
    Form::Store(project, s);
    EXPECT_EQ(Number("Columns", 1, 3), 30);
    EXPECT_EQ(Number("Columns", 2, 3), 210);
    EXPECT_EQ(Number("PointLoads", 1, 5), 2.5);
    EXPECT_EQ(Number("PointLoads", 2, 5), 17.5);
}

namespace {

// The wizard's model solved by Run > Analysis: the template (File > New) with the soil springs
// as a project may leave them, the wizard's answers stored, the run checking the stored input
// and solving every active combination: the wizard's one.
class WizardModelSolved : public ::testing::Test {
protected:
    WizardModelSolved() {
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        SeedSmallRandom(20240611);
        SetLoadOffsetSource(nullptr);
    }
    ~WizardModelSolved() override {
        SetLoadOffsetSource(nullptr);
        programState() = ProgramState{};
    }

    void SetFlags(const char* entry) {
        Book& p = RurururDataBook();
        const auto [sheet, range] = p.ResolveRange(p.NameReference("vSpringFlags"));
        p.SetSheetCellEntry(sheet, range.r1, range.c1, entry);
    }
    void SetRows(const char* sheet, const std::vector<std::vector<const char*>>& rows) {
        Book& p = RurururDataBook();
        const int s = p.SheetIndex(sheet);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                p.SetSheetCellEntry(s, static_cast<int>(r) + 1, static_cast<int>(c) + 1,
                                    rows[r][c]);
    }

    // The reactions of analysis 1 (combination 1): their sum and their moment about x = 0.
    void ExpectReactions(Type type, double force, double moment) {
        Form::State s = Form::Load(std::as_const(RurururDataBook()));
        s.Type = type;
        Form::Store(RurururDataBook(), s);
        const test::MenuRun run = test::RunAnalysisFromMenu();
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        ASSERT_TRUE(run.engine);
        ASSERT_FALSE(run.engine->Error());
        EXPECT_EQ(run.engine->GetNumOfAnalysis(), 1);
        const test::Balance b = test::ReactionBalance(*run.engine, 1);
        EXPECT_NEAR(b.force, force, 1e-9 * force);
        EXPECT_NEAR(b.moment, moment, 1e-9 * moment);
        EXPECT_TRUE(platform.prompter.shown.empty());
    }
    test::ScopedPlatform platform;
};

}  // namespace

// 1.4 x self weight (5 x 1 x 20 ft at 0.15 kip/ft³ = 15 kip at x = 10 ft) and 1.7 x the
// column loads (20 kip at 2.5 ft, 30 kip at 17.5 ft; the moments -50 and +50 cancel).
constexpr double kRectangularForce = 1.4 * 15 + 1.7 * 50;
constexpr double kRectangularMoment = 1.4 * 15 * 10 + 1.7 * (20 * 2.5 + 30 * 17.5);

TEST_F(WizardModelSolved, RectangularCarriesTheFactoredLoads) {
    ExpectReactions(Type::Rectangular, kRectangularForce, kRectangularMoment);
}

// Whatever the project did with its springs, the wizard's model rests on springs of the
// wizard's modulus: generation on, the release of springs in tension as it was, no other bit.
TEST_F(WizardModelSolved, ItsModelRestsOnSpringsWhateverTheProjectHad) {
    const std::vector<std::vector<const char*>> twoSupports = {{"3", "Pinned", "0", "0"},
                                                               {"11", "Pinned", "0", "0"}};
    struct Case {
        const char* name;
        const char* flags;
        std::vector<std::vector<const char*>> supports;
        std::vector<std::vector<const char*>> removed;
        int flagsAfter;
    };
    const Case cases[] = {
        {"springs off on two supports", "0", twoSupports, {}, 1},
        {"springs off, release on", "2", twoSupports, {}, 3},
        {"springs off, every spring removed", "0", twoSupports, {{"0", "100"}}, 1},
        {"springs on, every spring removed", "3", twoSupports, {{"0", "100"}}, 3},
        {"other bits", "13", twoSupports, {}, 1},
        {"flags beyond a number", "1E+308", twoSupports, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        SetFlags(c.flags);
        SetRows("Supports", c.supports);
        SetRows("Removed Springs", c.removed);
        ExpectReactions(Type::Rectangular, kRectangularForce, kRectangularMoment);
        EXPECT_EQ(GetCellInt(std::as_const(RurururDataBook()), "vSpringFlags"), c.flagsAfter);
    }
}

// Strap: 5 x 1 x 5, 3 x 1 x 10 and 5 x 1 x 5 ft, 12 kip, its centre at x = 10 ft.
TEST_F(WizardModelSolved, StrapCarriesTheFactoredLoads) {
    ExpectReactions(Type::Strap, 1.4 * 12 + 1.7 * 50, 1.4 * 12 * 10 + 1.7 * (20 * 2.5 + 30 * 17.5));
}
