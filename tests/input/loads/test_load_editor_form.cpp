// The load editors' form: the members' table, loading, the case list, the field writers, the
// unit changes, the checks of OK with their order and messages, and the store.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelFixture.h"
#include "input/loads/LoadEditorForm.h"
#include "support/BookContent.h"
#include "support/RecordFaults.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Form = LoadEditorForm;
using Rows = std::vector<test::Row>;

// The template's user load cases, in sheet order.
const std::vector<std::string> kTemplateCases = {"LL4",  "LL1",  "DL4",  "DL1", "WLD4",
                                                 "WLD1", "WLU4", "WLU1", "OVER"};

// Each helper finds the member through LoadMember::Of by its kind. With replaces the member's
// sheet in the project by the given rows before loading, so a test sees only the records it lists.
class LoadEditorFormTest : public test::ModelTest {
protected:
    // The member's sheet replaced by rows of entries (typed as in the list editor), loaded.
    Form::State With(LoadKind kind, const Rows& rows) {
        const LoadMember& m = LoadMember::Of(kind);
        SetRows(m.sheet, rows);
        return Form::Load(m, project());
    }
    // The member's field of that control name.
    static int Field(LoadKind kind, const std::string& name) {
        // Gives the index of the field with that control name. An unknown name records a failure
        // and returns 0, so the test runs on.
        const LoadMember& m = LoadMember::Of(kind);
        for (std::size_t i = 0; i < m.fields.size(); ++i)
            if (m.fields[i].name == name) return static_cast<int>(i);
        ADD_FAILURE() << name;
        return 0;
    }
    CellValue ProjectValue(const char* sheet, int r, int c) {
        return project().SheetValue(project().SheetIndex(sheet), r, c);
    }
};

// A rururur of one 20 ft section.
class LoadChecks : public LoadEditorFormTest {
protected:
    // The single section row sets the length that the checks compare positions against; the checks
    // test asserts this length is 20.
    LoadChecks() { SetSections({{"7", "7", "24", "20"}}); }
};

}  // namespace

