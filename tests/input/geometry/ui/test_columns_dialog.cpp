// The columns dialog offscreen: what it opens on, OK and its refusals with their cells, the unit
// change through the group picker, the list editor on a right click, Cancel and Help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "analysis/ModelFixture.h"
#include "input/geometry/ui/Columns.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/RecordEditors.h"
#include "workbook/PlanViewPreview.h"
#include "workbook/ProjectLayout.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/RecordEditorDialog.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::ui;
using fundara::test::Activate;
using fundara::test::Child;

namespace {

class ColumnsDialog : public test::ModelTest {
protected:
    ColumnsDialog() { programState() = ProgramState{}; }
    // Clears the list editor hook so an editor installed by a test doesn't outlive it.
    ~ColumnsDialog() override { RecordEditorDialog::SetListEditor({}); }

    // The three unit labels Unit(0) to Unit(2), left to right.
    static QStringList Units(const QWidget& d) {
        QStringList u;
        for (int i = 0; i < 3; ++i)
            u << Child<QLabel>(d, QStringLiteral("Unit(%1)").arg(i).toLatin1().constData())->text();
        return u;
    }
    // Picks in the open group picker: entry -> unit full name; OK or Cancel.
    static void Pick(QWidget& p, std::vector<std::pair<int, QString>> picks, bool ok) {
        ASSERT_EQ(p.objectName(), "VariableUnits2");
        auto* params = Child<QComboBox>(p, "ParamList");
        auto* units = Child<QComboBox>(p, "UnitsList");
        for (const auto& [entry, unit] : picks) {
            // For each pick the parameter entry is activated before its unit, so the unit applies
            // to that entry.
            emit params->activated(entry);
            const int i = units->findText(unit);
            // A unit name missing from the list fails here instead of activating index -1.
            ASSERT_GE(i, 0) << unit.toStdString();
            emit units->activated(i);
        }
        // Command1 keeps the picks, Command2 drops them.
        Child<QPushButton>(p, ok ? "Command1" : "Command2")->click();
    }
};

}  // namespace

TEST_F(ColumnsDialog, OpensOnTheProjectAndOkStores) {
    test::OnModal(
        [] { Columns::Display(); },
        [](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), "Column Properties");
            // The template opens with both widths in inches and X in feet.
            EXPECT_EQ(Units(d), (QStringList{"[ in ]", "[ in ]", "[ ft ]"}));
            EXPECT_EQ(Child<QLabel>(d, "Unit(2)")->property("tag").toString(), "vColumnXC");
            auto* grid = Child<GridView>(d, "F1Book1");
            EXPECT_TRUE(grid->horizontalHeader()->isVisible());
            EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), " Xo");
            Book& g = *grid->book();
            // The template's two columns, at 4.25 and 9.75 ft.
            EXPECT_EQ(g.CellNumber(1, kColumnX), 4.25);
            EXPECT_EQ(g.CellNumber(2, kColumnX), 9.75);
            EXPECT_FALSE(
                Child<QPushButton>(d, "cmdPlanView")->isEnabled());  // no preview installed
            // Command3 is OK; it stores the grid without any message box.
            Child<QPushButton>(d, "Command3")->click();
        });
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_TRUE(platform.prompter.shown.empty());
    const int s = project().SheetIndex(kColumnsSheet);
    // Only the two template rows are stored.
    EXPECT_EQ(project().SheetLastUsedRow(s), 2);
    EXPECT_EQ(project().SheetCellNumber(s, 2, kColumnX), 9.75);
}

// A failing row becomes the first visible one, its cell the active cell, the grid focused.
TEST_F(ColumnsDialog, RefusedOkShowsTheCell) {
    struct Case {
        const char* width;
        const char* xo;
        int col;
        const char* message;
    };
    // The first case's X of 14 is not less than the template's 14 ft; the second's width of 100 is
    // too wide while X 7.1 is fine, so each refusal points at a different column.
    const Case cases[] = {
        {"30", "14", kColumnX, "Distance Xo must be less than total length of rururur."},
        {"100", "7.1", kColumnWidth, "Column width can't be larger than rururur width."},
    };
    for (const Case& c : cases) {
        std::vector<test::Row> rows;
        // 39 valid rows with X from 1.5 to 11 ft in steps of 0.25, so the bad row is 40, below the
        // first screen.
        for (int i = 0; i < 39; ++i) rows.push_back({"30", "30", test::N(1.5 + 0.25 * i)});
        rows.push_back({c.width, "30", c.xo});
        SetRows(kColumnsSheet, rows);
        const nlohmann::json before = test::BookContent(project());
        platform.prompter.shown.clear();
        Columns d(project());
        Activate(d);
        Child<QPushButton>(d, "Command3")->click();
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        // The refusal scrolls row 40 to the top and makes the failing cell active.
        EXPECT_EQ(d.GridBook().FirstVisibleRow(), 40);
        EXPECT_EQ(d.GridBook().ActiveRow(), 40);
        EXPECT_EQ(d.GridBook().ActiveCol(), c.col);
        EXPECT_EQ(d.focusWidget(), Child<GridView>(d, "F1Book1"));
        EXPECT_TRUE(d.isVisible());
        // A refusal writes nothing to the project.
        EXPECT_TRUE(test::BookContent(project()) == before);
    }
}

TEST_F(ColumnsDialog, AnOpenCellEditIsCommittedBeforeOk) {
    Columns d(project());
    Activate(d);
    auto* grid = Child<GridView>(d, "F1Book1");
    grid->setFocus();
    d.GridBook().SetActiveCell(2, kColumnX);
    // Typing leaves the cell in edit mode, so the 8 exists only in the editor until OK commits it.
    test::Type(grid, "8");
    ASSERT_TRUE(grid->IsEditing());
    Child<QPushButton>(d, "Command3")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(project().SheetCellNumber(project().SheetIndex(kColumnsSheet), 2, kColumnX), 8);
}

