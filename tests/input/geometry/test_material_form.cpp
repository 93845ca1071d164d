// The material form: what it shows, what it refuses and what it stores, in single precision.
#include <gtest/gtest.h>

#include <utility>

#include "input/geometry/MaterialForm.h"
#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;

namespace {

using Form = MaterialForm;

// Each test gets its own copy of the built-in project template. The scripted platform records
// prompts, so a test can check that none was shown.
class MaterialFormTest : public ::testing::Test {
protected:
    MaterialFormTest() { LoadBuiltinBook(project, kProjectTemplateBook); }
    // The double a named cell holds.
    double Stored(const char* name) {
        // Resolves the workbook name to its sheet and range, then reads the range's top-left cell.
        const auto [sheet, range] = project.ResolveRange(project.NameReference(name));
        return project.SheetCellNumber(sheet, range.r1, range.c1);
    }
    test::ScopedPlatform platform;
    Book project;
};

// The template's texts and units in the form's row order. The tests use them as the expected load
// and as a passing base for the Validate cases.
const Form::State kGood{{"150", "3600", "4000", "60000", "215"},
                        {"lb/ft³", "kip/in²", "lb/in²", "lb/in²", "kip/ft³"}};

}  // namespace

TEST_F(MaterialFormTest, LoadsTheTemplateSelectingNothing) {
    project.SetCurrentSheet(1);
    project.SetSelection("B2:C3");
    // Load is given a const project, and the checks after it show that the current sheet and
    // selection stay as set.
    const Form::State s = Form::Load(std::as_const(project));
    EXPECT_EQ(project.CurrentSheet(), 1);
    EXPECT_EQ(project.Selection(), "B2:C3");
    EXPECT_EQ(s.Text, kGood.Text);
    EXPECT_EQ(s.Unit, kGood.Unit);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST(MaterialValidate, RefusesTheFirstFieldInTabOrder) {
    EXPECT_EQ(Form::Validate(kGood), std::nullopt);
    const std::string range = " Range Error    ";
    const std::string mismatch = "  Type mismatch  ";
    const std::string forty = "1" + std::string(39, '0');        // 1E39: beyond single precision
    const std::string tiny = "0." + std::string(49, '0') + "1";  // 1E-50
    struct Case {
        Form::Row row;
        std::string value;
        FormCheck fault;
    };
    // Yield and strength must be above 0 after rounding to single precision. Subgrade has no such
    // rule but must still read as a number. 3.4E38 is under the largest float, while 1E39 is over
    // it and is a type mismatch.
    const Case cases[] = {
        {Form::kYield, "0", FormFault{"Fy", "Valid value must be greater than 0", 0, range}},
        {Form::kYield, "1.2.3", FormFault{"Fy", mismatch}},
        {Form::kDensity, "", FormFault{"Den", mismatch}},
        {Form::kElasticity, "-1", FormFault{"Es", "Valid value must be greater than 0", 0, range}},
        {Form::kStrength, forty, FormFault{"Fc", mismatch}},
        {Form::kStrength, "3.4E38", std::nullopt},
        // Above 0 as typed, 0 in the single precision it is stored in.
        {Form::kYield, tiny, FormFault{"Fy", "Valid value must be greater than 0", 0, range}},
        {Form::kStrength, tiny, FormFault{"Fc", "Valid value must be greater than 0", 0, range}},
        {Form::kSubgrade, tiny, std::nullopt},
        {Form::kSubgrade, "0", std::nullopt},  // no rule: 0 is stored as typed
        {Form::kSubgrade, "", FormFault{"Ks", mismatch}},
        {Form::kSubgrade, "x", FormFault{"Ks", mismatch}},
        {Form::kSubgrade, forty, FormFault{"Ks", mismatch}},
    };
    // Each case changes one field of kGood, so any fault comes from that field alone.
    for (const Case& c : cases) {
        Form::State s = kGood;
        s.Text[c.row] = c.value;
        EXPECT_EQ(Form::Validate(s), c.fault) << c.value;
    }
    // Two faults at once, Es at 0 and Ks blank: the one reported is Es, so Es is checked before
    // Ks.
    Form::State two = kGood;
    two.Text[Form::kSubgrade] = "";
    two.Text[Form::kElasticity] = "0";
    ASSERT_TRUE(Form::Validate(two));
    EXPECT_EQ(Form::Validate(two)->field, "Es");
}

TEST_F(MaterialFormTest, StoresInSinglePrecisionAndRecordsEveryUnit) {
    Form::State s = Form::Load(project);
    s.Text[Form::kDensity] = "0.0868055555555556";
    s.Unit[Form::kDensity] = "lb/in³";
    s.Text[Form::kElasticity] = "3122.123456";
    s.Text[Form::kStrength] = "4";
    s.Unit[Form::kStrength] = "kip/in²";
    s.Text[Form::kSubgrade] = "0";
    Form::Store(project, s);
    // Each value is stored as the float nearest to the typed text, widened to double: 3122.123456
    // becomes 3122.12353515625.
    EXPECT_EQ(Stored("vDensity"), 0.0868055522441864013671875);
    EXPECT_EQ(Stored("vEs"), 3122.12353515625);
    EXPECT_EQ(Stored("vFc"), 4);
    EXPECT_EQ(Stored("vFy"), 60000);
    EXPECT_EQ(Stored("vKs"), 0);
    EXPECT_EQ(GetParamUSUnit(project, "Concrete Compressive Strength"), "kip/in²");
    EXPECT_EQ(GetParamUSUnitName(project, "Concrete Compressive Strength"), "kip/sq inch");
    EXPECT_EQ(GetParamUSUnit(project, "Concrete Density"), "lb/in³");

    // On reload the floats are shown with about seven significant digits, so "3122.124" and not
    // the text typed.
    const Form::State again = Form::Load(project);
    EXPECT_EQ(again.Text[Form::kDensity], "0.08680555");
    EXPECT_EQ(again.Text[Form::kElasticity], "3122.124");
    EXPECT_EQ(again.Unit[Form::kStrength], "kip/in²");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(MaterialFormTest, ShowsAndStoresTheSIValuesAfterTheSwitch) {
    // Switches to SI both by converting the stored values and by setting vSystem to 1.
    ConvertSystemUnits(project, 1);
    SetCellInt(project, "vSystem", 1);
    const Form::State s = Form::Load(project);
    EXPECT_EQ(s.Text[Form::kStrength], "27579.03");  // 4000 lb/in² x 6.894757 kPa
    EXPECT_EQ(s.Unit[Form::kStrength], "kPa");
    Form::Store(project, s);
    // The shown text 27579.03 is stored as its nearest float, 27579.029296875.
    EXPECT_EQ(Stored("vFc"), 27579.029296875);
    EXPECT_EQ(GetParamSIUnit(project, "Concrete Compressive Strength"), "kPa");
}

TEST_F(MaterialFormTest, AStoreThatFailsLeavesTheProjectAsItWas) {
    // Without "Parameter Units" no unit can be recorded: the values written first go too.
    project.SetSheetName(project.SheetIndex(project::kParameterUnitsSheet), "Units");
    // Takes a snapshot of the whole book's content, to compare with after the failed store.
    const nlohmann::json before = test::BookContent(project);
    Form::State s = kGood;
    s.Text[Form::kYield] = "50000";
    // The throw comes after the values are written, yet the content equals the snapshot, so Store
    // puts those writes back.
    EXPECT_THROW(Form::Store(project, s), FundaraError);
    EXPECT_TRUE(test::BookContent(project) == before);
}