TEST(LoadMemberTable, EachMembersRow) {
    struct Row {
        LoadKind kind;
        const char* form;
        const char* caption;
        const char* sheet;
        std::vector<std::string> headings, fields, labels, units;
        std::vector<std::vector<int>> unitFields;
        const char* active;
        const char* frame;
        const char* list;
        const char* hint;
    };
    // Each row gives a member's form name, caption and sheet, its grid headings, its field names
    // and labels, its unit groups with the fields each one converts, and its active, frame, list
    // and scroll captions. Strings are compared exactly, so their spacing counts.
    const Row rows[] = {
        {LoadKind::Point,
         "PointLoads",
         "Point Loads",
         "PointLoads",
         {"Load Case", "Active", "Po", "Mo", "Xo"},
         {"Po", "Mo", "Xo"},
         {"&Vertical Force Po :", "&Moment Mo :", "&Xo :"},
         {"Point Load (Po)", "Point Moment (Mo)", "Point Load Location (Xo)"},
         {{0}, {1}, {2}},
         "&Point Load Active",
         "Load Properties",
         "Edit &List...",
         "Selects a record."},
        {LoadKind::Uniform,
         "UniformLoads",
         "Uniform Loads",
         "UniformLoads",
         {"Load Case", "Active", "W", "a", "b"},
         {"Wo", "Dist_a", "Dist_b"},
         {"&Uniform load [Wo] :", "Distance [&a] :", "Distance [&b] :"},
         {"Uniform Load (Wo)", "Uniform Load Distance (a & b)"},
         {{0}, {1, 2}},
         "Uniform L&oad Active",
         "Load and Location",
         "Edit  &List...",
         "Selects a record."},
        {LoadKind::Pressure,
         "UniformPressures",
         "Uniform Pressures",
         "PressureLoads",
         {"Load Case", "Active", "Po", "a", "b"},
         {"Wo", "Dist_a", "Dist_b"},
         {"&Uniform Pressure [Po] :", "Distance [&a] :", "Distance [&b] :"},
         {"Uniform Pressure (Pa)", "Uniform Pressure Distance (a & b)"},
         {{0}, {1, 2}},
         "&Pressure Load Active",
         "Load and Location",
         "Edit &List...",
         "Displays a record."},
        {LoadKind::Trapezoidal,
         "TrapLoads",
         "Trapezoidal Loads",
         "TrapezoidalLoads",
         {"Load Case", "Active", "Wa", "Wb", "a", "b"},
         {"Wa", "Wb", "Dist_a", "Dist_b"},
         {"W&a :", "W&b :", "Di&stance [a] :", "Dis&tance [b] :"},
         {"Trapezoidal Load (Wa & Wb)", "Trapezoidal Load Distance (a & b)"},
         {{0, 1}, {2, 3}},
         "&Trapezoidal Load Active",
         "Load and Location",
         "Edit &List...",
         "Selects a record."},
    };
    for (const Row& row : rows) {
        const LoadMember& m = LoadMember::Of(row.kind);
        SCOPED_TRACE(row.form);
        EXPECT_EQ(m.kind, row.kind);
        EXPECT_STREQ(m.form, row.form);
        EXPECT_STREQ(m.caption, row.caption);
        EXPECT_STREQ(m.sheet, row.sheet);
        EXPECT_EQ(std::vector<std::string>(m.headings.begin(), m.headings.end()), row.headings);
        ASSERT_EQ(m.fields.size(), row.fields.size());
        for (std::size_t i = 0; i < m.fields.size(); ++i) {
            EXPECT_EQ(m.fields[i].name, row.fields[i]);
            EXPECT_EQ(m.fields[i].label, row.labels[i]);
            // The fields lie in consecutive columns from kLoadValues, in field order.
            EXPECT_EQ(m.fields[i].column, static_cast<int>(i) + kLoadValues);
        }
        ASSERT_EQ(m.units.size(), row.units.size());
        for (std::size_t g = 0; g < m.units.size(); ++g) {
            EXPECT_EQ(m.units[g].description, row.units[g]);
            EXPECT_EQ(m.units[g].fields, row.unitFields[g]);
            // Each field of a unit group points back at that group, which lets a unit change find
            // the fields it converts.
            for (int f : m.units[g].fields)
                EXPECT_EQ(m.fields[static_cast<std::size_t>(f)].unitGroup, static_cast<int>(g));
        }
        EXPECT_STREQ(m.activeCaption, row.active);
        EXPECT_STREQ(m.frameCaption, row.frame);
        EXPECT_STREQ(m.listCaption, row.list);
        EXPECT_STREQ(m.scrollHint, row.hint);
        // Only the uniform member keeps its values as text in the grid.
        EXPECT_EQ(m.valuesAsText, row.kind == LoadKind::Uniform);
    }
}

TEST_F(LoadEditorFormTest, PointLoadsOfTheTemplate) {
    const Form::State s = Form::Load(LoadMember::Of(LoadKind::Point), project());
    // Max counts the 8 stored records plus the new record at the end, 9, while the caption counts
    // only the 8.
    EXPECT_EQ(s.records.Max(), 9);
    EXPECT_EQ(s.records.RecordCaption(1), "Record  1  of  8 ");
    // The case list holds the nine user cases, without Selfweight.
    EXPECT_EQ(s.cases, kTemplateCases);
    EXPECT_EQ(s.units, (std::vector<std::string>{"kip", "kip-ft", "ft"}));
    EXPECT_EQ(s.records.Grid().SheetName(1), "PointLoads");
    // Five columns: case, active flag, Po, Mo and Xo.
    EXPECT_EQ(s.records.Grid().ColLimit(), 5);
    EXPECT_EQ(s.records.Grid().ColumnHeading(5), "Xo");
    EXPECT_EQ(Form::CaseText(s, 1), "LL4");
    EXPECT_TRUE(Form::Active(s, 1));
    // Field 2 is Xo, the third value column.
    EXPECT_EQ(Form::FieldText(s, 1, 2), "4.25");
    // The new record: nothing shown but the box, ticked.
    EXPECT_EQ(Form::CaseText(s, 9), "");
    EXPECT_TRUE(Form::Active(s, 9));
    EXPECT_EQ(Form::FieldText(s, 9, 0), "");
}

