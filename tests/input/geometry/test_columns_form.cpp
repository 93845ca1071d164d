// The columns form: the copy of the project's columns, the unit change of all three columns at
// once, the checks of OK against the template rururur (14 ft long, 7 ft wide) and the store.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelFixture.h"
#include "input/geometry/ColumnsForm.h"
#include "support/BookContent.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/ProgramState.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;

namespace {

using Form = ColumnsForm;
using Rows = std::vector<test::Row>;
using Units = std::array<std::string, 3>;

class ColumnsFormTest : public test::ModelTest {
protected:
    // OK's checks against the project's rururur.
    GridCheck Validate(Form::State& s) {
        return Form::Validate(s, GetRurururLength(project()), RurururWidthOf(project()));
    }
    Form::State With(const Rows& rows) {
        SetRows(kColumnsSheet, rows);
        return Form::Load(project());
    }
    static std::vector<std::vector<double>> Numbers(const Book& book, const char* sheet) {
        const int s = book.SheetIndex(sheet);
        std::vector<std::vector<double>> rows;
        for (int r = 1; r <= book.SheetLastUsedRow(s); ++r) {
            rows.emplace_back();
            for (int c = kColumnWidth; c <= kColumnX; ++c)
                rows.back().push_back(book.SheetCellNumber(s, r, c));
        }
        return rows;
    }
    static void ExpectNear(double actual, double expected) {
        EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected));
    }
};

const Rows kTemplate = {{"30", "30", "4.25"}, {"30", "30", "9.75"}};

}  // namespace

TEST_F(ColumnsFormTest, LoadsTheTemplateAndStoresIt) {
    Form::State s = Form::Load(project());
    EXPECT_EQ(s.units, (Units{"in", "in", "ft"}));
    Book& g = s.grid;
    EXPECT_EQ(g.SheetName(1), "Columns");
    EXPECT_EQ(g.ColLimit(), 3);
    EXPECT_EQ(g.ColumnHeading(1), "Width");
    EXPECT_EQ(g.ColumnHeading(2), "Length");
    EXPECT_EQ(g.ColumnHeading(3), " Xo");
    EXPECT_EQ(Numbers(g, kColumnsSheet),
              (std::vector<std::vector<double>>{{30, 30, 4.25}, {30, 30, 9.75}}));
    EXPECT_FALSE(Validate(s));
    Form::Store(project(), s);
    EXPECT_EQ(Numbers(project(), kColumnsSheet),
              (std::vector<std::vector<double>>{{30, 30, 4.25}, {30, 30, 9.75}}));
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A blank cell in column A ends nothing: the rows below it reach the grid and OK keeps them.
TEST_F(ColumnsFormTest, RowsBelowABlankRowAreKept) {
    Form::State s = With({{"30", "30", "4.25"}, {}, {"30", "30", "9.75"}});
    EXPECT_EQ(s.grid.LastUsedRow(), 3);
    EXPECT_FALSE(Validate(s));
    Form::Store(project(), s);
    EXPECT_EQ(Numbers(project(), kColumnsSheet),
              (std::vector<std::vector<double>>{{30, 30, 4.25}, {30, 30, 9.75}}));
}

TEST_F(ColumnsFormTest, ChecksEachColumnAgainstTheRururur) {
    struct Case {
        test::Row third;  // the row added under the template's two (in, in, ft)
        const char* message;
        int row, col;
    };
    const Case cases[] = {
        {{"30", "30", "0.5"}, "Check column location.", 3, kColumnWidth},
        {{"30", "30", "1.25"}, "", 0, 0},   // reaches the left end
        {{"30", "30", "12.75"}, "", 0, 0},  // reaches the right end
        {{"30", "30", "12.76"}, "Check column location.", 3, kColumnWidth},
        {{"100", "30", "7"}, "Column width can't be larger than rururur width.", 3, kColumnWidth},
        {{"84", "30", "7"}, "", 0, 0},  // as wide as the rururur
        {{"30", "30", "14"}, "Distance Xo must be less than total length of rururur.", 3, kColumnX},
        {{"30", "30", "0"}, "Xo values less than or equal to zero not allowed.", 3, kColumnX},
        {{"0", "30", "7"}, "Width and Length must be greater than zero.", 3, kColumnWidth},
        {{"30", "-2", "7"}, "Width and Length must be greater than zero.", 3, kColumnLength},
        {{"30", "abc", "7"}, "Invalid data type.", 3, kColumnLength},
        {{"30", "", "7"}, "Record with empty field not allowed.", 3, kColumnLength},
        {{"", "", "7"}, "Record with empty field not allowed.", 3, kColumnWidth},
    };
    for (const Case& c : cases) {
        Rows rows = kTemplate;
        rows.push_back(c.third);
        Form::State s = With(rows);
        const GridCheck fault = Validate(s);
        if (!*c.message) {
            EXPECT_FALSE(fault) << c.third[2] << ": " << fault->fault.message;
            continue;
        }
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->fault.message, c.message);
        EXPECT_EQ(fault->fault.field, "F1Book1");
        EXPECT_EQ(fault->fault.icon, MsgIcon::Exclamation);
        EXPECT_EQ(fault->fault.title, "Fundara");
        EXPECT_EQ(fault->row, c.row) << c.message;
        EXPECT_EQ(fault->col, c.col) << c.message;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(ColumnsFormTest, RepeatedXoAndBlankRows) {
    Form::State repeated = With({{"30", "30", "4.25"}, {"30", "30", "4.250001"}});
    const GridCheck fault = Validate(repeated);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->fault.message, "Xo dimension can not be repeated.");
    EXPECT_EQ(fault->row, 0);  // no cell

    // A wholly blank middle row goes silently; the rows below a refused row go too.
    Form::State blank = With({{"30", "30", "4.25"}, {" ", "", ""}, {"30", "30", "9.75"}});
    EXPECT_FALSE(Validate(blank));
    EXPECT_EQ(Numbers(blank.grid, kColumnsSheet),
              (std::vector<std::vector<double>>{{30, 30, 4.25}, {30, 30, 9.75}}));
    Form::State below = With({{"30", "", "4.25"}, {}, {}, {"30", "30", "9.75"}, {}});
    const GridCheck f = Validate(below);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->row, 1);
    EXPECT_EQ(below.grid.LastUsedRow(), 2);
}

