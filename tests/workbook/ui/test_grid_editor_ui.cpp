// The grid editor, the find/replace dialog and the fill-series dialog, offscreen: typing,
// menu commands and the books after every closing path.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <functional>

#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/DesignerFrm.h"
#include "workbook/ui/GridModel.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/Replace.h"
#include "workbook/ui/Series.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Child;
using fundara::test::DuringDisplay;
using fundara::test::Key;
using fundara::test::ScopedPlatform;
using fundara::test::Type;

namespace {

// The point-load list: records in rows 1, 3, 5, 6, 7; row 2 empty, row 4 blanks only.
void PointLoads(Book& b) {
    // The list has five columns, each 1440 twips wide. SetCellEntry takes text as typed, so "TRUE"
    // is stored as a logical and "=C1*2" as a formula, as the save test confirms.
    b.SetBookTitle("Point Loads");
    b.SetColLimit(5);
    const char* headings[] = {"Load Case", "Active", "Po", "Mo", "Xo"};
    for (int c = 1; c <= 5; ++c) {
        b.SetColumnHeading(c, headings[c - 1]);
        b.SetColumnWidthTwips(c, 1440);
    }
    const char* rows[7][5] = {
        {"LL1", "TRUE", "-3.68", "-3.69", "4.25"}, {"", "", "", "", ""},
        {"DL1", "FALSE", "=C1*2", "0", "9.75"},    {"", "", "", "", ""},
        {"WL", "TRUE", "1.5", "0", "2"},           {"DL4", "TRUE", "-2", "0", "7"},
        {"LL4", "TRUE", "-1", "0", "12"},
    };
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 5; ++c) b.SetCellEntry(r, c, rows[r - 1][c - 1]);
    // Single spaces in columns 1 and 3 make row 4 blank-only instead of empty.
    b.SetCellText(4, 1, " ");
    b.SetCellText(4, 3, " ");
}

