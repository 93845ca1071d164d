// The intervals form: the spacing and its proposals, the locations' copy, the unit change, the
// checks of OK against the template rururur (14 ft long) and the store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelFixture.h"
#include "input/geometry/IntervalsForm.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/ProgramState.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Form = IntervalsForm;
using Check = IntervalsForm::Check;
using Texts = std::vector<std::string>;

// Fixture on the model test base, whose project() is the template project with a rururur 14 ft
// long; the helpers feed the form's static functions and read back what Store wrote to the
// intervals sheet.
class IntervalsFormTest : public test::ModelTest {
protected:
    // OK's checks against the project's rururur.
    GridCheck Validate(const Form::State& s) {
        // The upper bound comes from the project's rururur length at the time of the call, so a
        // test that rewrites the sections changes it.
        return Form::Validate(s, GetRurururLength(project()));
    }
    // The grid's locations replaced by entries ("" blank).
    static void Fill(Form::State& s, const Texts& entries) {
        // Starting from a new grid drops the rows of an earlier Fill: after {"2", "", "14"} then
        // {"2", "abc"}, the store keeps only 2, so no third row survives.
        Form::NewGrid(s.grid);
        // Entry r goes to row r + 1 of column 1; a blank entry leaves its cell empty, which gives
        // the tests a gap between locations.
        for (std::size_t r = 0; r < entries.size(); ++r)
            if (!entries[r].empty()) s.grid.SetCellEntry(static_cast<int>(r) + 1, 1, entries[r]);
    }
    // Reads column 1 of the project's intervals sheet as doubles, rows 1 to the last used one, so
    // a gap left by Store would show up as an extra element.
    std::vector<double> Stored() {
        const Book& p = project();
        const int s = p.SheetIndex(kIntervalsSheet);
        std::vector<double> v;
        for (int r = 1; r <= p.SheetLastUsedRow(s); ++r) v.push_back(p.SheetCellNumber(s, r, 1));
        return v;
    }
    // ASSERT_TRUE returns from this helper only, so with no fault the later lines are skipped
    // instead of dereferencing an empty check; row 0 is the spacing box and grid rows count from
    // 1.
    static void ExpectRange(const GridCheck& fault, const char* message, const char* field,
                            int row) {
        ASSERT_TRUE(fault) << message;
        EXPECT_EQ(fault->fault.message, message);
        EXPECT_EQ(fault->fault.field, field);
        EXPECT_EQ(fault->fault.icon, MsgIcon::Critical);
        EXPECT_EQ(fault->row, row);
    }
};

// Builds 25 multiples of first with four decimals: first 1 gives "1.0000" to "25.0000", and first
// 12 gives "12.0000" to "300.0000".
Texts Proposals(double first) {
    Texts t;
    for (int k = 1; k <= 25; ++k) t.push_back(FormatNumber(first * k, "0.0000"));
    return t;
}

}  // namespace

TEST_F(IntervalsFormTest, LoadsTheTemplate) {
    const Form::State s = Form::Load(project());
    EXPECT_EQ(s.LocationUnit, "ft");
    EXPECT_EQ(s.SpacingUnit, "ft");
    EXPECT_EQ(s.Spacing, "1");
    EXPECT_EQ(s.SpacingList, Proposals(1));
    EXPECT_EQ(s.SpacingList.front(), "1.0000");
    EXPECT_EQ(s.SpacingList.back(), "25.0000");
    EXPECT_EQ(s.EnableSpacing, Check::Ticked);
    EXPECT_EQ(s.EnableLocations, Check::Unticked);
    // The template's cells of one blank are no locations.
    EXPECT_EQ(s.grid.LastUsedRow(), 0);
    EXPECT_EQ(s.grid.SheetName(1), "Intervals");
    EXPECT_EQ(s.grid.ColLimit(), 1);
    EXPECT_EQ(s.grid.ColumnHeading(1), "X-Coordinate");
    // The project's list agrees with the grid: no location is read from the template.
    EXPECT_TRUE(Form::GetList(project()).empty());

    // Switches to SI by converting the stored values and by setting the system cell. The proposals
    // are then foot multiples in metres: 0.3048 × 2 = 0.6096 and 0.3048 × 25 = 7.6200.
    ConvertSystemUnits(project(), kSystemSI);
    SetCellInt(project(), kSystem, kSystemSI);
    const Form::State si = Form::Load(project());
    EXPECT_EQ(si.SpacingUnit, "m");
    EXPECT_EQ(si.SpacingList.front(), "0.3048");
    EXPECT_EQ(si.SpacingList[1], "0.6096");
    EXPECT_EQ(si.SpacingList.back(), "7.6200");
}

