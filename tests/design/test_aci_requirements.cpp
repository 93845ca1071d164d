/*
 * Tests for the ACI requirements form. They load parameters from a project book into an AciState
 * and check the per-mode field rules, the bar-size ordering and the validation rules. They also
 * store edited values back into the book. Each fixture test starts from the built-in project
 * template and a fresh program state, so values and the modified flag come only from that test.
 */
#include <gtest/gtest.h>

#include "design/AciRequirements.h"
#include "design/Design.h"
#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/ValidationRules.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;

namespace {

class AciForm : public ::testing::Test {
protected:
    AciForm() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        // Resetting here matters because StoresInTheProject expects ProjectModified to be true,
        // and that must come from StoreAci, not from an earlier test.
        programState() = ProgramState{};
    }
    // The scoped platform records every message box through its prompter. The tests check `shown`
    // to prove that loading raised no prompt.
    test::ScopedPlatform platform;
    Book project;
};

}  // namespace

TEST_F(AciForm, LoadsTheTemplatesParameters) {
    const AciState s = LoadAci(project);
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
    EXPECT_EQ(s.Selection, 0);

    // Both the conversion and the vSystem flag change before reloading. The template's 3 in cover
    // becomes 3 × 2.54 = 7.62 cm.
    ConvertSystemUnits(project, 1);
    SetCellInt(project, "vSystem", 1);
    const AciState si = LoadAci(project);
    EXPECT_EQ(si.Cover, "7.62");
    EXPECT_EQ(si.CoverUnit, "cm");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST(AciModes, WhatEachModeEnables) {
    struct Case {
        int mode;
        bool spacing;
        bool maxRebar;
        const char* minLabel;
    };
    // Modes 2 and 3 enable the spacing box. Modes 1 and 3 use a single size, so the maximum box is
    // off and the label reads as one size.
    for (const Case& c :
         {Case{0, false, true, "Mi&n Rebar Size:"}, Case{1, false, false, "Rebar Si&ze:"},
          Case{2, true, true, "Mi&n Rebar Size:"}, Case{3, true, false, "Rebar Si&ze:"}}) {
        const AciMode m = ModeRules(c.mode);
        EXPECT_EQ(m.spacing, c.spacing) << c.mode;
        EXPECT_EQ(m.maxRebar, c.maxRebar) << c.mode;
        EXPECT_STREQ(m.minLabel, c.minLabel) << c.mode;
    }
}

TEST(AciModes, BarSizesKeepTheirOrderAndLayersFollowTheBox) {
    AciState s;
    s.MinRebar = 4;        // #8
    // Choosing a maximum below the current minimum pulls the minimum down to it. Choosing a
    // minimum above the maximum pushes the maximum up.
    ChooseMaxRebar(s, 2);  // #6
    EXPECT_EQ(s.MinRebar, 2);
    s.MaxRebar = 3;        // #7
    ChooseMinRebar(s, 6);  // #10
    EXPECT_EQ(s.MaxRebar, 6);
    struct Case {
        const char* text;
        std::optional<int> pos;
    };
    // Only whole numbers from 1 to 5 map to a position. Zero, 6, fractions and empty text give
    // nullopt.
    for (const Case& c :
         {Case{"3", 3}, Case{"5", 5}, Case{"1", 1}, Case{"0", std::nullopt},
          Case{"6", std::nullopt}, Case{"2.5", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(LayersPosition(c.text), c.pos) << c.text;
}

TEST(AciModes, RulesRefuseWhatTheDialogMustRefuse) {
    struct Case {
        const char* field;
        const char* value;
        bool ok;
    };
    const Case cases[] = {{"MoRatio", "0.99", false}, {"MoRatio", "1", true},
                          {"Layers", "", false},      {"Layers", "0", false},
                          {"Layers", "5", true},      {"Layers", "6", false},
                          {"Cover", "0", false},      {"MomentRF", "0.85", true}};
    for (const Case& c : cases) {
        const char* rule = nullptr;
        // The assert below stops the case when a field has no rule, so ValidateRule never receives
        // null.
        for (const AciRule& r : kAciRules)
            if (std::string_view(r.field) == c.field) rule = r.rule;
        ASSERT_NE(rule, nullptr) << c.field;
        EXPECT_EQ(ValidateRule(rule, c.value), c.ok) << c.field << " " << c.value;
    }
}

TEST_F(AciForm, StoresInTheProject) {
    AciState s = LoadAci(project);
    s.MomentRF = "0.85";
    s.Layers = "2";
    s.Selection = 2;
    s.MinRebar = 1;
    s.MaxRebar = 5;
    s.Cover = "0.25";
    s.CoverUnit = "ft";
    StoreAci(project, s);
    EXPECT_FLOAT_EQ(GetCellSingle(project, "vMomentRF"), 0.85f);
    EXPECT_EQ(GetCellInt(project, "vZLayers"), 2);
    EXPECT_EQ(GetCellInt(project, "vBarSel"), 2);
    EXPECT_EQ(GetCellInt(project, "vBarMin"), 1);
    EXPECT_EQ(GetCellInt(project, "vBarMax"), 5);
    // The unit is checked both as the abbreviation and as the full name.
    EXPECT_EQ(GetParamUSUnit(project, "Concrete Cover"), "ft");
    EXPECT_EQ(GetParamUSUnitName(project, "Concrete Cover"), "foot");
    Design design;
    // Reading the design parameters back shows that the stored cover keeps its length whatever
    // unit it was entered in.
    design.ReadDesignParameters(project);
    EXPECT_NEAR(design.DesignCover, 3, 1e-6);  // 0.25 ft is still 3 in
    EXPECT_TRUE(programState().ProjectModified);
}
