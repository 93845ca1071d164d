// The soil-springs form: the switches, the grid's copy, unit change and checks, the store, and
// what the model generation makes of a removed range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelTables.h"
#include "input/geometry/SpringsForm.h"
#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Form = SpringsForm;
using Row = std::vector<std::string>;  // the entries of From and To, "" blank

// Each test starts from the template project and an empty grid. `grid` refers to `s.grid`, so
// `Fill`, `Texts` and `CheckGrid` all act on the grid that `Validate` and `Store` see.
class SpringsFormTest : public ::testing::Test {
protected:
    SpringsFormTest() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        Form::NewGrid(grid);
    }
    // The grid's checks alone: springs generated, so the supports pass.
    GridCheck CheckGrid() {
        s.Generate = true;
        return Form::Validate(s, project);
    }
    // Rows are 0-based while cells are 1-based, so `rows[0][1]` lands in row 1, column 2. Blank
    // entries are skipped, and the fresh grid leaves those cells empty.
    void Fill(const std::vector<Row>& rows) {
        // The grid is rebuilt first so that rows from an earlier call cannot survive below shorter
        // input.
        Form::NewGrid(grid);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    grid.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    }
    // Reads whichever book it is given, the grid or the project, and stops at `LastUsedRow`.
    // Trailing empty rows are therefore never listed, but blank rows between filled ones would be.
    std::vector<Row> Texts(Book& book) {
        SelectSheet(book, kRemovedSpringsSheet);
        std::vector<Row> rows;
        for (int r = 1; r <= book.LastUsedRow(); ++r)
            rows.push_back({book.CellText(r, kRemovedFrom), book.CellText(r, kRemovedTo)});
        return rows;
    }
    // Always writes rows 1 to n, so `AddSupports(1)` followed by `AddSupports(2)` leaves two
    // pinned supports, at x = 2 and x = 4, not three.
    void AddSupports(int n) {
        for (int r = 1; r <= n; ++r) {
            const int sheet = project.SheetIndex(kSupportsSheet);
            project.SetSheetCellNumber(sheet, r, kSupportX, 2.0 * r);
            project.SetSheetCellText(sheet, r, kSupportType, kPinnedSupport);
        }
    }
    test::ScopedPlatform platform;
    Book project;
    Form::State s;
    // Declared after `s` so that `s` is constructed before the reference binds to its grid.
    Book& grid = s.grid;
};

}  // namespace

TEST_F(SpringsFormTest, SwitchesFollowTheTwoBits) {
    struct Case {
        int flags;
        bool generate, removeTension;
        int stored;  // after OK with the switches as opened
    };
    // Bit 0 sets `Generate` and bit 1 sets `RemoveTension`. Flags 7 also carry bit 2, which
    // loading ignores and storing drops, so 3 is stored.
    for (const Case& c : {Case{3, true, true, 3}, Case{1, true, false, 1}, Case{2, false, true, 2},
                          Case{0, false, false, 0}, Case{7, true, true, 3}}) {
        SetCellInt(project, kSpringFlags, static_cast<std::int16_t>(c.flags));
        const Form::State loaded = Form::Load(project);
        EXPECT_EQ(loaded.Generate, c.generate) << c.flags;
        EXPECT_EQ(loaded.RemoveTension, c.removeTension) << c.flags;
        EXPECT_EQ(loaded.Unit, "ft");
        Form::Store(project, loaded);
        EXPECT_EQ(GetCellInt(project, kSpringFlags), c.stored) << c.flags;
    }
}

TEST_F(SpringsFormTest, WithoutGeneratedSpringsTwoSupportsAreNeeded) {
    const FormFault refused{"",
                            "Springs can NOT be removed without adding\nat least two (2) supports.",
                            0, "Fundara", MsgIcon::Critical};
    s.Generate = false;
    s.Unit = "ft";
    EXPECT_EQ(Form::Validate(s, project), GridFault{refused});
    AddSupports(1);
    // The first call leaves one support, which is still refused.
    EXPECT_EQ(Form::Validate(s, project), GridFault{refused});
    // The supports now fill rows 1 and 2, which is enough.
    AddSupports(2);
    EXPECT_EQ(Form::Validate(s, project), std::nullopt);
    s.Generate = true;
    // Reloading the template clears the supports, showing that `Generate` alone satisfies the
    // check.
    LoadBuiltinBook(project, kProjectTemplateBook);
    EXPECT_EQ(Form::Validate(s, project), std::nullopt);
}