// "1" and "13.99" pass while "0.5" and "14" are refused, so 1 is inside the range and 14 is not.
// The title differs between a range fault and a type mismatch.
TEST_F(IntervalsFormTest, ChecksTheSpacing) {
    struct Case {
        const char* text;
        const char* message;  // "" passes
        const char* title;
    };
    const Case cases[] = {
        {"1", "", ""},
        {"13.99", "", ""},
        {"0.5", "Valid values are numbers from 1.000 to 14.000", " Range Error    "},
        {"14", "Valid values are numbers from 1.000 to 14.000", " Range Error    "},
        {"abc", "  Type mismatch  ", "Fundara"},
    };
    // On the second pass the section is 168 in, which is again 14 ft, and the bounds do not move.
    for (bool inches : {false, true}) {
        if (inches) {  // the section length kept in inches: the same bounds
            SetParamUnit(project(), "Section Length", "in");
            SetRows(kSectionsSheet, {{"7", "7", "24", "168"}});
        }
        for (const Case& c : cases) {
            Form::State s = Form::Load(project());
            s.Spacing = c.text;
            const GridCheck fault = Validate(s);
            // An empty message marks a case that passes.
            if (!*c.message) {
                EXPECT_FALSE(fault) << c.text;
                continue;
            }
            // A spacing fault names the "Spacing" field and row 0, as it belongs to no grid row.
            ExpectRange(fault, c.message, "Spacing", 0);
            EXPECT_EQ(fault->fault.title, c.title);
            s.EnableSpacing = Check::Unticked;  // an unticked spacing is not checked
            EXPECT_FALSE(Validate(s)) << c.text;
        }
    }
}

// "0" and "13.5" pass and a blank row between them is allowed; "-1" and "14" are refused at grid
// row 3, so locations run from 0 up to but not including the length.
TEST_F(IntervalsFormTest, ChecksTheLocations) {
    Form::State s = Form::Load(project());
    s.EnableLocations = Check::Ticked;
    Fill(s, {"0", "", "13.5"});
    EXPECT_FALSE(Validate(s));
    for (const char* bad : {"-1", "14"}) {
        Fill(s, {"2", "", bad});
        ExpectRange(Validate(s), "Valid values are numbers from 0.000 to 14.000", "F1Book1", 3);
    }
    // The type mismatch points at the row of the text, row 2, with the grid's field name.
    Fill(s, {"2", "abc"});
    ExpectRange(Validate(s), "  Type mismatch  ", "F1Book1", 2);

    // Unticked, anything passes; OK drops what is no number.
    s.EnableLocations = Check::Unticked;
    EXPECT_FALSE(Validate(s));
    // Store still writes the unticked grid: "abc" is dropped and only 2 is stored, with the switch
    // stored as 0.
    Form::Store(project(), s);
    EXPECT_EQ(Stored(), (std::vector<double>{2}));
    EXPECT_EQ(GetCellInt(project(), kEnableLocations), 0);
}

// Values, not what a number format shows, are checked and stored.
TEST_F(IntervalsFormTest, ReadsValuesNotTheirFormat) {
    Form::State s = Form::Load(project());
    s.EnableLocations = Check::Ticked;
    Fill(s, {"2.125", "13.96"});
    s.grid.SetSelection("A1");
    s.grid.SetSelectionNumberFormat("0.00");
    s.grid.SetSelection("A2");
    s.grid.SetSelectionNumberFormat("0");
    // The cell shows "14" under the "0" format, but validation passes, so it reads the value
    // 13.96, which is below 14.
    EXPECT_EQ(s.grid.CellText(2, 1), "14");
    EXPECT_FALSE(Validate(s));
    Form::Store(project(), s);
    EXPECT_EQ(Stored(), (std::vector<double>{2.125, 13.96}));
    // The list reads the values too, so "2.125" is not cut to the two decimals shown.
    EXPECT_EQ(Form::GetList(s.grid), (Texts{"2.125", "13.96"}));
}

TEST_F(IntervalsFormTest, StoresCompactedWithTheSwitchesAndUnits) {
    Form::State s = Form::Load(project());
    s.Spacing = "2.5";
    s.EnableLocations = Check::Ticked;
    // The blank second row is dropped on store, so the sheet holds 2.3 then 5 without a gap.
    Fill(s, {"2.3", "", "5"});
    ASSERT_FALSE(Validate(s));
    Form::Store(project(), s);
    // 2.5 is exact in single precision, which makes an exact float comparison possible.
    EXPECT_EQ(GetCellSingle(project(), kIntervalSpacing), 2.5f);
    EXPECT_EQ(GetCellInt(project(), kEnableSpacing), 1);
    EXPECT_EQ(GetCellInt(project(), kEnableLocations), 1);
    EXPECT_EQ(Stored(), (std::vector<double>{2.3, 5}));
    EXPECT_EQ(GetParamUSUnit(project(), "Interval Spacing"), "ft");
    EXPECT_EQ(GetParamUSUnit(project(), "Locations of Interest"), "ft");
    // Store leaves the project's modified flag clear.
    EXPECT_FALSE(programState().ProjectModified);

    // The third state is stored back; any other value reads unticked.
    struct Case {
        int stored;
        Check shown;
        int back;
    };
    // A stored 2 loads as Grey and is stored back as 2. Both 7 and 0 load as Unticked and are
    // stored as 0.
    for (const Case& c :
         {Case{2, Check::Grey, 2}, Case{7, Check::Unticked, 0}, Case{0, Check::Unticked, 0}}) {
        SetCellInt(project(), kEnableSpacing, static_cast<std::int16_t>(c.stored));
        const Form::State t = Form::Load(project());
        EXPECT_EQ(t.EnableSpacing, c.shown) << c.stored;
        Form::Store(project(), t);
        EXPECT_EQ(GetCellInt(project(), kEnableSpacing), c.back) << c.stored;
    }
}

