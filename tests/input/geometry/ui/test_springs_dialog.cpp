// The soil-springs dialog offscreen: the switches, typing into the grid, the unit pop-up, the
// refused OKs with their cells, OK, Cancel, and the books after each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "input/geometry/ui/Springs.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "support/UnitFakes.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/ui/GridView.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::ui;
using fundara::test::Child;
using fundara::test::Key;
using fundara::test::Type;

namespace {

using Row = std::vector<std::string>;

class SpringsDialog : public ::testing::Test {
protected:
    SpringsDialog() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    // Writes each non-empty string into the grid's current sheet at 1-based row and column. Empty
    // strings are skipped, so {} or "" leave a row or cell blank.
    static void Fill(Book& grid, const std::vector<Row>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty())
                    grid.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    }
    // Selects the removed-springs sheet and reads the From and To texts of every row up to the
    // last used one, so blank rows in the middle show as {"", ""}.
    static std::vector<Row> Texts(Book& book) {
        SelectSheet(book, kRemovedSpringsSheet);
        std::vector<Row> rows;
        for (int r = 1; r <= book.LastUsedRow(); ++r)
            rows.push_back({book.CellText(r, kRemovedFrom), book.CellText(r, kRemovedTo)});
        return rows;
    }
    // Adds n pinned supports at x = 2, 4, …, 2n, enough to satisfy or fail the two-support rule
    // tested in SwitchesAndTheSupportsCheck.
    void AddSupports(int n) {
        const int s = project.SheetIndex(kSupportsSheet);
        for (int r = 1; r <= n; ++r) {
            project.SetSheetCellNumber(s, r, kSupportX, 2.0 * r);
            project.SetSheetCellText(s, r, kSupportType, kPinnedSupport);
        }
    }
    test::ScopedPlatform platform;
    test::ScriptedChooser chooser;
    Book project;
};

}  // namespace

// The dialog edits its own grid book, separate from the project, yet opens showing the project's
// stored range 1 to 3 with both switches on and the unit ft.
TEST_F(SpringsDialog, OpensOnTheProject) {
    const int sheet = project.SheetIndex(kRemovedSpringsSheet);
    project.SetSheetCellNumber(sheet, 1, kRemovedFrom, 1);
    project.SetSheetCellNumber(sheet, 1, kRemovedTo, 3);
    Springs d(project, chooser);
    EXPECT_EQ(d.windowTitle(), "Soil Springs");
    EXPECT_TRUE(Child<QCheckBox>(d, "SpringBox(0)")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(d, "SpringBox(1)")->isChecked());
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2")->text(), "ft");
    EXPECT_EQ(Child<QPushButton>(d, "Command3")->text(), "OK");
    EXPECT_EQ(Child<QPushButton>(d, "Command1")->text(), "Help");
    Book& grid = d.GridBook();
    EXPECT_EQ(grid.SheetName(1), "Removed Springs");
    EXPECT_EQ(grid.ColumnHeading(1), "From");
    EXPECT_EQ(grid.ColumnHeading(2), "To");
    EXPECT_EQ(Texts(grid), (std::vector<Row>{{"1", "3"}}));
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Typing "1" on the view opens a cell editor. Tab commits it and moves to column 2, and Return
// commits the "2". processEvents lets each commit finish before the next key. Row 2 stays blank,
// and OK stores the rows with the blank one dropped. Flags 3 follow from both switches being left
// on.
TEST_F(SpringsDialog, TypedRangesAreStoredCompacted) {
    Springs d(project, chooser);
    d.show();
    auto* view = Child<GridView>(d, "F1Book1");
    Book& grid = d.GridBook();
    view->setFocus();
    grid.SetActiveCell(1, 1);
    auto editor = [view] {
        return qobject_cast<QWidget*>(view->indexWidget(view->currentIndex()));
    };
    Type(view, "1");
    ASSERT_NE(editor(), nullptr);
    Key(editor(), Qt::Key_Tab);
    QApplication::processEvents();
    Type(view, "2");
    ASSERT_NE(editor(), nullptr);
    Key(editor(), Qt::Key_Return);
    QApplication::processEvents();
    Fill(grid, {{}, {}, {"5", "5"}});
    EXPECT_EQ(Texts(grid), (std::vector<Row>{{"1", "2"}, {"", ""}, {"5", "5"}}));
    Child<QPushButton>(d, "Command3")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Texts(project), (std::vector<Row>{{"1", "2"}, {"5", "5"}}));
    EXPECT_EQ(GetParamUSUnit(project, "Removed Spring Location"), "ft");
    EXPECT_EQ(GetCellInt(project, kSpringFlags), 3);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Each case leaves one row invalid: a From with no To, a non-number, a negative To, and From 4
// above To 3. The refused cell becomes active and the first visible row, focus goes to the grid,
// and the project keeps its content.
TEST_F(SpringsDialog, RefusedOkShowsTheCellAndWritesNothing) {
    const nlohmann::json before = test::BookContent(project);
    struct Case {
        std::vector<Row> rows;
        const char* message;
        int row, col;
    };
    const Case cases[] = {
        {{{"1", "2"}, {"3", ""}}, "Invalid range.", 2, 2},
        {{{"1", "2"}, {"x", "3"}}, "Invalid data type.", 2, 1},
        {{{"1", "-1"}}, "FROM and TO values less than zero not allowed.", 1, 2},
        {{{"0", "1"}, {"4", "3"}}, "FROM values greater than TO values are not allowed.", 2, 1},
    };
    for (const Case& c : cases) {
        platform.prompter.shown.clear();
        Springs d(project, chooser);
        d.show();
        Fill(d.GridBook(), c.rows);
        Child<QPushButton>(d, "Command3")->click();
        ASSERT_EQ(platform.prompter.shown.size(), 1u) << c.message;
        EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(d.GridBook().ActiveRow(), c.row) << c.message;
        EXPECT_EQ(d.GridBook().ActiveCol(), c.col) << c.message;
        EXPECT_EQ(d.GridBook().FirstVisibleRow(), c.row) << c.message;
        EXPECT_EQ(d.focusWidget(), Child<GridView>(d, "F1Book1")) << c.message;
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(test::BookContent(project) == before) << c.message;
    }
}

// Read from the cases, the flags are 1 for generate alone, 2 for remove-tension alone and 0 for
// neither. Remove-tension is refused with one support but stored with two. The template is
// reloaded each pass because an accepted OK writes the flags.
TEST_F(SpringsDialog, SwitchesAndTheSupportsCheck) {
    struct Case {
        bool generate, removeTension;
        int supports;
        int stored;  // -1: refused
    };
    for (const Case& c : {Case{true, false, 0, 1}, Case{false, true, 2, 2},
                          Case{false, false, 2, 0}, Case{false, true, 1, -1}}) {
        LoadBuiltinBook(project, kProjectTemplateBook);
        AddSupports(c.supports);
        platform.prompter.shown.clear();
        const nlohmann::json before = test::BookContent(project);
        Springs d(project, chooser);
        d.show();
        Child<QCheckBox>(d, "SpringBox(0)")->setChecked(c.generate);
        Child<QCheckBox>(d, "SpringBox(1)")->setChecked(c.removeTension);
        Fill(d.GridBook(), {{"1", "2"}});
        Child<QPushButton>(d, "Command3")->click();
        if (c.stored >= 0) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(GetCellInt(project, kSpringFlags), c.stored);
            continue;
        }
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text,
                  "Springs can NOT be removed without adding\nat least two (2) supports.");
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(test::BookContent(project) == before);
    }
}

