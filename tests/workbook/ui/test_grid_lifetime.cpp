/*
 * Checks that a GridView stays sound while its Book changes, disappears or is swapped under it,
 * often with a cell editor open. Each test builds a book and a view and drives the view with
 * synthetic keys from the test support helpers. It then asserts that an entry lands only on the
 * sheet it was started on, that no prompt is raised, and that neither side keeps calling into an
 * object that is gone. Poke is the common stress step after each change: paint, move, extend,
 * type, commit, then paint again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <memory>

#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ui/GridView.h"

using namespace fundara;
using namespace fundara::ui;

using fundara::test::Key;
using fundara::test::Type;

namespace {

// The editor is the index widget at the current index, so this is null whenever no edit is open;
// callers must check it before sending keys to it.
QLineEdit* EditorOf(GridView& v) {
    return qobject_cast<QLineEdit*>(v.indexWidget(v.currentIndex()));
}

// Runs queued events, such as deferred commits and layout updates, so the assertions that follow
// see their effect.
void Settle() { QApplication::processEvents(); }

// Exercises the grid the way a user would after a change under it: paint, move, extend,
// type, commit.
void Poke(GridView& v) {
    // grab paints the whole view against whatever the book holds now.
    v.grab();
    Key(&v, Qt::Key_Down);
    Key(&v, Qt::Key_Right, {}, Qt::ShiftModifier);
    Key(&v, Qt::Key_PageDown);
    Key(&v, Qt::Key_Home, {}, Qt::ControlModifier);
    Key(&v, Qt::Key_7, "7");
    // Typing 7 need not leave an editor open, so Return is sent only when one exists.
    if (QLineEdit* e = EditorOf(v)) Key(e, Qt::Key_Return);
    Settle();
    v.grab();
}

TEST(GridLifetime, SheetsChangingUnderTheViewWithAnOpenEditor) {
    test::ScopedPlatform p;
    Book book;
    book.SetSheetCount(3);
    book.SetSheetName(1, "One");
    book.SetSheetName(2, "Two");
    book.SetSheetName(3, "Three");
    GridView view;
    view.resize(500, 300);
    view.SetBook(&book);
    view.show();
    Settle();

    // The shown sheet is deleted while a cell of it is being edited: the entry does not
    // land in the sheet that takes its place.
    book.SetCellText(1, 1, "one");
    book.SetCurrentSheet(1);
    Key(&view, Qt::Key_X, "x");
    ASSERT_TRUE(view.IsEditing());
    // Sheet 1 is deleted while its editor holds x; the sheet named Two becomes current, and the
    // pending x must not be written into its A1.
    book.DeleteSheets(1, 1);
    Settle();
    EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Two");
    if (QLineEdit* e = EditorOf(view)) Key(e, Qt::Key_Return);
    Settle();
    EXPECT_EQ(book.GetCellType(1, 1), CellType::Blank) << book.CellText(1, 1);
    Poke(view);

    // More and fewer sheets, another current sheet, smaller limits.
    book.SetSheetCount(6);
    book.SetCurrentSheet(6);
    Poke(view);
    // An editor is opened at (400, 40) on sheet 6, which the drop to one sheet then removes.
    book.SetActiveCell(400, 40);
    Key(&view, Qt::Key_9, "9");
    book.SetSheetCount(1);
    Poke(view);
    // The new limits leave the earlier active cell outside the sheet, and Poke still paints and
    // moves.
    book.SetRowLimit(50);
    book.SetColLimit(5);
    Poke(view);
    // Row 50, column 5 is the last cell under the new limits, so Down and Shift+Right push past
    // both edges.
    book.SetActiveCell(50, 5);
    Key(&view, Qt::Key_Down);
    Key(&view, Qt::Key_Right, {}, Qt::ShiftModifier);
    Poke(view);
    book.EmptyBook();
    Poke(view);
    // Everything between BeginChanges and RollbackChanges is undone: four sheets and a far active
    // cell appear and vanish before the next Poke.
    book.BeginChanges();
    book.SetSheetCount(4);
    book.SetCurrentSheet(3);
    book.SetActiveCell(1000, 3);
    book.RollbackChanges();
    Poke(view);
    // Loading the JSON of a freshly built Book replaces the whole content at once.
    book.LoadBookJson(Book().BookJson());
    Poke(view);
    // None of the steps above may raise a prompt; the streamed text of the first prompt is read
    // only when the expectation fails.
    EXPECT_TRUE(p.prompter.shown.empty()) << p.prompter.shown.front().text;
    view.SetBook(nullptr);
}

TEST(GridLifetime, AnEntryCommittedAfterTheSheetChangedGoesNowhere) {
    test::ScopedPlatform p;
    Book book;
    book.SetSheetCount(2);
    GridView view;
    view.SetBook(&book);
    view.show();
    Settle();
    Key(&view, Qt::Key_X, "x");
    ASSERT_NE(EditorOf(view), nullptr);
    Key(EditorOf(view), Qt::Key_Return);  // the editor commits a moment later
    book.SetCurrentSheet(2);              // meanwhile another sheet is shown...
    Key(&view, Qt::Key_Y, "y");           // ...and a cell of it is being edited
    Settle();
    // After events run, the committed x is in A1 of neither sheet; here the current sheet is 2.
    EXPECT_EQ(book.GetCellType(1, 1), CellType::Blank) << book.CellText(1, 1);
    ASSERT_TRUE(view.IsEditing());
    Key(EditorOf(view), Qt::Key_Return);
    Settle();
    EXPECT_EQ(book.CellText(1, 1), "y");
    // The y went to sheet 2; reading sheet 1 by number shows that the x did not land there either.
    EXPECT_EQ(book.SheetCellText(1, 1, 1), "");
    // Enter in the editor also moved the active cell from row 1 to row 2.
    EXPECT_EQ(book.ActiveRow(), 2);
    view.SetBook(nullptr);
}

TEST(GridLifetime, ViewDestroyedBeforeTheBookLeavesNoListener) {
    test::ScopedPlatform p;
    Book book;
    {
        // This view is destroyed directly, with an editor open, at the end of the scope.
        GridView view;
        view.SetBook(&book);
        view.show();
        Key(&view, Qt::Key_1, "1");  // an open editor too
        Settle();
    }
    {
        // This view is destroyed through its parent when the unique_ptr goes out of scope.
        auto parent = std::make_unique<QWidget>();
        auto* view = new GridView(parent.get());
        view->SetBook(&book);
        parent->show();
        Settle();
    }
    // The book notifies nobody that is gone.
    book.SetCellText(1, 1, "x");
    book.SetSheetCount(2);
    book.SetCurrentSheet(2);
    book.SetActiveCell(5, 5);
    // Reaching this line without a crash is the whole check.
    SUCCEED();
}

TEST(GridLifetime, AnotherBookAndNoBook) {
    test::ScopedPlatform p;
    auto a = std::make_unique<Book>();
    Book b;
    GridView view;
    view.SetBook(a.get());
    view.show();
    Key(&view, Qt::Key_1, "1");
    view.SetBook(&b);
    Settle();
    a.reset();  // the first book may go once the grid shows another
    Poke(view);
    // With no book attached, Poke must still paint and handle keys.
    view.SetBook(nullptr);
    Poke(view);
    b.SetCellText(2, 2, "b");
    view.SetBook(&b);
    // Book cell (2, 2) is model index (1, 1), since the model counts from 0.
    EXPECT_EQ(view.gridModel()->index(1, 1).data().toString(), "b");
    view.SetBook(nullptr);
}

TEST(GridLifetime, KeyHandlerThatTakesTheBookAway) {
    test::ScopedPlatform p;
    Book book;
    GridView view;
    view.SetBook(&book);
    view.show();
    // The handler runs from inside the view's own key handling, so SetBook(nullptr) and the sheet
    // changes happen while that handling is still on the stack.
    QObject::connect(&view, &GridView::GridKeyDown, [&](GridKey& key) {
        if (key.key == Qt::Key_Delete) view.SetBook(nullptr);
        if (key.key == Qt::Key_Insert) book.SetSheetCount(3), book.SetCurrentSheet(3);
    });
    Key(&view, Qt::Key_Insert);
    Key(&view, Qt::Key_Delete);
    Poke(view);
    EXPECT_EQ(view.book(), nullptr);
}

}  // namespace

// Destroying the book at the end of the inner scope leaves the view with no book; repaint then
// runs with nothing attached.
TEST(GridLifetime, ABookDestroyedBeforeItsViewLeavesTheViewEmpty) {
    GridView view;
    {
        Book book;
        book.SetCellNumber(1, 1, 5);
        view.SetBook(&book);
        view.resize(300, 200);
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.book(), &book);
    }
    EXPECT_EQ(view.book(), nullptr);
    view.repaint();
    QApplication::processEvents();
}

TEST(GridLifetime, AMovedBookLetsItsViewGoAndAnAssignedBookKeepsItsView) {
    GridView first, second;
    Book a, b;
    a.SetCellNumber(1, 1, 1);
    b.SetCellNumber(1, 1, 2);
    first.SetBook(&a);
    second.SetBook(&b);
    Book moved(std::move(a));  // a's view lets go
    EXPECT_EQ(first.book(), nullptr);
    b = std::move(moved);  // b keeps its view and shows the new content
    EXPECT_EQ(second.book(), &b);
    // The second view's model reads A1 of b, which now holds the 1 that a held.
    EXPECT_EQ(second.model()->data(second.model()->index(0, 0)).toString(), "1");
}
