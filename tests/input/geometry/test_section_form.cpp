// The sections dialog's form: loading the template project, the boxes' texts, the writes of a
// typed box, the total length, the unit changes, the checks of OK and the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/ModelFixture.h"
#include "input/geometry/SectionForm.h"
#include "support/RecordFaults.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Form = SectionForm;
using Rows = std::vector<test::Row>;

// Fixture on the model test base, whose project() starts as the template with a single section of
// 7, 7, 24 and 14.
class SectionFormTest : public test::ModelTest {
protected:
    // The project's sections replaced by rows of entries, then loaded.
    Form::State With(const Rows& rows) {
        // Replaces the sections sheet with exactly these rows before loading, so each case starts
        // from only its own records.
        SetRows(kSectionsSheet, rows);
        return Form::Load(project());
    }
    // Reads the four columns of record r as numbers; a text or blank cell reads as 0, as the check
    // after the blank write shows.
    static std::vector<double> Row(const Form::State& s, int r) {
        std::vector<double> v;
        for (int c = 1; c <= 4; ++c) v.push_back(s.records.Grid().CellNumber(r, c));
        return v;
    }
};

}  // namespace

TEST_F(SectionFormTest, LoadsTheTemplate) {
    const Form::State s = Form::Load(project());
    EXPECT_EQ(s.WidthUnit, "ft");
    EXPECT_EQ(s.ThicknessUnit, "in");
    EXPECT_EQ(s.LengthUnit, "ft");
    // Max counts one record past the last section, the empty new record, so one section gives 2.
    EXPECT_EQ(s.records.Max(), 2);
    const char* shown[] = {"7.000 ft", "7.000 ft", "24.000 in", "14.000 ft"};
    // Boxes show three decimals and the unit; with the last argument true, the bare number "7" is
    // shown instead.
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Form::BoxText(s, 1, c, false), shown[c - 1]);
    EXPECT_EQ(Form::BoxText(s, 1, kSectionStartWidth, true), "7");
    EXPECT_EQ(Form::BoxText(s, 2, kSectionLength, false), "");
    // The panel sums the section lengths, 14 here, in the length unit.
    EXPECT_EQ(Form::LengthPanel(s, false), "Length : 14  ft ");
    EXPECT_EQ(s.records.Grid().SheetName(1), "Sections");
    EXPECT_EQ(s.records.Grid().ColumnHeading(1), "S.Width");
    EXPECT_EQ(s.records.Grid().ColumnHeading(4), "Length");
}

TEST_F(SectionFormTest, ATypedBoxWritesItsCellAndKeepsTheOthers) {
    Form::State s = Form::Load(project());
    // Writing the empty record turns it into a section, with the other boxes set to 0, and opens a
    // new empty record, so Max becomes 3.
    Form::Write(s, 2, kSectionStartWidth, "10");  // the new record
    EXPECT_EQ(Row(s, 2), (std::vector<double>{10, 0, 0, 0}));
    EXPECT_EQ(s.records.Max(), 3);

    // Editing the length keeps the full widths (not the three decimals the boxes show).
    Form::Write(s, 1, kSectionStartWidth, "7.12345");
    // Spaces are trimmed and the comma is read as the decimal point, so both widths hold 7.12345.
    Form::Write(s, 1, kSectionEndWidth, " 7,12345 ");
    Form::Write(s, 1, kSectionLength, "15");
    EXPECT_EQ(Row(s, 1), (std::vector<double>{7.12345, 7.12345, 24, 15}));
    EXPECT_EQ(Form::BoxText(s, 1, kSectionEndWidth, false), "7.123 ft");

    // A typed text that reads as no number stays as typed, never cut to the number it starts
    // with; OK refuses it. A blank is 0.
    for (const char* typed : {"-9O", "12abc", "abc", "7.5 ft", "1,200"}) {
        Form::State t = Form::Load(project());
        Form::Write(t, 1, kSectionLength, typed);
        EXPECT_EQ(t.records.Value(1, kSectionLength).kind, CellValue::Kind::Text) << typed;
        EXPECT_EQ(t.records.Text(1, kSectionLength), typed);
        test::ExpectRecordFault(Form::Validate(t), "Invalid data type.", 1, "Length");
    }
    // A text cell (from the list editor) stays when another box is typed; a blank becomes 0.
    Form::State t = With({{"7", "12abc", "", "14"}});
    EXPECT_EQ(Form::BoxText(t, 1, kSectionEndWidth, false), "12abc");
    Form::Write(t, 1, kSectionLength, "");
    EXPECT_EQ(t.records.Text(1, kSectionEndWidth), "12abc");
    EXPECT_EQ(t.records.Value(1, kSectionThickness).kind, CellValue::Kind::Number);
    // The text in column 2 reads as 0 here, while the blank thickness has become a number 0.
    EXPECT_EQ(Row(t, 1), (std::vector<double>{7, 0, 0, 0}));
}

TEST_F(SectionFormTest, TotalLengthInDoubleWhenShownAndSingleAfterAWrite) {
    Form::State s = With({{"7", "7", "24", "14"}, {"7", "7", "24", "1.23456789"}});
    // false sums the lengths as doubles, 14 + 1.23456789; true gives the sum in single precision,
    // shown with seven significant digits.
    EXPECT_EQ(Form::LengthPanel(s, false), "Length : 15.23456789  ft ");
    EXPECT_EQ(Form::LengthPanel(s, true), "Length : 15.23457  ft ");
}