// Choosing in over ft multiplies each number by 12 (2.5 gives 30, 10 gives 120). The text "abc"
// and the blank row are left as they are. Picking in again when already in changes nothing.
TEST_F(SpringsDialog, UnitChangeConvertsTheGridAndOkRecordsTheUnit) {
    Springs d(project, chooser);
    d.show();
    Fill(d.GridBook(), {{"2.5", "10"}, {}, {"10", "10"}, {"abc", "2.5"}});
    chooser.answers.push_back("in");
    Child<QPushButton>(d, "CmdUnit1")->click();
    EXPECT_EQ(chooser.offered.back(), "ft");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2")->text(), "in");
    EXPECT_EQ(d.focusWidget(), Child<GridView>(d, "F1Book1"));
    EXPECT_EQ(Texts(d.GridBook()),
              (std::vector<Row>{{"30", "120"}, {"", ""}, {"120", "120"}, {"abc", "30"}}));
    chooser.answers.push_back("in");
    Child<QPushButton>(d, "CmdUnit2")->click();
    EXPECT_EQ(Texts(d.GridBook()),
              (std::vector<Row>{{"30", "120"}, {"", ""}, {"120", "120"}, {"abc", "30"}}));
    // OK reports "abc" as a type error rather than a range error. After it is replaced with 12,
    // the three filled rows are stored compacted and the unit is recorded as in.
    Child<QPushButton>(d, "Command3")->click();  // the typo is refused, not a range
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Invalid data type.");
    d.GridBook().SetCellEntry(3, 1, "12");
    Child<QPushButton>(d, "Command3")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Texts(project), (std::vector<Row>{{"30", "120"}, {"120", "120"}, {"12", "30"}}));
    EXPECT_EQ(GetParamUSUnit(project, "Removed Spring Location"), "in");
}

// Both Cancel and the close box must discard a filled row, a switch change and a unit change.
// Command1 then opens help page 79.
TEST_F(SpringsDialog, CancelWritesNothingAndHelpOpensItsPage) {
    const nlohmann::json before = test::BookContent(project);
    for (bool closeBox : {false, true}) {
        Springs d(project, chooser);
        d.show();
        Fill(d.GridBook(), {{"1", "2"}});
        Child<QCheckBox>(d, "SpringBox(1)")->setChecked(false);
        chooser.answers.push_back("in");
        Child<QPushButton>(d, "CmdUnit2")->click();
        if (closeBox)
            d.close();
        else
            Child<QPushButton>(d, "Command2")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(test::BookContent(project) == before);
    }
    Springs d(project, chooser);
    Child<QPushButton>(d, "Command1")->click();
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0], (std::pair<std::string, int>{"Fundara.chm", 79}));
}

// Display works on the global data book, so it is reloaded each pass. Unchecking remove-tension
// and pressing OK stores flags 1, while Cancel keeps the template's 3 and leaves the project
// unmodified.
TEST_F(SpringsDialog, DisplayMarksTheProjectModifiedOnOkAlone) {
    Book& data = RurururDataBook();
    for (const char* button : {"Command2", "Command3"}) {
        LoadBuiltinBook(data, kProjectTemplateBook);
        programState() = ProgramState{};
        test::DuringDisplay act([button] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            Child<QCheckBox>(*d, "SpringBox(1)")->setChecked(false);
            Child<QPushButton>(*d, button)->click();
        });
        Springs::Display();
        ASSERT_TRUE(act.ran);
        const bool ok = std::string_view(button) == "Command3";
        EXPECT_EQ(programState().ProjectModified, ok) << button;
        EXPECT_EQ(GetCellInt(data, kSpringFlags), ok ? 1 : 3) << button;
    }
}