TEST_F(SpringsFormTest, ValidDataGivesTheFirstFaultWithItsCell) {
    struct Case {
        std::vector<Row> rows;
        const char* message;  // nullptr: passes
        int row, col;
    };
    // `row` and `col` are the 1-based cell of the reported fault. Equal From and To values pass,
    // as the `{"4", "4"}` case shows.
    const Case cases[] = {
        {{{"1", "2"}, {"", ""}, {"5", "5"}}, nullptr, 0, 0},
        {{{"1", "2"}, {"3", ""}}, "Invalid range.", 2, 2},
        {{{"3", ""}}, "Invalid range.", 1, 2},  // only From ever typed
        {{{"", "4"}, {"1", "2"}}, "Invalid range.", 1, 1},
        {{{"3", ""}, {"1", "2"}, {"", "7"}}, "Invalid range.", 3, 1},  // the lower first
        {{{"1", "2"}, {"x", "3"}}, "Invalid data type.", 2, 1},
        {{{"1", "-1"}}, "FROM and TO values less than zero not allowed.", 1, 2},
        {{{"4", "3"}}, "FROM values greater than TO values are not allowed.", 1, 1},
        {{{"4", "4"}}, nullptr, 0, 0},
        // The passes run in order: a type fault below a negative value is found first.
        {{{"-1", "2"}, {"1", "y"}}, "Invalid data type.", 2, 2},
    };
    for (const Case& c : cases) {
        Fill(c.rows);
        const GridCheck f = CheckGrid();
        if (!c.message) {
            EXPECT_EQ(f, std::nullopt) << c.rows.size();
            continue;
        }
        ASSERT_TRUE(f) << c.message;
        // Grid faults name the grid `F1Book1` and use the Exclamation icon, unlike the supports
        // fault, which names no field and is Critical.
        EXPECT_EQ(f->fault, (FormFault{"F1Book1", c.message, 0, "Fundara", MsgIcon::Exclamation}));
        EXPECT_EQ(f->row, c.row) << c.message;
        EXPECT_EQ(f->col, c.col) << c.message;
    }
    // A row holding only blanks counts as empty. The `Texts` check below shows that a passing
    // check also compacts the grid, dropping every empty row.
    Fill({{"1", "2"}, {"", ""}, {"  ", ""}, {"5", "5"}, {"", ""}});
    EXPECT_EQ(CheckGrid(), std::nullopt);
    EXPECT_EQ(Texts(grid), (std::vector<Row>{{"1", "2"}, {"5", "5"}}));
}

TEST_F(SpringsFormTest, UnitChangeConvertsNumbersAndKeepsBlanksAndTexts) {
    // A decimal comma is read as the field reads it; "4,000" may group thousands and stays.
    Fill({{"10", "2.5"}, {"", ""}, {"2.5", "10"}, {"abc", ""}, {"1,5", "4,000"}});
    s.Unit = "ft";
    // Feet to inches multiplies by 12: 10 becomes 120, 2.5 becomes 30, and "1,5" is read as 1.5
    // and becomes 18. The second change to the same unit leaves every cell as it was.
    Form::ChangeUnit(s, "in");
    const std::vector<Row> converted = {
        {"120", "30"}, {"", ""}, {"30", "120"}, {"abc", ""}, {"18", "4,000"}};
    EXPECT_EQ(Texts(grid), converted);
    Form::ChangeUnit(s, "in");
    EXPECT_EQ(Texts(grid), converted);
    // The typo is still there for OK to refuse.
    const GridCheck f = CheckGrid();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fault.message, "Invalid range.");
    Fill({{"10", "10"}});
    s.Unit = "ft";
    // 10 ft × 0.3048 = 3.048 m for both ends.
    Form::ChangeUnit(s, "m");
    EXPECT_DOUBLE_EQ(grid.CellNumber(1, kRemovedFrom), 3.048);
    EXPECT_DOUBLE_EQ(grid.CellNumber(1, kRemovedTo), 3.048);
}

