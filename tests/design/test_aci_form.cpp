/*
 * Checks the form logic behind the design-parameter dialog with no widgets involved. It covers
 * loading the form's state from a project book, which fields each bar selection mode enables,
 * keeping the minimum and maximum bar sizes in order, validating the typed texts, and storing them
 * back. The fixture loads the built-in project template into a fresh book and resets the global
 * program state, so each test starts from the template's values with no modified flag. Failures
 * must show up as returned faults or exceptions, since the scoped platform records any message
 * box.
 */
#include <gtest/gtest.h>

#include <utility>

#include "design/AciForm.h"
#include "design/Design.h"
#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;

namespace {

using Form = AciForm;
using Selection = AciForm::BarSelection;

class AciFormTest : public ::testing::Test {
protected:
    AciFormTest() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    test::ScopedPlatform platform;
    Book project;
};

}  // namespace

TEST_F(AciFormTest, LoadsTheTemplatesParametersSelectingNothing) {
    project.SetCurrentSheet(1);
    project.SetSelection("B2:C3");
    // Loading from a const book shows that Load only reads; the current sheet and the selection
    // are left as they were.
    const Form::State s = Form::Load(std::as_const(project));
    EXPECT_EQ(project.CurrentSheet(), 1);
    EXPECT_EQ(project.Selection(), "B2:C3");
    EXPECT_EQ(s.MomentRF, "0.9");
    EXPECT_EQ(s.ShearRF, "0.85");
    EXPECT_EQ(s.MoRatio, "1.5");
    EXPECT_EQ(s.Layers, "1");
    EXPECT_EQ(s.Cover, "3");
    EXPECT_EQ(s.BarSpacing, "12");
    EXPECT_EQ(s.CoverUnit, "in");
    EXPECT_EQ(s.SpacingUnit, "in");
    EXPECT_EQ(s.MinRebar, 0);
    EXPECT_EQ(s.MaxRebar, 7);
    EXPECT_EQ(s.Selection, Selection::BestSizeAndSpacing);

    // After the book is converted to units system 1 and vSystem is set to match, the cover of 3 in
    // reads as 3 × 2.54 = 7.62 cm.
    ConvertSystemUnits(project, 1);
    SetCellInt(project, "vSystem", 1);
    const Form::State si = Form::Load(project);
    EXPECT_EQ(si.Cover, "7.62");
    EXPECT_EQ(si.CoverUnit, "cm");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST(AciModes, WhatEachModeEnables) {
    struct Case {
        Selection mode;
        bool spacing;
        bool maxRebar;
        const char* minLabel;
    };
    for (const Case& c : {Case{Selection::BestSizeAndSpacing, false, true, "Mi&n Rebar Size:"},
                          Case{Selection::SameSizeVarySpacing, false, false, "Rebar Si&ze:"},
                          Case{Selection::VarySizeSameSpacing, true, true, "Mi&n Rebar Size:"},
                          Case{Selection::SameSizeAndSpacing, true, false, "Rebar Si&ze:"}}) {
        const Form::Mode m = Form::ModeRules(c.mode);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(m.spacing, c.spacing) << mode;
        EXPECT_EQ(m.maxRebar, c.maxRebar) << mode;
        EXPECT_STREQ(m.minLabel, c.minLabel) << mode;
    }
}

TEST(AciModes, BarSizesKeepTheirOrderAndLayersFollowTheBox) {
    Form::State s;
    s.MinRebar = 4;              // #8
    // Choosing a maximum below the minimum pulls the minimum down to it, and choosing a minimum
    // above the maximum pushes the maximum up.
    Form::ChooseMaxRebar(s, 2);  // #6
    EXPECT_EQ(s.MinRebar, 2);
    s.MaxRebar = 3;              // #7
    Form::ChooseMinRebar(s, 6);  // #10
    EXPECT_EQ(s.MaxRebar, 6);
    struct Case {
        const char* text;
        std::optional<int> pos;
    };
    // Only the whole numbers 1 to 5 have a position. 0, 6, a fraction and an empty text give none.
    for (const Case& c :
         {Case{"3", 3}, Case{"5", 5}, Case{"1", 1}, Case{"0", std::nullopt},
          Case{"6", std::nullopt}, Case{"2.5", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(Form::LayersPosition(c.text), c.pos) << c.text;
}

TEST(AciValidate, RefusesTheFirstFieldInTabOrderThatBreaksItsRule) {
    // The fields are listed in declaration order: MomentRF, ShearRF, MoRatio, Layers, Cover,
    // BarSpacing, CoverUnit, SpacingUnit.
    const Form::State good{"0.9", "0.85", "1.5", "1", "3", "12", "in", "in"};
    EXPECT_EQ(Form::Validate(good), std::nullopt);
    const std::string range = " Range Error    ";
    struct Case {
        // A pointer to member lets each case change one field of a copy of the good state.
        std::string Form::State::*text;
        const char* value;
        FormCheck fault;
    };
    const Case cases[] = {
        {&Form::State::MoRatio, "1", std::nullopt},
        {&Form::State::MoRatio, "0.99",
         FormFault{"MoRatio", "Valid value must be greater or equal to 1.0", 0, range}},
        {&Form::State::MomentRF, "0",
         FormFault{"MomentRF", "Valid value must be greater than 0", 0, range}},
        {&Form::State::ShearRF, "-1",
         FormFault{"ShearRF", "Valid value must be greater than 0", 0, range}},
        {&Form::State::Layers, "", FormFault{"Layers", "  Type mismatch  "}},
        {&Form::State::Layers, "0",
         FormFault{"Layers", "Valid values are numbers from 0.000 to 6.000", 0, range}},
        {&Form::State::Layers, "6",
         FormFault{"Layers", "Valid values are numbers from 0.000 to 6.000", 0, range}},
        {&Form::State::Layers, "5", std::nullopt},
        {&Form::State::Cover, "0",
         FormFault{"Cover", "Valid value must be greater than 0", 0, range}},
        {&Form::State::Cover, "x", FormFault{"Cover", "  Type mismatch  "}},
        // A disabled field is checked all the same.
        {&Form::State::BarSpacing, "0",
         FormFault{"BarSpacing", "Valid value must be greater than 0", 0, range}},
    };
    for (const Case& c : cases) {
        Form::State s = good;
        s.*c.text = c.value;
        EXPECT_EQ(Form::Validate(s), c.fault) << c.value;
    }
    Form::State two = good;
    two.Cover = "0";
    two.ShearRF = "0";
    // Both ShearRF and Cover are wrong, but only one fault comes back: ShearRF's, because it comes
    // earlier in tab order.
    ASSERT_TRUE(Form::Validate(two));
    EXPECT_EQ(Form::Validate(two)->field, "ShearRF");  // first in tab order
}

TEST_F(AciFormTest, StoresInTheProjectAndLeavesTheFlagToTheGate) {
    Form::State s = Form::Load(project);
    s.MomentRF = "0.85";
    s.Layers = "2";
    s.Selection = Selection::VarySizeSameSpacing;
    s.MinRebar = 1;
    s.MaxRebar = 5;
    s.Cover = "0.25";
    s.CoverUnit = "ft";
    // Store writes the factors, the bar choices and the cover's unit into the project's named
    // cells and the unit sheet.
    Form::Store(project, s);
    EXPECT_FLOAT_EQ(GetCellSingle(project, "vMomentRF"), 0.85f);
    EXPECT_EQ(GetCellInt(project, "vZLayers"), 2);
    EXPECT_EQ(GetCellInt(project, "vBarSel"), 2);
    EXPECT_EQ(GetCellInt(project, "vBarMin"), 1);
    EXPECT_EQ(GetCellInt(project, "vBarMax"), 5);
    EXPECT_EQ(GetParamUSUnit(project, "Concrete Cover"), "ft");
    EXPECT_EQ(GetParamUSUnitName(project, "Concrete Cover"), "foot");
    Design design;
    design.ReadDesignParameters(project);
    // Design reads the cover converted from its recorded unit, so 0.25 ft becomes 3 in.
    EXPECT_NEAR(design.DesignCover, 3, 1e-6);  // 0.25 ft is still 3 in
    // Store does not set ProjectModified; that is left to whatever calls it.
    EXPECT_FALSE(programState().ProjectModified);
}

TEST_F(AciFormTest, AStoreThatFailsLeavesTheProjectAsItWas) {
    // Without "Parameter Units" the cover's unit cannot be recorded: the factors written
    // before it go too.
    Form::State s = Form::Load(project);
    s.MomentRF = "0.75";
    // Renaming the units sheet means it can no longer be found under its expected name, so
    // recording the cover's unit fails.
    project.SetSheetName(project.SheetIndex(project::kParameterUnitsSheet), "Units");
    const nlohmann::json before = test::BookContent(project);
    EXPECT_THROW(Form::Store(project, s), FundaraError);
    // The book's content, compared as JSON, matches the copy taken before, so the MomentRF written
    // earlier is gone too.
    EXPECT_TRUE(test::BookContent(project) == before);
}