// Plan View draws the saved sections and the columns as edited, the open cell edit included;
// without a preview installed the button is disabled.
TEST_F(ColumnsDialog, PlanViewShowsTheColumnsAsEdited) {
    {
        Columns d(project());
        // Built with no preview installed, the button is disabled from construction.
        EXPECT_FALSE(Child<QPushButton>(d, "cmdPlanView")->isEnabled());
    }
    const Book* sections = nullptr;
    std::string sectionsSheet, columnsSheet;
    double xo = 0;
    // Records what the preview receives: the sections book and sheet, the columns sheet, and X of
    // row 2 from the columns source.
    setPlanViewPreview([&](const PlanViewSource& s, const PlanViewSource& c) {
        sections = &s.book;
        sectionsSheet = s.sheet;
        columnsSheet = c.sheet;
        xo = c.book.SheetCellNumber(c.book.SheetIndex(c.sheet), 2, kColumnX);
    });
    Columns d(project());
    Activate(d);
    auto* grid = Child<GridView>(d, "F1Book1");
    grid->setFocus();
    d.GridBook().SetActiveCell(2, kColumnX);
    test::Type(grid, "8");
    Child<QPushButton>(d, "cmdPlanView")->click();
    // Removed at once so later tests see no preview.
    setPlanViewPreview({});
    // Sections come from the project itself, while the columns carry the open edit 8; the project
    // keeps 9.75, so Plan View stores nothing.
    EXPECT_EQ(sections, &project());
    EXPECT_EQ(sectionsSheet, "Sections");
    EXPECT_EQ(columnsSheet, "Columns");
    EXPECT_EQ(xo, 8);
    EXPECT_EQ(project().SheetCellNumber(project().SheetIndex(kColumnsSheet), 2, kColumnX), 9.75);
}

TEST_F(ColumnsDialog, ChangeUnitsThroughThePicker) {
    {
        Columns d(project());
        Activate(d);
        auto* change = Child<QPushButton>(d, "Change");
        test::OnModal([change] { change->click(); },
                      [](QWidget& p) {
                          // Entry 2 is the X parameter: to inches, 4.25 ft × 12 = 51 and 9.75 × 12
                          // = 117.
                          Pick(p, {{2, "inch"}}, true);
                      });
        EXPECT_EQ(Units(d), (QStringList{"[ in ]", "[ in ]", "[ in ]"}));
        EXPECT_DOUBLE_EQ(d.GridBook().CellNumber(1, kColumnX), 51);
        EXPECT_DOUBLE_EQ(d.GridBook().CellNumber(2, kColumnX), 117);

        test::OnModal([change] { change->click(); },
                      [](QWidget& p) {
                          // Picking foot for the widths and then cancelling leaves the labels and
                          // the 30 in width unchanged.
                          Pick(p, {{0, "foot"}}, false);
                      });
        EXPECT_EQ(Units(d), (QStringList{"[ in ]", "[ in ]", "[ in ]"}));
        EXPECT_DOUBLE_EQ(d.GridBook().CellNumber(1, kColumnWidth), 30);

        Child<QPushButton>(d, "Command3")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(platform.prompter.shown.empty());
        // OK stores the chosen unit in the project under the parameter's name, as both
        // abbreviation and full name.
        EXPECT_EQ(GetParamUSUnit(project(), "Column X-Coordinate"), "in");
        EXPECT_EQ(GetParamUSUnitName(project(), "Column X-Coordinate"), "inch");
    }
    // An SI project: the widths from cm to mm.
    ConvertSystemUnits(project(), kSystemSI);
    SetCellInt(project(), kSystem, kSystemSI);
    Columns d(project());
    Activate(d);
    auto* change = Child<QPushButton>(d, "Change");
    test::OnModal([change] { change->click(); },
                  [](QWidget& p) {
                      Pick(p, {{0, "millimeter"}}, true);
                  });
    EXPECT_EQ(Units(d)[0], "[ mm ]");
    EXPECT_NEAR(d.GridBook().CellNumber(1, kColumnWidth), 762, 762e-12);
}

TEST_F(ColumnsDialog, RightClickOpensTheListEditorAndCancelWritesNothing) {
    const nlohmann::json before = test::BookContent(project());
    Book* edited = nullptr;
    bool counts = true;
    // Records the grid it is given and whether a count or current pointer was passed, then writes
    // a cell so Cancel can be shown to discard grid edits.
    RecordEditorDialog::SetListEditor([&](Book& grid, int* count, int* current, QWidget*) {
        edited = &grid;
        counts = count || current;
        grid.SetCellNumber(3, 1, 30);
    });
    Columns d(project());
    Activate(d);
    emit Child<GridView>(d, "F1Book1")->CellRightClick(1, 1, QPoint());
    EXPECT_EQ(edited, &d.GridBook());
    // Both pointers are null: the columns dialog passes neither.
    EXPECT_FALSE(counts);
    Child<QPushButton>(d, "Command1")->click();
    // Command1 is Help, asking for topic 28.
    EXPECT_EQ(platform.help.calls.back().second, 28);
    Child<QPushButton>(d, "Command2")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The cell written by the list editor stays in the dialog's grid only; Cancel leaves the
    // project as it was.
    EXPECT_TRUE(test::BookContent(project()) == before);
    EXPECT_FALSE(programState().ProjectModified);
}