TEST_F(LoadEditorFormTest, CaseListSkipsTheFirstNameAndBlanks) {
    // FillCaseList skips row 1 whatever name it holds, trims the other names, drops blank ones and
    // keeps inactive cases such as B.
    SetRows(kLoadCasesSheet, {{"Selfweight", "TRUE"}, {" A ", "TRUE"}, {"", ""}, {"B", "FALSE"}});
    EXPECT_EQ(Form::FillCaseList(project()), (std::vector<std::string>{"A", "B"}));
    // With the first row alone the list is empty.
    SetRows(kLoadCasesSheet, {{"Selfweight", "TRUE"}});
    EXPECT_TRUE(Form::FillCaseList(project()).empty());
}

TEST_F(LoadEditorFormTest, FieldWritesStoreTheNumberTheirTextReadsAs) {
    Form::State point = With(LoadKind::Point, {});
    Form::SetLoadCase(point, 0, "OVER");  // no record 0
    // Nothing is written, and Max stays 1, the new record only.
    EXPECT_EQ(point.records.Max(), 1);
    Form::SetLoadCase(point, 1, "OVER");  // the new record becomes a record
    // Writing the new record stores it, and a fresh empty record follows, so Max goes to 2.
    EXPECT_EQ(point.records.Max(), 2);
    // The number is read from the trimmed text.
    Form::SetField(point, 1, 0, " -90 ");
    // On a point load an empty text is stored as the number 0, not as a blank cell.
    Form::SetField(point, 1, 1, "");
    Form::SetEnabled(point, 1, true);
    EXPECT_EQ(point.records.Value(1, kPointForce).kind, CellValue::Kind::Number);
    EXPECT_EQ(point.records.Value(1, kPointForce).number, -90);
    EXPECT_EQ(point.records.Value(1, kPointMoment).kind, CellValue::Kind::Number);
    EXPECT_EQ(point.records.Value(1, kPointMoment).number, 0);
    EXPECT_EQ(point.records.Value(1, kLoadEnabled).kind, CellValue::Kind::Logical);
    EXPECT_TRUE(Form::Active(point, 1));
    Form::SetEnabled(point, 1, false);
    EXPECT_FALSE(Form::Active(point, 1));

    // A record whose box was never clicked gets its flag as the box shows it: ticked on a
    // record with nothing in it yet (the new one, one inserted or appended), unticked on a
    // stored record without a flag; a flag already there stays.
    struct FlagCase {
        const char* name;
        Rows rows;
        void (*make)(Form::State&);  // makes the record written, 0 the new one
        int record;
        bool caseFirst;
        bool active;
    };
    const Rows one = {{"OVER", "TRUE", "1", "0", "2"}};
    const FlagCase flags[] = {
        {"new record, case", one, nullptr, 2, true, true},
        {"new record, field", one, nullptr, 2, false, true},
        {"inserted", one, [](Form::State& st) { st.records.Insert(); }, 1, false, true},
        {"appended", one, [](Form::State& st) { st.records.Append(); }, 2, true, true},
        {"stored without a flag", {{"OVER", "", "1", "0", "2"}}, nullptr, 1, false, false},
        {"stored FALSE", {{"OVER", "FALSE", "1", "0", "2"}}, nullptr, 1, true, false},
        {"stored TRUE", one, nullptr, 1, false, true},
    };
    for (const FlagCase& c : flags) {
        SCOPED_TRACE(c.name);
        Form::State pressure = With(LoadKind::Pressure, c.rows);
        // The make step runs first, so the inserted or appended record is the one checked. The
        // position then moves to that record.
        if (c.make) c.make(pressure);
        pressure.records.SetPosition(c.record);
        // The box shows the flag before any write. After a case or field write the flag is stored
        // as a logical value and must show the same way.
        EXPECT_EQ(Form::Active(pressure, c.record), c.active);
        if (c.caseFirst)
            Form::SetLoadCase(pressure, c.record, "OVER");
        else
            Form::SetField(pressure, c.record, 0, "5");
        EXPECT_EQ(pressure.records.Value(c.record, kLoadEnabled).kind, CellValue::Kind::Logical);
        EXPECT_EQ(Form::Active(pressure, c.record), c.active);
    }
    // A stored flag shows as the run reads it; a cell that is no flag shows unticked.
    const std::pair<const char*, bool> stored[] = {{"1", true}, {" true", true}, {"yes", false}};
    for (const auto& [flag, active] : stored) {
        SCOPED_TRACE(flag);
        const Form::State pressure = With(LoadKind::Pressure, {{"OVER", flag, "1", "0", "2"}});
        // "1" and " true" read as ticked, trimmed and without regard to case; "yes" is no flag and
        // shows unticked.
        EXPECT_EQ(Form::Active(pressure, 1), active);
    }

    // The uniform member keeps field writes as text, so "12" stays a text cell.
    Form::State uniform = With(LoadKind::Uniform, {});
    Form::SetField(uniform, 1, 0, "12");
    EXPECT_EQ(uniform.records.Value(1, kUniformIntensity).kind, CellValue::Kind::Text);
    EXPECT_EQ(uniform.records.Text(1, kUniformIntensity), "12");
    // A text that reads as a number is rewritten as that number's text, so "-2,5E-1" is stored as
    // "-0.25".
    Form::SetField(uniform, 1, 1, "-2,5E-1");
    EXPECT_EQ(uniform.records.Text(1, kUniformStart), "-0.25");
}