// An unticked spacing is not checked: one that reads as a number is stored, a blank as 0, and
// a typo ("12abc", "-9O") leaves the stored spacing, never cut to the number it starts with.
TEST_F(IntervalsFormTest, AnUntickedSpacingIsStoredOnlyWhereItReads) {
    // "2,5" reads with a decimal comma as 2.5, and a blank stores 0. "12abc", "-9O" and "1,200"
    // give no number and keep the 3 set before; "1,200" becomes neither 1.2 nor 1200.
    const std::pair<const char*, float> cases[] = {
        {"2,5", 2.5f}, {"", 0.0f}, {"12abc", 3.0f}, {"-9O", 3.0f}, {"1,200", 3.0f}};
    for (const auto& [typed, stored] : cases) {
        // Resetting to 3 on each pass keeps a case that leaves the value distinguishable from one
        // that writes it.
        SetCellSingle(project(), kIntervalSpacing, 3.0f);
        Form::State s = Form::Load(project());
        s.EnableSpacing = Check::Unticked;
        s.Spacing = typed;
        ASSERT_FALSE(Validate(s)) << typed;
        Form::Store(project(), s);
        EXPECT_EQ(GetCellSingle(project(), kIntervalSpacing), stored) << typed;
        EXPECT_EQ(GetCellInt(project(), kEnableSpacing), 0);
    }
}

TEST_F(IntervalsFormTest, ChangesUnits) {
    // With update, the values are converted: location 2 ft becomes 24 in and spacing 2.5 ft
    // becomes 30 in. Without it, the numbers stay and only the units change. The proposals follow
    // the new unit either way, 12 in per foot.
    for (bool update : {true, false}) {
        Form::State s = Form::Load(project());
        Fill(s, {"2"});
        s.Spacing = "2.5";
        Form::ChangeUnits(s, "in", "in", update);
        EXPECT_EQ(s.LocationUnit, "in");
        EXPECT_EQ(s.SpacingUnit, "in");
        EXPECT_EQ(s.grid.CellNumber(1, 1), update ? 24 : 2);
        EXPECT_EQ(s.Spacing, update ? "30" : "2.5");
        EXPECT_EQ(s.SpacingList, Proposals(12));
        EXPECT_EQ(s.SpacingList.back(), "300.0000");
        // After a change without conversion, storing records "in" as the unit of both parameters.
        if (!update) {
            s.EnableSpacing = Check::Unticked;
            Form::Store(project(), s);
            EXPECT_EQ(GetParamUSUnit(project(), "Interval Spacing"), "in");
            EXPECT_EQ(GetParamUSUnit(project(), "Locations of Interest"), "in");
        }
    }
    // A spacing text is read as the field reads it (a decimal comma as the point); one that
    // gives no number stays as typed.
    for (const auto& [typed, shown] :
         {std::pair{"abc", "abc"}, std::pair{"1,5", "18"}, std::pair{"4,000", "4,000"}}) {
        Form::State s = Form::Load(project());
        s.SpacingUnit = "ft";
        s.Spacing = typed;
        Form::ChangeUnits(s, "ft", "in", true);
        EXPECT_EQ(s.Spacing, shown) << typed;
    }
}

// Locations that do not convert change nothing: units, spacing and proposals stay.
TEST_F(IntervalsFormTest, AFailedConversionChangesNothing) {
    Form::State t = Form::Load(project());
    Fill(t, {"2"});
    // "kip" is not a length, so converting the location throws before anything else changes: the
    // units, the spacing, the proposals and the cell holding 2 all stay.
    EXPECT_THROW(Form::ChangeUnits(t, "kip", "in", true), FundaraError);
    EXPECT_EQ(t.LocationUnit, "ft");
    EXPECT_EQ(t.SpacingUnit, "ft");
    EXPECT_EQ(t.Spacing, "1");
    EXPECT_EQ(t.SpacingList, Proposals(1));
    EXPECT_EQ(t.grid.CellNumber(1, 1), 2);
}