TEST_F(SpringsFormTest, CopiesTheRangesBothWaysCompacted) {
    // Project rows 1 and 3 are filled with row 2 left blank, so the copy must close the gap.
    const int sheet = project.SheetIndex(kRemovedSpringsSheet);
    project.SetSheetCellEntry(sheet, 1, kRemovedFrom, "1");
    project.SetSheetCellEntry(sheet, 1, kRemovedTo, "2");
    project.SetSheetCellEntry(sheet, 3, kRemovedFrom, "6");
    project.SetSheetCellEntry(sheet, 3, kRemovedTo, "8");
    Form::CopyRemovedSprings(project, grid);
    EXPECT_EQ(Texts(grid), (std::vector<Row>{{"1", "2"}, {"6", "8"}}));
    EXPECT_EQ(grid.Selection(), "A1");
    EXPECT_EQ(grid.ColumnHeading(kRemovedFrom), "From");
    EXPECT_EQ(grid.ColumnHeading(kRemovedTo), "To");

    Fill({{"1", "2"}, {"", ""}, {"5", "5"}});
    ASSERT_EQ(CheckGrid(), std::nullopt);
    s.RemoveTension = true;
    s.Unit = "in";
    // Storing writes the ranges as numbers and records the unit under the parameter "Removed
    // Spring Location", without showing any prompt.
    Form::Store(project, s);
    EXPECT_EQ(Texts(project), (std::vector<Row>{{"1", "2"}, {"5", "5"}}));
    EXPECT_EQ(project.SheetValue(sheet, 1, kRemovedFrom).kind, CellValue::Kind::Number);
    EXPECT_EQ(GetParamUSUnit(project, "Removed Spring Location"), "in");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(SpringsFormTest, AStoreThatFailsLeavesTheProjectAsItWas) {
    // Without "Parameter Units" the unit cannot be recorded: the ranges copied first go too.
    project.SetSheetName(project.SheetIndex(kParameterUnitsSheet), "Units");
    const nlohmann::json before = test::BookContent(project);
    Fill({{"1", "2"}});
    ASSERT_EQ(CheckGrid(), std::nullopt);
    s.Unit = "ft";
    EXPECT_THROW(Form::Store(project, s), FundaraError);
    EXPECT_TRUE(test::BookContent(project) == before);
}

TEST_F(SpringsFormTest, TheModelPlacesNoSpringInARemovedRange) {
    // The build functions read this shared data book, so the form is loaded, checked and stored
    // there.
    Book& data = RurururDataBook();
    LoadBuiltinBook(data, kProjectTemplateBook);  // 14 ft, a node every foot
    s = Form::Load(data);
    s.Generate = true;
    s.RemoveTension = false;
    Fill({{"0", "2"}});
    ASSERT_EQ(Form::Validate(s, data), std::nullopt);
    Form::Store(data, s);
    // Only bit 0 remains, because `RemoveTension` was cleared.
    EXPECT_EQ(GetCellInt(data, kSpringFlags), 1);

    // Nodes, elements, restraints and then springs are built in that order, and the springs step
    // reads the removed ranges just stored.
    BuildNodeCoordinates();
    BuildElementTable();
    BuildRestraints();
    BuildSprings();
    Book& model = ElementDataBook();
    const int nodes = model.SheetIndex(layout::kNodeSheet);
    // Nodes 1 to 4 sit at x = 0, 1, 2 and 3. The range 0 to 2 includes both ends, so the first
    // three nodes have no vertical spring and the node at x = 3 has one.
    for (int i = 1; i <= 4; ++i) {
        const double x = model.SheetCellNumber(nodes, i, layout::kX);
        EXPECT_EQ(x, i - 1.0);
        const double spring = model.SheetCellNumber(nodes, i, layout::kKY);
        if (x <= 2)
            EXPECT_EQ(spring, 0) << x;
        else
            EXPECT_GT(spring, 0) << x;
    }
}