// A text that reads as no one number ("-9O" typed for -90) stays as typed, in every member,
// never cut to the number it starts with: OK refuses it at its record and field.
TEST_F(LoadEditorFormTest, ATypoIsKeptForOkToRefuse) {
    for (LoadKind kind : LoadMember::kKinds)
        for (const char* typed : {"-9O", "12abc", "abc", "-", "2.5 ft", "1,200"}) {
            // Field 0 of each member takes each typed text. The six-value row fills every field of
            // the trapezoidal member.
            const LoadMember& m = LoadMember::Of(kind);
            SCOPED_TRACE(std::string(m.form) + " typed " + typed);
            Form::State s = With(kind, {{"OVER", "TRUE", "1", "2", "3", "4"}});
            Form::SetField(s, 1, 0, typed);
            const int col = m.fields[0].column;
            // The cell keeps the text exactly as typed, with kind Text, in every member, not only
            // the uniform one.
            EXPECT_EQ(s.records.Value(1, col).kind, CellValue::Kind::Text);
            EXPECT_EQ(s.records.Text(1, col), typed);
            // The other values lie within the length 14, so the only fault is the typed text,
            // reported at record 1 and at field 0's name.
            const FormCheck fault = Form::Validate(s, project(), 14);
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->message, "Invalid data type.");
            EXPECT_EQ(fault->record, 1);
            EXPECT_EQ(fault->field, m.fields[0].name);
        }
}

TEST_F(LoadEditorFormTest, DistanceUnitConvertsBothColumns) {
    for (bool update : {true, false}) {
        // In both passes the unit changes; with update the stored values are converted, without it
        // only the unit labels change.
        Form::State s = With(LoadKind::Uniform, {{"OVER", "TRUE", "-1", "2", "10"},
                                                 {"OVER", "TRUE", "-1", "2", "10"},
                                                 {"OVER", "TRUE", "-1", "abc", ""}});
        // Dist_b shares its unit group with Dist_a, so both distance fields take "in" while Wo
        // keeps "kip/ft".
        Form::ChangeUnit(s, Field(LoadKind::Uniform, "Dist_b"), "in", update);
        EXPECT_EQ(Form::UnitOf(s, 1), "in");
        EXPECT_EQ(Form::UnitOf(s, 2), "in");
        EXPECT_EQ(Form::UnitOf(s, 0), "kip/ft");
        for (int r : {1, 2}) {
            // Converting from feet to inches with update turns 2 into 24 and 10 into 120. Without
            // update the numbers stay as they were.
            EXPECT_EQ(s.records.Text(r, kUniformStart), update ? "24" : "2");
            EXPECT_EQ(s.records.Text(r, kUniformEnd), update ? "120" : "10");
            EXPECT_EQ(s.records.Text(r, kUniformIntensity), "-1");
        }
        // A text that is no number is kept for OK to refuse; a blank stays blank; the new
        // record stays empty.
        EXPECT_EQ(s.records.Text(3, kUniformStart), "abc");
        EXPECT_TRUE(s.records.IsBlank(3, kUniformEnd));
        // Max 4 is the three stored records plus the new one.
        EXPECT_EQ(s.records.Max(), 4);
        EXPECT_TRUE(s.records.IsBlank(4, kUniformStart));
    }
    // A value written through the box (a text cell) converts too.
    Form::State s = With(LoadKind::Uniform, {});
    // Field 1 is Dist_a. The text "2" written through the box converts like a stored number.
    Form::SetField(s, 1, 1, "2");
    Form::ChangeUnit(s, 1, "in", true);
    EXPECT_EQ(s.records.Text(1, kUniformStart), "24");
    // Point loads: one column per unit.
    Form::State p = With(LoadKind::Point, {{"OVER", "TRUE", "-10", "2", "7"}});
    // Point loads give each field its own group, so kip to lb turns -10 into -10000 while Xo keeps
    // 7.
    Form::ChangeUnit(p, 0, "lb", true);
    EXPECT_EQ(p.records.Text(1, kPointForce), "-10000");
    EXPECT_EQ(p.records.Text(1, kPointX), "7");
}