// Gives the window now running modally, or null when there is none or it is of another type.
template <typename T>
T* Modal() {
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

QAction* Item(QWidget& form, const char* name) { return Child<QAction>(form, name); }

class GridEditorUi : public ::testing::Test {
protected:
    // programState() outlives each test, so the SeriesAccepted flag is reset here. The JSON taken
    // here is what the discard tests compare against.
    GridEditorUi() {
        PointLoads(caller);
        before = caller.BookJson();
        programState().SeriesAccepted = false;
    }

    // Runs Display with `act` inside it; an editor still open afterwards is closed without
    // saving. Tells whether `act` left the editor closed.
    bool Edit(const std::function<void(DesignerFrm&, GridView&, Book&)>& act,
              bool passCounts = true) {
        bool closedByAct = false;
        // An ASSERT failing inside this lambda returns only from the lambda.
        DuringDisplay during([&] {
            auto* form = Modal<DesignerFrm>();
            ASSERT_NE(form, nullptr);
            GridView* grid = Child<GridView>(*form, "Designer");
            act(*form, *grid, *grid->book());
            // This is read before the fallback close, so it reflects act alone.
            closedByAct = !form->isVisible();
            if (form->isVisible()) Item(*form, "mnuClose")->trigger();
        });
        // With passCounts, n and current go in by address and a save may change them. The fixture
        // starts them at 7 and 3, so the list opens with A3 selected.
        if (passCounts)
            DesignerFrm::Display(caller, &n, &current);
        else
            DesignerFrm::Display(caller);
        EXPECT_TRUE(during.ran);
        return closedByAct;
    }
    QString Status(QWidget& form) {
        return Child<QStatusBar>(form, "StatusBar1")->currentMessage();
    }

    ScopedPlatform p;
    Book caller;
    std::string before;
    int n = 7, current = 3;
};

TEST_F(GridEditorUi, DisplayShowsTheCallersListSizedToItsColumns) {
    Edit([&](DesignerFrm& form, GridView& grid, Book& list) {
        EXPECT_EQ(form.windowTitle(), "Point Loads");
        // The selection starts on the caller's current record, row 3.
        EXPECT_EQ(list.Selection(), "A3");
        EXPECT_EQ(list.ColLimit(), 5);
        EXPECT_EQ(grid.gridModel()->headerData(1, Qt::Horizontal).toString(), "Active");
        EXPECT_EQ(grid.columnWidth(0), TwipsToPixels(1440, grid.logicalDpiX()));
        EXPECT_EQ(Status(form), "Right click mouse for more options");
        EXPECT_EQ(form.width(), TwipsToPixels(8250, form.logicalDpiX()));
        EXPECT_EQ(grid.width(), TwipsToPixels(8150, form.logicalDpiX()));
        QStringList items;
        for (QAction* a : Child<QMenu>(form, "mnuEdit")->actions())
            items << (a->isSeparator() ? "|" : a->text());
        EXPECT_EQ(items,
                  QStringList({"Cu&t", "&Copy", "&Paste", "&Select All", "|", "Fill &Down",
                               "Fill &Series", "|", "&Insert Rows", "Delete Rows", "|", "&Find...",
                               "&Replace...", "|", "Close and Save", "Close Without Saving"}));
        // None of the edit items has a keyboard shortcut.
        for (QAction* a : Child<QMenu>(form, "mnuEdit")->actions())
            EXPECT_TRUE(a->shortcut().isEmpty());
    });
    EXPECT_EQ(caller.BookJson(), before);
}

TEST_F(GridEditorUi, AFarCurrentRecordIsInViewAndTheTopOtherwise) {
    // The grid's rows are 0-based, so record row r is grid row r-1. With 80 rows, row 75 lies
    // beyond the first screen and must be scrolled into view. Row 3 must leave the view at the
    // top.
    for (int r = 8; r <= 80; ++r) caller.SetCellText(r, 1, "L" + std::to_string(r));
    for (int row : {3, 75}) {
        current = row;
        Edit([&](DesignerFrm&, GridView& grid, Book&) {
            const int y = grid.rowViewportPosition(row - 1);
            EXPECT_GE(y, 0) << row;
            EXPECT_LE(y + grid.rowHeight(row - 1), grid.viewport()->height()) << row;
            if (row == 3) {
                EXPECT_EQ(grid.rowAt(0), 0);
            }
        });
    }
}

// Four Down presses move the selection from A3 to A7.
TEST_F(GridEditorUi, CloseAndSaveHandsBackThePackedList) {
    const bool closed = Edit([&](DesignerFrm& form, GridView& grid, Book& list) {
        for (int i = 0; i < 4; ++i) Key(&grid, Qt::Key_Down);
        EXPECT_EQ(list.Selection(), "A7");
        Item(form, "mnuCloseSave")->trigger();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(p.prompter.shown.empty());
    // The save drops the empty row 2 and the blank-only row 4, so the five records close up into
    // rows 1 to 5. The formula keeps "C1*2" and is recalculated: -3.68 * 2 = -7.36. n becomes the
    // 5 records, and current follows the selection at save time: row 7 packed to row 5.
    const char* names[] = {"LL1", "DL1", "WL", "DL4", "LL4", ""};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(caller.CellText(r, 1), names[r - 1]) << r;
    EXPECT_EQ(caller.GetCellType(2, 2), CellType::Logical);
    EXPECT_EQ(caller.CellText(2, 2), "FALSE");
    EXPECT_EQ(caller.CellFormula(2, 3), "C1*2");
    EXPECT_DOUBLE_EQ(caller.CellNumber(2, 3), -7.36);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(current, 5);
}

// A character typed on the grid opens an in-cell editor. The rest of the field goes into that
// editor, and Tab moves on. An empty field is skipped with a bare Tab, which leaves the third cell
// of row 8 empty.
TEST_F(GridEditorUi, ATypedRecordWithAnEmptyFieldIsRefused) {
    const bool closed = Edit([&](DesignerFrm& form, GridView& grid, Book& list) {
        list.SetActiveCell(8, 1);
        auto editor = [&] {
            return qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        };
        for (const char* field : {"LL9", "TRUE", "", "0", "1"}) {
            if (*field) {
                Type(&grid, QString(field).left(1));
                Type(editor(), QString(field).mid(1));
                Key(editor(), Qt::Key_Tab);
            } else {
                Key(&grid, Qt::Key_Tab);
            }
        }
        EXPECT_EQ(list.CellText(8, 1), "LL9");
        EXPECT_EQ(list.GetCellType(8, 2), CellType::Logical);
        Item(form, "mnuCloseSave")->trigger();
        // The refused save has already packed the edited list, so row 8 is now row 6. The caller,
        // n and current stay as passed.
        ASSERT_EQ(p.prompter.shown.size(), 1u);
        EXPECT_EQ(p.prompter.shown[0].text, "Records can not have empty fields");
        EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(list.CellText(6, 1), "LL9");  // rows 2 and 4 are gone
        EXPECT_EQ(list.LastUsedRow(), 6);
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(caller.BookJson(), before);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(current, 3);
}

// The three discard paths run in turn, each after a change and a row deletion. Only the close box
// asks before closing, so one question is shown over all three.
TEST_F(GridEditorUi, EveryDiscardLeavesTheCallerAsPassed) {
    const std::vector<std::pair<const char*, std::function<void(DesignerFrm&, GridView&)>>> paths =
        {
            {"Close Without Saving",
             [](DesignerFrm& f, GridView&) { Item(f, "mnuClose")->trigger(); }},
            {"Esc", [](DesignerFrm&, GridView& g) { fundara::test::PressEscape(&g); }},
            {"close box, No",
             [this](DesignerFrm& f, GridView&) {
                 p.prompter.Answer(MsgAnswer::No);
                 f.close();
             }},
        };
    for (const auto& [name, closeBy] : paths) {
        const auto& close = closeBy;  // a lambda captures a variable, not a binding
        // Clears the shown list before each path, so the count checked after the loop covers only
        // the final path.
        p.prompter.shown.clear();
        const bool closed = Edit([&](DesignerFrm& form, GridView& grid, Book& list) {
            list.SetCellText(1, 1, "changed");
            list.SetSelection("A1:A3");
            Item(form, "mnuDeleteRows")->trigger();
            close(form, grid);
        });
        EXPECT_TRUE(closed) << name;
        EXPECT_EQ(caller.BookJson(), before) << name;
        EXPECT_EQ(n, 7) << name;
        EXPECT_EQ(current, 3) << name;
    }
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].text, "Save changes to list?");
    EXPECT_EQ(p.prompter.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
}

// The first Esc drops the typed "Z" and leaves row 3 as "DL1". The second Esc, on the grid itself,
// closes the editor with nothing saved.
TEST_F(GridEditorUi, EscInACellEditorCancelsOnlyThatEdit) {
    const bool closed = Edit([&](DesignerFrm& form, GridView& grid, Book& list) {
        Type(&grid, "Z");
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        fundara::test::PressEscape(editor);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(list.CellText(3, 1), "DL1");
        fundara::test::PressEscape(&grid);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(caller.BookJson(), before);
}

TEST_F(GridEditorUi, TheCloseBoxCancelStaysAndYesSaves) {
    // An earlier discard first.
    Edit([&](DesignerFrm& form, GridView&, Book&) { Item(form, "mnuClose")->trigger(); });
    // Cancel leaves the form open and the caller untouched. Yes then saves, so two questions are
    // shown. Rows 2 and 4 are packed away, which puts LL4 at row 5. The active row 2 becomes
    // current.
    const bool closed = Edit([&](DesignerFrm& form, GridView&, Book& list) {
        p.prompter.Answer(MsgAnswer::Cancel);
        form.close();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(caller.BookJson(), before);
        list.SetActiveCell(2, 1);
        p.prompter.Answer(MsgAnswer::Yes);
        form.close();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(p.prompter.shown.size(), 2u);
    EXPECT_EQ(caller.CellText(5, 1), "LL4");
    EXPECT_EQ(n, 5);
    EXPECT_EQ(current, 2);
}

// Deleting every row leaves no record, so the save clears the caller. n and current come back as
// 1, not 0.
TEST_F(GridEditorUi, SavingAnEmptyListClearsTheCaller) {
    Edit([&](DesignerFrm& form, GridView&, Book&) {
        Item(form, "mnuSelectAll")->trigger();
        Item(form, "mnuDeleteRows")->trigger();
        Item(form, "mnuCloseSave")->trigger();
    });
    EXPECT_EQ(caller.LastUsedRow(), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(current, 1);
}

// With A3:B4 selected, two whole rows are inserted at row 3, moving DL1 to row 5 and the last used
// row from 7 to 9. Deleting A3:A4 takes them out again. Fill down over A1:E3 copies row 1's
// entries into rows 2 and 3 in all five columns.
TEST_F(GridEditorUi, RowCommandsAndFillDownFromTheMenu) {
    Edit([&](DesignerFrm& form, GridView&, Book& list) {
        list.SetSelection("A3:B4");
        Item(form, "mnuInsertRows")->trigger();
        EXPECT_EQ(list.CellText(5, 1), "DL1");
        EXPECT_EQ(list.LastUsedRow(), 9);
        list.SetSelection("A3:A4");
        Item(form, "mnuDeleteRows")->trigger();
        EXPECT_EQ(list.CellText(3, 1), "DL1");
        list.SetSelection("A1:E3");
        Item(form, "mnuDown")->trigger();
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(list.CellEntry(2, c), list.CellEntry(1, c));
            EXPECT_EQ(list.CellEntry(3, c), list.CellEntry(1, c));
        }
        // Fault mended: rows pushed off the sheet are refused with the sheet's message.
        Item(form, "mnuSelectAll")->trigger();
        // With every row selected, inserting would push rows off the sheet. The insert is refused
        // and the list is compared against this copy.
        const std::string kept = list.BookJson();
        Item(form, "mnuInsertRows")->trigger();
        ASSERT_EQ(p.prompter.shown.size(), 1u);
        EXPECT_EQ(p.prompter.shown[0].text, "Cells would be moved off the sheet.");
        EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(list.BookJson(), kept);
    });
    EXPECT_EQ(caller.BookJson(), before);
}

TEST_F(GridEditorUi, FillSeriesThroughTheSeriesDialog) {
    const struct {
        const char* stop;
        std::vector<std::string> expected;
    } cases[] = {{"", {"1", "3", "5", "7", "9"}}, {"6", {"1", "3", "5", "x", "x"}}};
    for (const auto& c : cases) {
        Book list;
        list.SetColLimit(2);
        list.SetCellNumber(1, 1, 1);
        for (int r = 2; r <= 5; ++r) list.SetCellText(r, 1, "x");
        DuringDisplay during([&] {
            auto* form = Modal<DesignerFrm>();
            ASSERT_NE(form, nullptr);
            Book& edited = *Child<GridView>(*form, "Designer")->book();
            edited.SetSelection("A1:A5");
            DuringDisplay series([&] {
                auto* dialog = Modal<Series>();
                ASSERT_NE(dialog, nullptr);
                // While the series dialog is modal the grid is disabled, and it is enabled again
                // once the dialog closes.
                EXPECT_FALSE(Child<GridView>(*form, "Designer")->isEnabled());
                EXPECT_TRUE(Child<QRadioButton>(*dialog, "SeriesIn(1)")->isChecked());
                Child<QLineEdit>(*dialog, "Step")->setText("2");
                Child<QLineEdit>(*dialog, "StopVal")->setText(c.stop);
                Child<QPushButton>(*dialog, "Command1")->click();
            });
            Item(*form, "mnuSeries")->trigger();
            EXPECT_TRUE(series.ran);
            EXPECT_TRUE(Child<GridView>(*form, "Designer")->isEnabled());
            for (int r = 1; r <= 5; ++r) EXPECT_EQ(edited.CellText(r, 1), c.expected[r - 1]) << r;
            Item(*form, "mnuClose")->trigger();
        });
        // Display is called without counts here. The OK click still sets the shared SeriesAccepted
        // flag.
        DesignerFrm::Display(list);
        EXPECT_TRUE(during.ran);
        EXPECT_TRUE(programState().SeriesAccepted);
    }
}

// Each hovered item puts its hint in the status bar, and both close items show "Ready". Hiding the
// menu shows a right-click text worded differently from the one shown at opening.
TEST_F(GridEditorUi, MenuHintsFollowTheHighlightedItem) {
    Edit([&](DesignerFrm& form, GridView&, Book&) {
        auto* menu = Child<QMenu>(form, "mnuEdit");
        const std::pair<const char*, const char*> table[] = {
            {"mnuCut", "Moves the selected cells to the Clipboard."},
            {"mnuCopy", "Copy selected cells to clipboard."},
            {"mnuPaste", "Paste data into selected cells from the Clipboard."},
            {"mnuSelectAll", "Selects all cells."},
            {"mnuDown", "Copies top row to rest of selections."},
            {"mnuSeries", "Fills selected cell range with numbers."},
            {"mnuInsertRows", "Insert entire rows."},
            {"mnuDeleteRows", "Delete selected rows."},
            {"mnuFind", "Find cells containing specified text."},
            {"mnuReplace", "Replaces specified text with different text."},
            {"mnuCloseSave", "Ready"},
            {"mnuClose", "Ready"},
        };
        for (const auto& [name, hint] : table) {
            emit menu->hovered(Item(form, name));
            EXPECT_EQ(Status(form), hint) << name;
        }
        emit menu->aboutToHide();
        EXPECT_EQ(Status(form), "Click right mouse button for more options");
        emit Child<QMenuBar>(form, "MenuBar")->hovered(menu->menuAction());
        EXPECT_EQ(Status(form), "Ready");
    });
}

TEST_F(GridEditorUi, ARightClickPopsUpTheEditMenu) {
    Edit([&](DesignerFrm& form, GridView& grid, Book&) {
        auto* menu = Child<QMenu>(form, "mnuEdit");
        // The press lands inside grid row 1, column 1, that is cell B2. The menu is hidden again
        // so that Edit can close the form.
        const QPoint pos(grid.columnViewportPosition(1) + 5, grid.rowViewportPosition(1) + 5);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos),
                          grid.viewport()->mapToGlobal(QPointF(pos)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    });
}

TEST_F(GridEditorUi, ClipboardFailuresAreWordedOrSilent) {
    Edit([&](DesignerFrm& form, GridView&, Book& list) {
        list.SetSelection("A1:B1");
        Item(form, "mnuCopy")->trigger();
        // A copy gives tab-separated cells with a closing newline. Pasting it at A9 writes into
        // columns 1 and 2.
        EXPECT_EQ(QApplication::clipboard()->text(), "LL1\tTRUE\n");
        list.SetActiveCell(9, 1);
        Item(form, "mnuPaste")->trigger();
        EXPECT_EQ(list.CellText(9, 2), "TRUE");
        EXPECT_TRUE(p.prompter.shown.empty());

        // A used cell in the sheet's last row makes Select All cover a block that copy and cut
        // refuse. Cut leaves the cells as they were.
        list.SetRowLimit(Book::kMaxRows);
        list.SetCellText(Book::kMaxRows, 5, "far");
        Item(form, "mnuSelectAll")->trigger();  // too large a block to copy
        for (const char* name : {"mnuCopy", "mnuCut"}) {
            p.prompter.shown.clear();
            Item(form, name)->trigger();
            ASSERT_EQ(p.prompter.shown.size(), 1u) << name;
            EXPECT_EQ(p.prompter.shown[0].text, "Only one selected range is allowed.");
            EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
        }
        EXPECT_EQ(list.CellText(1, 1), "LL1");  // nothing cut
        p.prompter.shown.clear();
        // A seven-column block does not fit the five-column list, and the paste is dropped without
        // a message.
        QApplication::clipboard()->setText("1\t2\t3\t4\t5\t6\t7\n");  // wider than the list
        list.SetActiveCell(10, 1);
        Item(form, "mnuPaste")->trigger();
        EXPECT_TRUE(p.prompter.shown.empty());
        EXPECT_EQ(list.CellText(10, 1), "");
    });
}

// ---- Find and replace -----------------------------------------------------------------------

class FindReplaceUi : public ::testing::Test {
protected:
    FindReplaceUi() {
        // "LL1" appears with several letter cases, inside "LL14" and beside "DL1", so matching by
        // case, by whole cell and by part can be told apart.
        const char* cells[3][3] = {{"LL1", "x", "LL14"}, {"y", "ll1", "z"}, {"DL1", "LL1", "aa"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) book.SetCellText(r, c, cells[r - 1][c - 1]);
        book.SetActiveCell(1, 1);
        grid.SetBook(&book);
    }
    // The grid is detached from the book here, in the destructor body, before either member is
    // destroyed.
    ~FindReplaceUi() override { grid.SetBook(nullptr); }

    ScopedPlatform p;
    Book book;
    GridView grid;
};

TEST_F(FindReplaceUi, TheFindDialogBecomesTheReplaceDialog) {
    DuringDisplay during([&] {
        auto* dialog = Modal<Replace>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(grid.isEnabled());
        EXPECT_EQ(dialog->windowTitle(), "Find");
        auto* replace = Child<QPushButton>(*dialog, "ReplaceCmd");
        EXPECT_EQ(replace->text(), "Replace...");
        EXPECT_TRUE(Child<QLineEdit>(*dialog, "ReplaceWith")->isHidden());
        EXPECT_TRUE(Child<QLabel>(*dialog, "Label2")->isHidden());
        EXPECT_TRUE(Child<QPushButton>(*dialog, "ReplaceAllCmd")->isHidden());
        EXPECT_EQ(Child<QComboBox>(*dialog, "Combo1")->currentText(), "By Rows");
        // Searching from A1 by rows, ignoring case and matching parts of cells, finds C1 ("LL14"),
        // B2, B3, then wraps to A1 and back to C1. The start cell A1 itself comes last.
        Type(Child<QLineEdit>(*dialog, "FindWhat"), "ll1");
        auto* next = Child<QPushButton>(*dialog, "FindNextCmd");
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            next->click();
            seen << QString::fromStdString(book.Selection());
        }
        EXPECT_EQ(seen, QStringList({"C1", "B2", "B3", "A1", "C1"}));
        // The first click only turns the Find dialog into the Replace dialog.
        replace->click();  // searches nothing
        EXPECT_EQ(book.Selection(), "C1");
        EXPECT_EQ(dialog->windowTitle(), "Replace");
        EXPECT_EQ(replace->text(), "Replace");
        EXPECT_FALSE(Child<QLineEdit>(*dialog, "ReplaceWith")->isHidden());
        EXPECT_FALSE(Child<QPushButton>(*dialog, "ReplaceAllCmd")->isHidden());
        Child<QPushButton>(*dialog, "CloseCmd")->click();
    });
    Replace::Find(grid);
    EXPECT_TRUE(during.ran);
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST_F(FindReplaceUi, ReplaceReplaceAllAndNotFound) {
    DuringDisplay during([&] {
        auto* dialog = Modal<Replace>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Replace");
        EXPECT_EQ(Child<QPushButton>(*dialog, "ReplaceCmd")->text(), "&Replace");
        auto* what = Child<QLineEdit>(*dialog, "FindWhat");
        auto* with = Child<QLineEdit>(*dialog, "ReplaceWith");
        what->setText("LL1");
        with->setText("X");
        // Only the matched part is replaced: C1 "LL14" becomes "X4", and then B2 "ll1" becomes "X"
        // regardless of case.
        Child<QPushButton>(*dialog, "ReplaceCmd")->click();
        EXPECT_EQ(book.CellText(1, 3), "X4");
        Child<QPushButton>(*dialog, "ReplaceCmd")->click();
        EXPECT_EQ(book.CellText(2, 2), "X");
        what->setText("a");
        with->setText("ab");
        // Replace All turns "aa" into "abab", so the inserted "a" is not matched again.
        Child<QPushButton>(*dialog, "ReplaceAllCmd")->click();
        EXPECT_EQ(book.CellText(3, 3), "abab");
        EXPECT_TRUE(p.prompter.shown.empty());
        what->setText("q");
        Child<QPushButton>(*dialog, "FindNextCmd")->click();
        ASSERT_EQ(p.prompter.shown.size(), 1u);
        EXPECT_EQ(p.prompter.shown[0].text, "Matching pattern NOT found.");
        EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Exclamation);
        // Match case and entire cells from the check boxes, by columns.
        what->setText("LL1");
        Child<QCheckBox>(*dialog, "MatchCase")->setChecked(true);
        Child<QCheckBox>(*dialog, "EntireCell")->setChecked(true);
        Child<QComboBox>(*dialog, "Combo1")->setCurrentIndex(1);
        // Searching by columns with match case and entire cell on, from B2 the search finds B3 in
        // the same column. It then passes over C1 "LL14" and wraps to A1.
        Child<QPushButton>(*dialog, "FindNextCmd")->click();  // on from B2, the last replaced
        EXPECT_EQ(book.Selection(), "B3");
        Child<QPushButton>(*dialog, "FindNextCmd")->click();
        EXPECT_EQ(book.Selection(), "A1");
        dialog->close();
    });
    Replace::Search(grid);
    EXPECT_TRUE(during.ran);
}

// Neither call opens a dialog for an empty book, nor for a selection lying wholly past the only
// used cell A1. The grid stays enabled and no message is shown.
TEST_F(FindReplaceUi, NothingOpensOnAnEmptyListOrBeyondTheUsedCells) {
    for (int round = 0; round < 2; ++round) {
        Book empty;
        if (round == 1) {
            empty.SetCellText(1, 1, "a");
            empty.SetSelection("C3:D4");
        }
        grid.SetBook(&empty);
        DuringDisplay during([&] {
            if (auto* d = Modal<Replace>()) d->close();
        });
        Replace::Find(grid);
        Replace::Search(grid);
        EXPECT_FALSE(during.ran);
        EXPECT_TRUE(grid.isEnabled());
        grid.SetBook(nullptr);
    }
    EXPECT_TRUE(p.prompter.shown.empty());
}

// ---- Series -----------------------------------------------------------------------------------

TEST(SeriesUi, InvalidNumbersKeepTheDialogOpenWithTheFocusOnTheFault) {
    ScopedPlatform p;
    struct Case {
        const char* step;
        const char* stop;
        const char* focus;
    };
    // "1,5" is refused like "x", because a comma is not read as a decimal point. A bad stop value
    // moves the focus to StopVal. The trailing blanks of the message are compared exactly.
    const Case cases[] = {{"x", "", "Step"}, {"1,5", "", "Step"}, {"2", "abc", "StopVal"}};
    for (const Case& c : cases) {
        Series dialog;
        DuringDisplay during([&] {
            Child<QLineEdit>(dialog, "Step")->setText(c.step);
            Child<QLineEdit>(dialog, "StopVal")->setText(c.stop);
            Child<QPushButton>(dialog, "Command1")->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), Child<QLineEdit>(dialog, c.focus)) << c.step << c.stop;
            ASSERT_EQ(p.prompter.shown.size(), 1u);
            EXPECT_EQ(p.prompter.shown[0].text, "Number is NOT valid.      ");
            EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
            p.prompter.shown.clear();
            // Command2 closes the dialog without accepting it.
            Child<QPushButton>(dialog, "Command2")->click();
        });
        const SeriesAnswer a = dialog.ShowModal();
        EXPECT_TRUE(during.ran);
        EXPECT_FALSE(a.accepted);
    }
}

TEST(SeriesUi, OkAcceptsAndCancelOrTheCloseBoxDoNot) {
    ScopedPlatform p;
    struct Case {
        const char* what;
        std::function<void(Series&)> act;
        bool accepted;
    };
    const Case cases[] = {
        {"empty stop",
         [](Series& d) {
             Child<QLineEdit>(d, "Step")->setText("2");
             Child<QPushButton>(d, "Command1")->click();
         },
         true},
        {"blank stop",
         [](Series& d) {
             Child<QLineEdit>(d, "Step")->setText("2");
             Child<QLineEdit>(d, "StopVal")->setText("   ");
             Child<QPushButton>(d, "Command1")->click();
         },
         true},
        {"cancel",
         [](Series& d) {
             Child<QLineEdit>(d, "Step")->setText("2");
             Child<QPushButton>(d, "Command2")->click();
         },
         false},
        {"close box",
         [](Series& d) {
             Child<QLineEdit>(d, "Step")->setText("2");
             d.close();
         },
         false},
    };
    for (const Case& c : cases) {
        // The flag is set to the opposite of the expected value beforehand, so each case shows
        // that ShowModal wrote it. The step and direction come back even when the dialog is not
        // accepted.
        programState().SeriesAccepted = !c.accepted;
        Series dialog;
        DuringDisplay during([&] { c.act(dialog); });
        const SeriesAnswer a = dialog.ShowModal();
        EXPECT_TRUE(during.ran) << c.what;
        EXPECT_EQ(a.accepted, c.accepted) << c.what;
        EXPECT_EQ(programState().SeriesAccepted, c.accepted) << c.what;
        EXPECT_EQ(a.direction, SeriesDirection::Columns) << c.what;
        EXPECT_EQ(a.step, "2") << c.what;
    }
    EXPECT_TRUE(p.prompter.shown.empty());
    // Each opening starts from the design values.
    Series dialog;
    DuringDisplay during([&] {
        EXPECT_EQ(Child<QLineEdit>(dialog, "Step")->text(), "1");
        EXPECT_EQ(Child<QLineEdit>(dialog, "StopVal")->text(), "");
        // Choosing SeriesIn(0) gives Rows. The next opening of the same dialog has SeriesIn(1)
        // checked again.
        Child<QRadioButton>(dialog, "SeriesIn(0)")->setChecked(true);
        Child<QPushButton>(dialog, "Command1")->click();
    });
    EXPECT_EQ(dialog.ShowModal().direction, SeriesDirection::Rows);
    DuringDisplay again([&] {
        EXPECT_TRUE(Child<QRadioButton>(dialog, "SeriesIn(1)")->isChecked());
        dialog.reject();
    });
    dialog.ShowModal();
}

// ---- Looks
// ---------------------------------------------------------------------------------------

// Renders each window; with FUNDARA_SHOT_DIR set, saves them there as PNG for a look.
TEST_F(GridEditorUi, TheWindowsRender) {
    const QString dir = qEnvironmentVariable("FUNDARA_SHOT_DIR");
    auto shoot = [&](QWidget& w, const char* name) {
        // A null image means the window could not be rendered offscreen.
        const QImage image = w.grab().toImage();
        EXPECT_FALSE(image.isNull()) << name;
        if (!dir.isEmpty()) image.save(QDir(dir).filePath(QString(name) + ".png"));
    };
    Edit([&](DesignerFrm& form, GridView& grid, Book& list) {
        list.SetSelection("A3:E3");
        shoot(form, "DesignerFrm");
        DuringDisplay find([&] {
            auto* dialog = Modal<Replace>();
            ASSERT_NE(dialog, nullptr);
            shoot(*dialog, "Find");
            Child<QPushButton>(*dialog, "ReplaceCmd")->click();
            shoot(*dialog, "Replace");
            dialog->close();
        });
        Replace::Find(grid);
        DuringDisplay series([&] {
            auto* dialog = Modal<Series>();
            ASSERT_NE(dialog, nullptr);
            shoot(*dialog, "Series");
            dialog->reject();
        });
        // Opening the series dialog from the menu runs the DuringDisplay above, which renders it
        // and rejects it.
        Item(form, "mnuSeries")->trigger();
    });
}

}  // namespace