// Far down the table, the failing cell is named by its row.
TEST_F(ColumnsFormTest, TheFaultOfALateRowNamesItsCell) {
    struct Case {
        test::Row last;
        int col;
    };
    for (const Case& c :
         {Case{{"30", "30", "14"}, kColumnX}, Case{{"100", "30", "7.1"}, kColumnWidth}}) {
        Rows rows;
        for (int i = 0; i < 39; ++i) rows.push_back({"30", "30", test::N(1.5 + 0.25 * i)});
        rows.push_back(c.last);
        Form::State s = With(rows);
        const GridCheck fault = Validate(s);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->row, 40);
        EXPECT_EQ(fault->col, c.col);
    }
}

TEST_F(ColumnsFormTest, ChangesTheUnitsOfAllColumnsAtOnce) {
    // A metre caption (not offered on a US project): 4.25 ft is 1.2954 m.
    Form::State m = Form::Load(project());
    Form::ChangeUnits(m, {"in", "in", "m"});
    ExpectNear(m.grid.CellNumber(1, kColumnX), 1.2954);
    ExpectNear(m.grid.CellNumber(1, kColumnWidth), 30);
    EXPECT_EQ(m.units, (Units{"in", "in", "m"}));

    Form::State s = Form::Load(project());
    Form::ChangeUnits(s, {"in", "in", "in"});
    EXPECT_EQ(s.units, (Units{"in", "in", "in"}));
    ExpectNear(s.grid.CellNumber(1, kColumnX), 51);
    ExpectNear(s.grid.CellNumber(2, kColumnX), 117);
    EXPECT_FALSE(Validate(s));
    Form::Store(project(), s);
    EXPECT_EQ(GetParamUSUnit(project(), "Column X-Coordinate"), "in");
    EXPECT_EQ(GetParamUSUnitName(project(), "Column X-Coordinate"), "inch");
}

// A conversion that fails in the last column changes no column and no unit.
TEST_F(ColumnsFormTest, AFailedConversionChangesNothing) {
    Form::State s = Form::Load(project());
    EXPECT_THROW(Form::ChangeUnits(s, {"cm", "cm", "kip"}), FundaraError);
    EXPECT_EQ(s.units, (Units{"in", "in", "ft"}));
    EXPECT_EQ(Numbers(s.grid, kColumnsSheet),
              (std::vector<std::vector<double>>{{30, 30, 4.25}, {30, 30, 9.75}}));
}

// An exception of any kind inside the store or the unit change undoes it whole and leaves no
// group open: the next store is a group of its own, which a later rollback cannot reach.
TEST_F(ColumnsFormTest, AnyExceptionUndoesTheStoreAndLeavesNoGroupOpen) {
    // Throws at the first change it hears of, once.
    struct ThrowsOnce : BookListener {
        bool thrown = false;
        void cellsChanged(int, int, int, int, int) override {
            if (thrown) return;
            thrown = true;
            throw std::logic_error("not a FundaraError");
        }
    };
    Form::State s = Form::Load(project());
    ThrowsOnce gridListener;
    s.grid.AddListener(&gridListener);
    EXPECT_THROW(Form::ChangeUnits(s, {"in", "in", "in"}), std::logic_error);
    s.grid.RemoveListener(&gridListener);
    EXPECT_EQ(s.grid.OpenChangeGroups(), 0);
    EXPECT_EQ(s.units, (Units{"in", "in", "ft"}));
    EXPECT_EQ(Numbers(s.grid, kColumnsSheet),
              (std::vector<std::vector<double>>{{30, 30, 4.25}, {30, 30, 9.75}}));

    Form::ChangeUnits(s, {"in", "in", "in"});
    const auto before = test::BookContent(project());
    ThrowsOnce listener;
    project().AddListener(&listener);
    EXPECT_THROW(Form::Store(project(), s), std::logic_error);
    project().RemoveListener(&listener);
    EXPECT_EQ(project().OpenChangeGroups(), 0);
    EXPECT_EQ(test::BookContent(project()), before);

    Form::Store(project(), s);
    project().RollbackChanges();  // none open: nothing happens
    EXPECT_EQ(GetParamUSUnit(project(), "Column X-Coordinate"), "in");
    const int columns = project().SheetIndex(kColumnsSheet);
    ExpectNear(project().SheetCellNumber(columns, 1, kColumnX), 51);
    ExpectNear(project().SheetCellNumber(columns, 2, kColumnX), 117);
}

TEST_F(ColumnsFormTest, SiProject) {
    ConvertSystemUnits(project(), kSystemSI);
    SetCellInt(project(), kSystem, kSystemSI);
    Form::State s = Form::Load(project());
    EXPECT_EQ(s.units, (Units{"cm", "cm", "m"}));
    ExpectNear(s.grid.CellNumber(1, kColumnWidth), 76.2);
    EXPECT_FALSE(Validate(s));
    Form::ChangeUnits(s, {"mm", "cm", "m"});
    ExpectNear(s.grid.CellNumber(1, kColumnWidth), 762);
    EXPECT_FALSE(Validate(s));
}