TEST_F(LoadChecks, ValidateGivesTheFirstFaultInPassOrder) {
    struct Case {
        LoadKind kind;
        Rows rows;
        const char* unit;     // the positions' unit ("" ft)
        const char* message;  // "" passes
        int record;
        const char* field;
    };
    using K = LoadKind;
    const char* kEmpty = "Record with empty field not allowed.";
    const char* kType = "Invalid data type.";
    const char* kNegative = "Distance (a) or (b) must be equal or greater than zero.";
    const char* kOrder = "Distance (a) must be less than distance (b).";
    const char* kBeyond = "Distance (a) or (b) must be less than total length of rururur.";
    const char* kXo = "Distance Xo must be less than total length of rururur.";
    // The passes run in this order: blank and incomplete records, case names, active flags,
    // numbers, positions. A fully blank record passes. A bad case is reported as typed. Selfweight
    // counts as a case. "1" and "0" pass as flags except on pressure loads. In inches the length
    // is 240, and 240.000003 passes because as a float it rounds to 240. Uniform loads check the
    // length before the order, the other members the order first. a equal to b is refused, while b
    // equal to the length passes.
    const Case cases[] = {
        // Pass 1: blank and incomplete records.
        {K::Point, {{"OVER", "TRUE", "-1", "0", ""}}, "", kEmpty, 1, "Xo"},
        {K::Trapezoidal, {{"OVER", "", "-1", "-2", "0", "4"}}, "", kEmpty, 1, "ActiveLoad"},
        {K::Point, {{"  ", "", "", "", ""}}, "", "", 0, ""},
        // Pass 2: load cases, trimmed and without regard to case.
        {K::Point,
         {{" xyz ", "TRUE", "-1", "0", "5"}},
         "",
         "Invalid load case name :  xyz ",
         1,
         "CaseList"},
        {K::Point, {{" over ", "TRUE", "-1", "0", "5"}}, "", "", 0, ""},
        {K::Pressure, {{"Selfweight", "TRUE", "-1", "0", "5"}}, "", "", 0, ""},
        // Pass 3: active flags.
        {K::Point, {{"OVER", "1", "-1", "0", "5"}}, "", "", 0, ""},
        {K::Uniform, {{"OVER", "0", "-1", "0", "5"}}, "", "", 0, ""},
        {K::Trapezoidal, {{"OVER", "1", "-1", "-2", "0", "5"}}, "", "", 0, ""},
        {K::Pressure, {{"OVER", "1", "-1", "0", "5"}}, "", kType, 1, "ActiveLoad"},
        {K::Pressure, {{"OVER", "0", "-1", "0", "5"}}, "", kType, 1, "ActiveLoad"},
        {K::Point, {{"OVER", "no", "-1", "0", "5"}}, "", kType, 1, "ActiveLoad"},
        // Pass 4: numbers.
        {K::Point, {{"OVER", "TRUE", "12abc", "0", "5"}}, "", kType, 1, "Po"},
        {K::Point, {{"OVER", "TRUE", "1E3", "0", "5"}}, "", "", 0, ""},
        {K::Trapezoidal, {{"OVER", "TRUE", "-1", "-2", "0", "TRUE"}}, "", kType, 1, "Dist_b"},
        // Point loads: Xo from 0 to the length.
        {K::Point,
         {{"OVER", "TRUE", "-1", "0", "-0.5"}},
         "",
         "Xo values less than or equal to zero not allowed.",
         1,
         "Xo"},
        {K::Point,
         {{"OVER", "TRUE", "-1", "0", "0"}, {"OVER", "TRUE", "-1", "0", "20"}},
         "",
         "",
         0,
         ""},
        {K::Point, {{"OVER", "TRUE", "-1", "0", "20.01"}}, "", kXo, 1, "Xo"},
        // Positions in inches: 240 in is the length; single precision.
        {K::Point, {{"OVER", "TRUE", "-1", "0", "240"}}, "in", "", 0, ""},
        {K::Point, {{"OVER", "TRUE", "-1", "0", "241"}}, "in", kXo, 1, "Xo"},
        {K::Point, {{"OVER", "TRUE", "-1", "0", "240.000003"}}, "in", "", 0, ""},
        {K::Uniform, {{"OVER", "TRUE", "-1", "0", "240"}}, "in", "", 0, ""},
        {K::Uniform, {{"OVER", "TRUE", "-1", "0", "241"}}, "in", kBeyond, 1, "Dist_b"},
        {K::Uniform, {{"OVER", "TRUE", "-1", "0", "240.000003"}}, "in", "", 0, ""},
        {K::Pressure, {{"OVER", "TRUE", "-1", "0", "240"}}, "in", "", 0, ""},
        {K::Pressure, {{"OVER", "TRUE", "-1", "0", "241"}}, "in", kBeyond, 1, "Dist_b"},
        {K::Pressure, {{"OVER", "TRUE", "-1", "0", "240.000003"}}, "in", "", 0, ""},
        {K::Trapezoidal, {{"OVER", "TRUE", "-1", "-2", "0", "240"}}, "in", "", 0, ""},
        {K::Trapezoidal,
         {{"OVER", "TRUE", "-1", "-2", "0", "241"}},
         "in",
         "Distance (a) or (b) must be less than rururur total length.",
         1,
         "Dist_b"},
        {K::Trapezoidal, {{"OVER", "TRUE", "-1", "-2", "0", "240.000003"}}, "in", "", 0, ""},
        // a 30, b 25: the length first for uniform loads, the order first for the others.
        {K::Uniform, {{"OVER", "TRUE", "-1", "30", "25"}}, "", kBeyond, 1, "Dist_a"},
        {K::Pressure, {{"OVER", "TRUE", "-1", "30", "25"}}, "", kOrder, 1, "Dist_a"},
        {K::Trapezoidal, {{"OVER", "TRUE", "-1", "-2", "30", "25"}}, "", kOrder, 1, "Dist_a"},
        {K::Uniform, {{"OVER", "TRUE", "-1", "5", "5"}}, "", kOrder, 1, "Dist_a"},
        {K::Pressure, {{"OVER", "TRUE", "-1", "5", "5"}}, "", kOrder, 1, "Dist_a"},
        {K::Trapezoidal, {{"OVER", "TRUE", "-1", "-2", "5", "5"}}, "", kOrder, 1, "Dist_a"},
        {K::Uniform, {{"OVER", "TRUE", "-1", "-1", "5"}}, "", kNegative, 1, "Dist_a"},
        {K::Pressure, {{"OVER", "TRUE", "-1", "-1", "5"}}, "", kNegative, 1, "Dist_a"},
        {K::Trapezoidal, {{"OVER", "TRUE", "-1", "-2", "-1", "5"}}, "", kNegative, 1, "Dist_a"},
        {K::Trapezoidal,
         {{"OVER", "TRUE", "-1", "-2", "0", "21"}},
         "",
         "Distance (a) or (b) must be less than rururur total length.",
         1,
         "Dist_b"},
        {K::Uniform, {{"OVER", "TRUE", "-1", "0", "20"}}, "", "", 0, ""},
        // Each pass runs over every record before the next: the later record's empty field
        // comes before the earlier record's bad case.
        {K::Point,
         {{"xyz", "TRUE", "-1", "0", "5"},
          {"OVER", "TRUE", "-1", "0", "5"},
          {"OVER", "TRUE", "-1", "", "5"},
          {"OVER", "TRUE", "-1", "0", "5"},
          {"OVER", "TRUE", "-1", "0", "5"}},
         "",
         kEmpty,
         3,
         "Mo"},
        {K::Uniform,
         {{"OVER", "TRUE", "-1", "0", "5"},
          {"OVER", "TRUE", "-1", "0", "5"},
          {"OVER", "TRUE", "-1", "0", "25"},
          {"OVER", "TRUE", "-1", "-1", "5"},
          {"OVER", "TRUE", "-1", "0", "5"}},
         "",
         kNegative,
         4,
         "Dist_a"},
    };
    // The length is asserted, so the expected faults at 20 ft, and at 240 in, hold.
    const double length = GetRurururLength();
    ASSERT_EQ(length, 20);
    // In the last two cases each pass runs over every record first. Record 3's empty Mo is found
    // before record 1's bad case. For uniform loads, record 4's negative a comes before record 3's
    // b of 25, which lies beyond the length.
    for (const Case& c : cases) {
        const LoadMember& m = LoadMember::Of(c.kind);
        SCOPED_TRACE(std::string(m.form) + " " + c.rows[0][0] + " " + c.rows[0].back());
        Form::State s = With(c.kind, c.rows);
        // Changing the positions' unit without update leaves the typed numbers unchanged, so "240"
        // is read as 240 in.
        if (*c.unit) Form::ChangeUnit(s, m.positions[0], c.unit, false);
        test::ExpectRecordFault(Form::Validate(s, project(), length), c.message, c.record, c.field);
    }
}