TEST_F(SectionFormTest, UnitChanges) {
    Form::State s = Form::Load(project());
    // Start and end width share one unit, so changing it converts both columns: 7 ft × 12 = 84 in,
    // within a relative 1e-12.
    Form::ChangeUnit(s, Form::UnitGroup::EndWidth, "in", true);
    EXPECT_EQ(s.WidthUnit, "in");
    EXPECT_NEAR(s.records.Grid().CellNumber(1, 1), 84, 84e-12);
    EXPECT_NEAR(s.records.Grid().CellNumber(1, 2), 84, 84e-12);
    EXPECT_EQ(Form::BoxText(s, 1, kSectionStartWidth, false), "84.000 in");
    EXPECT_EQ(GetParamUnit(project(), "Section Width"), "ft");  // the project only on OK

    // The length column converts as well: 14 ft becomes 168 in, and the panel follows.
    Form::ChangeUnit(s, Form::UnitGroup::Length, "in", true);
    EXPECT_NEAR(s.records.Grid().CellNumber(1, 4), 168, 168e-12);
    EXPECT_EQ(Form::LengthPanel(s, false), "Length : 168  in ");

    Form::ChangeUnit(s, Form::UnitGroup::Thickness, "ft", false);  // unticked: read anew
    EXPECT_EQ(s.records.Grid().CellNumber(1, 3), 24);
    EXPECT_EQ(s.ThicknessUnit, "ft");

    // Store records the form's units in the project, with the unit's long name alongside.
    Form::Store(project(), s);
    EXPECT_EQ(GetParamUnit(project(), "Section Width"), "in");
    EXPECT_EQ(GetParamUnitName(project(), "Section Width", 0), "inch");
    EXPECT_EQ(GetParamUnit(project(), "Section Thickness"), "ft");
}

TEST_F(SectionFormTest, AFailingConversionChangesNothing) {
    // 1E308 ft × 12 is beyond the double range, so the conversion throws and leaves both width
    // columns and the unit as they were.
    Form::State s = With({{"1E308", "7", "24", "14"}});
    EXPECT_THROW(Form::ChangeUnit(s, Form::UnitGroup::StartWidth, "in", true), FundaraError);
    EXPECT_EQ(s.WidthUnit, "ft");
    EXPECT_EQ(s.records.Grid().CellNumber(1, 1), 1e308);
    EXPECT_EQ(s.records.Grid().CellNumber(1, 2), 7);
}

TEST_F(SectionFormTest, ValidateRefusesWithTheRecordAndBox) {
    struct Case {
        Rows rows;
        const char* message;  // "" passes
        int record;
        const char* field;
    };
    // A blank first-row start width counts as no section. Empty and zero faults name the record
    // and box, with "Width3" for the end width. A wholly blank record between sections passes.
    const Case cases[] = {
        {{}, "Minimun of one section is required.", 0, ""},
        {{{"", "7", "24", "14"}}, "Minimun of one section is required.", 0, ""},
        {{{"7", "7", "", "14"}}, "Record with empty field not allowed.", 1, "Thickness"},
        {{{"7", "7", "24", "14"}, {"", "7", "", ""}, {"7", "", "24", "14"}},
         "Record with empty field not allowed.",
         3,
         "Width3"},
        {{{"7", "7", "abc", "14"}}, "Invalid data type.", 1, "Thickness"},
        {{{"7", "7", "24", "14"}, {"10", "0", "0", "0"}},
         "Values less than or equal to zero not allowed.",
         2,
         "Width3"},
        {{{"7", "7", "24", "-1"}}, "Values less than or equal to zero not allowed.", 1, "Length"},
        {{{"7", "7", "24", "14"}, {"", "", "", ""}, {"5", "5", "20", "6"}}, "", 0, ""},
    };
    for (const Case& c : cases) {
        Form::State s = With(c.rows);
        test::ExpectRecordFault(Form::Validate(s), c.message, c.record, c.field);
    }
    // The wholly blank row between two sections is removed silently.
    Form::State s = With({{"7", "7", "24", "14"}, {" ", "", "", ""}, {"5", "5", "20", "6"}});
    ASSERT_FALSE(Form::Validate(s));
    EXPECT_EQ(s.records.Max(), 3);
    EXPECT_EQ(Row(s, 2), (std::vector<double>{5, 5, 20, 6}));
}

TEST_F(SectionFormTest, StoreWritesTheSectionsAndUnits) {
    Form::State s = Form::Load(project());
    Form::Write(s, 1, kSectionLength, "14.3");
    s.records.Append();
    ASSERT_FALSE(Form::Validate(s));  // the appended empty record goes
    Form::Store(project(), s);
    SelectSheet(project(), kSectionsSheet);
    EXPECT_EQ(project().LastUsedRow(), 1);
    // The length is stored as the double 14.3, not rounded to single precision.
    EXPECT_EQ(project().CellNumber(1, kSectionLength), 14.3);
    EXPECT_EQ(project().CellNumber(1, kSectionThickness), 24);
    EXPECT_EQ(GetParamUnit(project(), "Section Thickness"), "in");
    EXPECT_TRUE(platform.prompter.shown.empty());
}
