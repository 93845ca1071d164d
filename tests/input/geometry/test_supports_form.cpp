// The supports dialog's form: loading, the field writers, the type, the unit changes, the
// checks of OK and the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/ModelFixture.h"
#include "input/geometry/SupportsForm.h"
#include "support/RecordFaults.h"
#include "workbook/SpreadFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Form = SupportsForm;
using Type = SupportsForm::Type;
using Rows = std::vector<test::Row>;

class SupportsFormTest : public test::ModelTest {
protected:
    // The project's supports replaced by rows of entries, then loaded.
    Form::State With(const Rows& rows) {
        SetRows(kSupportsSheet, rows);
        return Form::Load(project());
    }
};

}  // namespace

TEST_F(SupportsFormTest, LoadsAndWrites) {
    Form::State s = Form::Load(project());
    EXPECT_EQ(s.records.Max(), 1);  // no supports: the new record only
    EXPECT_EQ(s.LocationUnit, "ft");
    EXPECT_EQ(s.DisplacementUnit, "in");
    EXPECT_EQ(s.RotationUnit, "rad");
    EXPECT_EQ(s.records.Grid().ColLimit(), 4);
    EXPECT_EQ(s.records.Grid().ColumnHeading(3), "Disp - Y");

    // "Fixed" on the new record: a record with 0 in the numbers.
    Form::WriteType(s, 1, Type::Fixed);
    EXPECT_EQ(s.records.Max(), 2);
    EXPECT_EQ(s.records.Text(1, 1), "0");
    EXPECT_EQ(s.records.Text(1, 2), "Fixed");
    EXPECT_EQ(s.records.Text(1, 3), "0");
    EXPECT_EQ(s.records.Text(1, 4), "0");
    Form::WriteNumber(s, 1, kSupportX, " 5,5 ");
    EXPECT_EQ(s.records.Grid().CellNumber(1, 1), 5.5);
    // A letter typed over the x ("l" of an Alt+L the dialog has no shortcut for), or a number
    // with more after it, stays as typed: OK refuses it, and the support never moves to 0.
    for (const char* typed : {"l", "5.5 ft", "-9O"}) {
        Form::WriteNumber(s, 1, kSupportX, typed);
        EXPECT_EQ(s.records.Text(1, 1), typed);
        Form::WriteType(s, 1, Type::Pinned);  // the other fields keep it
        EXPECT_EQ(s.records.Text(1, 1), typed);
        test::ExpectRecordFault(Form::Validate(s), "Invalid data type.", 1, "XCoord");
    }
    Form::WriteNumber(s, 1, kSupportX, "5.5");
    Form::WriteType(s, 1, Type::Fixed);
    Form::WriteNumber(s, 2, kSupportRotation, "");
    EXPECT_EQ(s.records.Max(), 3);
    EXPECT_EQ(s.records.Text(2, 4), "0");

    EXPECT_FALSE(Form::RotationEnabled(Type::Pinned));
    EXPECT_TRUE(Form::RotationEnabled(Type::Fixed));
}

TEST_F(SupportsFormTest, TypeIsReadWithoutRegardToCaseAndKeptUntilChosen) {
    Form::State s = With({{"5", "fixed", "0", "0.01", "name"}, {"9", "PINNED"}, {"12", "Roller"}});
    EXPECT_EQ(Form::TypeOf(s, 1), Type::Fixed);
    EXPECT_EQ(Form::TypeOf(s, 2), Type::Pinned);
    EXPECT_EQ(Form::TypeOf(s, 3), Type::None);
    s = With({{"5", "fixed", "0", "0.01", "name"}});
    ASSERT_FALSE(Form::Validate(s));
    Form::Store(project(), s);
    SelectSheet(project(), kSupportsSheet);
    EXPECT_EQ(project().CellText(1, kSupportType), "fixed");
    EXPECT_EQ(project().CellText(1, kSupportName), "");  // column E is emptied
    EXPECT_EQ(project().CellNumber(1, kSupportRotation), 0.01);
}

TEST_F(SupportsFormTest, ValidateRefusesWithTheRecordAndField) {
    struct Case {
        Rows rows;
        const char* message;  // "" passes
        int record;
        const char* field;
    };
    const Case cases[] = {
        {{{"5", ""}}, "X-Coordinate or support type can not be empty.", 1, "Support(0)"},
        {{{"", "Fixed"}}, "X-Coordinate or support type can not be empty.", 1, "XCoord"},
        // A displacement alone is no blank row: refused, not dropped.
        {{{"5", "Fixed"}, {"", "", "0.5"}},
         "X-Coordinate or support type can not be empty.",
         2,
         "XCoord"},
        {{{"5", "Roller"}}, "Invalid support type.", 1, "Support(0)"},
        {{{"abc", "Fixed"}}, "Invalid data type.", 1, "XCoord"},
        {{{"5", "Fixed", "", "x1"}}, "Invalid data type.", 1, "Rotation"},
        {{{"5", "Fixed"}, {"5.000001", "Pinned"}},
         "Repeated X coordinates are not allowed.",
         0,
         ""},
        {{{"5", "Fixed", "-0.5", "-0.01"}, {"5.0001", "Pinned"}}, "", 0, ""},
        {{}, "", 0, ""},
        {{{"", "", "", ""}, {" ", ""}}, "", 0, ""},
    };
    for (const Case& c : cases) {
        Form::State s = With(c.rows);
        test::ExpectRecordFault(Form::Validate(s), c.message, c.record, c.field);
    }
}

TEST_F(SupportsFormTest, NoSupportsStoreAnEmptySheetAndUnits) {
    Form::State s = With({{"5", "Fixed", "0", "0", "E"}});
    s.records.Delete();
    ASSERT_FALSE(Form::Validate(s));
    Form::ChangeUnit(s, Form::UnitGroup::Rotation, "deg", true);
    Form::Store(project(), s);
    SelectSheet(project(), kSupportsSheet);
    EXPECT_EQ(project().LastUsedRow(), 0);
    EXPECT_EQ(GetParamUnit(project(), "Support Rotation"), "deg");
}

TEST_F(SupportsFormTest, UnitChangeConvertsItsColumnOnly) {
    Form::State s = With({{"5", "Fixed", "2", "0.5"}, {"10", "Pinned", "abc"}});
    Form::ChangeUnit(s, Form::UnitGroup::Location, "in", true);
    EXPECT_NEAR(s.records.Grid().CellNumber(1, 1), 60, 60e-12);
    EXPECT_NEAR(s.records.Grid().CellNumber(2, 1), 120, 120e-12);
    EXPECT_EQ(s.records.Grid().CellNumber(1, 3), 2);
    Form::ChangeUnit(s, Form::UnitGroup::Displacement, "ft", true);
    EXPECT_NEAR(s.records.Grid().CellNumber(1, 3), 2.0 / 12, 1e-12);
    EXPECT_EQ(s.records.Text(2, 3), "abc");  // a text stays
    EXPECT_EQ(s.LocationUnit, "in");
}