TEST_F(LoadChecks, ValidateCleansTheGrid) {
    // Blank records go (also when a fault follows); cases take the text of "LoadCases";
    // flags become logical.
    Form::State s = With(LoadKind::Point, {{" over ", "1", "-1", "0", "5"},
                                           {" ", "", "", "", ""},
                                           {"selfweight", "0", "-2", "0", "6"},
                                           {"", "", "", "", ""},
                                           {"OVER", "true", "-3", "0", "7"},
                                           {" ", " ", "", "", ""}});
    // Every record here is valid, so Validate passes.
    ASSERT_FALSE(Form::Validate(s, project(), 20));
    const RecordBuffer& r = s.records;
    // The six rows lose their three blank ones, a row of spaces counting as blank. Three records
    // plus the new one make Max 4.
    EXPECT_EQ(r.Max(), 4);
    const char* names[] = {"OVER", "Selfweight", "OVER"};
    const bool flags[] = {true, false, true};
    for (int row = 1; row <= 3; ++row) {
        // Case names take the spelling of the LoadCases sheet, so " over " becomes "OVER" and
        // "selfweight" becomes "Selfweight". The flags "1", "0" and "true" become logical values.
        EXPECT_EQ(r.Value(row, kLoadCase).text, names[row - 1]);
        EXPECT_EQ(r.Value(row, kLoadEnabled).kind, CellValue::Kind::Logical);
        EXPECT_EQ(r.Value(row, kLoadEnabled).logical, flags[row - 1]);
        EXPECT_EQ(r.Value(row, kPointForce).number, -row);
    }

    // A fault leaves what the passes before it cleaned.
    s = With(
        LoadKind::Point,
        {{"over", "1", "-1", "0", "5"}, {"", "", "", "", ""}, {"OVER", "TRUE", "x", "0", "5"}});
    // The blank row 2 is gone before the type pass, so the "x" row is reported as record 2.
    test::ExpectRecordFault(Form::Validate(s, project(), 20), "Invalid data type.", 2, "Po");
    // Two records plus the new one make Max 3. Record 1 already holds the cleaned case and a
    // logical flag.
    EXPECT_EQ(s.records.Max(), 3);
    EXPECT_EQ(s.records.Text(1, kLoadCase), "OVER");
    EXPECT_EQ(s.records.Value(1, kLoadEnabled).kind, CellValue::Kind::Logical);

    // An incomplete record stops the removal above it.
    s = With(LoadKind::Point, {{"", "", "", "", ""},
                               {"OVER", "TRUE", "-1", "0", ""},
                               {"", "", "", "", ""},
                               {" ", "", "", "", ""}});
    // Rows 4 and 3 go, but the blank record 1 above the incomplete record 2 stays. Two records
    // plus the new one make Max 3.
    test::ExpectRecordFault(Form::Validate(s, project(), 20),
                            "Record with empty field not allowed.", 2, "Xo");
    EXPECT_EQ(s.records.Max(), 3);
}

TEST_F(LoadChecks, StoreWritesCasesFlagsAndNumbers) {
    // Names that read as numbers, logicals or formulas stay texts.
    const std::vector<std::string> names = {"1.0", "007", "TRUE", "=A1"};
    Book& p = project();
    const int casesSheet = p.SheetIndex(kLoadCasesSheet);
    const int loads = p.SheetIndex(kPointLoadsSheet);
    SetRows(kPointLoadsSheet, {});
    // Each name is added as an active case in rows 11 to 14 of LoadCases, so the case pass accepts
    // it, and each gets one point load written cell by cell.
    for (int i = 0; i < 4; ++i) {
        p.SetSheetCellText(casesSheet, 11 + i, kCaseName, names[static_cast<std::size_t>(i)]);
        p.SetSheetCellEntry(casesSheet, 11 + i, kCaseActive, "TRUE");
        p.SetSheetCellText(loads, 1 + i, kLoadCase, names[static_cast<std::size_t>(i)]);
        p.SetSheetCellEntry(loads, 1 + i, kLoadEnabled, "TRUE");
        p.SetSheetCellNumber(loads, 1 + i, kPointForce, -1);
        p.SetSheetCellNumber(loads, 1 + i, kPointMoment, 0);
        p.SetSheetCellText(loads, 1 + i, kPointX, " 1E1 ");  // a number's text
    }
    Form::State s = Form::Load(LoadMember::Of(LoadKind::Point), p);
    // Field 2 is Xo. Its unit becomes inches without conversion, so the stored value is not
    // scaled.
    Form::ChangeUnit(s, 2, "in", false);
    ASSERT_FALSE(Form::Validate(s, p, 20));
    Form::Store(p, s);
    for (int i = 0; i < 4; ++i) {
        const CellValue a = ProjectValue(kPointLoadsSheet, 1 + i, kLoadCase);
        EXPECT_EQ(a.kind, CellValue::Kind::Text);
        EXPECT_EQ(a.text, names[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(ProjectValue(kPointLoadsSheet, 1 + i, kLoadEnabled).IsLogical());
        const CellValue x = ProjectValue(kPointLoadsSheet, 1 + i, kPointX);
        EXPECT_EQ(x.kind, CellValue::Kind::Number);
        // The Xo text " 1E1 " is stored as the number 10.
        EXPECT_EQ(x.number, 10);
    }
    // The units recorded: the short and the long name of the system's columns.
    const int units = p.SheetIndex(kParameterUnitsSheet);
    int row = 1;
    // The search stops at row 40. If the description is not found, the checks below read row 40
    // and fail.
    while (row < 40 && p.SheetCellText(units, row, kUnitDescription) != "Point Load Location (Xo)")
        ++row;
    EXPECT_EQ(p.SheetCellText(units, row, kUnitShortUS), "in");
    EXPECT_EQ(p.SheetCellText(units, row, kUnitLongUS), "inch");

    // Uniform loads written as texts are stored as numbers.
    Form::State u = With(LoadKind::Uniform, {});
    Form::SetLoadCase(u, 1, "OVER");
    Form::SetEnabled(u, 1, true);
    // Fields 0 to 2 get the texts "1", "2" and "3".
    for (int f = 0; f < 3; ++f) Form::SetField(u, 1, f, std::to_string(f + 1));
    ASSERT_FALSE(Form::Validate(u, p, 20));
    Form::Store(p, u);
    for (int c = kUniformIntensity; c <= kUniformEnd; ++c) {
        EXPECT_EQ(ProjectValue(kUniformLoadsSheet, 1, c).kind, CellValue::Kind::Number);
        // Each column from kUniformIntensity on holds its field's number, 1 to 3.
        EXPECT_EQ(ProjectValue(kUniformLoadsSheet, 1, c).number, c - kUniformIntensity + 1);
    }
}

TEST_F(LoadChecks, NoRecordsEmptyTheSheet) {
    Form::State s = With(LoadKind::Pressure, {{"OVER", "TRUE", "-1", "0", "5"}});
    // Deleting the only stored record leaves just the new one.
    s.records.Delete();
    ASSERT_FALSE(Form::Validate(s, project(), 20));
    // Store with no records empties the pressure loads sheet, so its last used row is 0.
    Form::Store(project(), s);
    EXPECT_EQ(project().SheetLastUsedRow(project().SheetIndex(kPressureLoadsSheet)), 0);
}
