/*
 * Drives the report page view of a shown main window over a small report book filled in by the
 * fixture. The tests cover the zoom box, the sheet list and its stepper, the page keys, the quick
 * menu, the page's width against the zoom, the column width dialog and scrolling to the last row.
 * The fixture names three sheets, gives each five columns and 60 rows of text in column A, builds
 * the sheet list and turns the report view on. Tests find the view's children by object name and
 * compare them with the report book's current sheet, zoom and active cell.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "app/ShellFixture.h"
#include "app/ui/ColWidth.h"
#include "app/ui/FundaraWindow.h"
#include "app/ui/ReportPageView.h"
#include "report/ReportView.h"
#include "support/QtDialogs.h"
#include "workbook/ui/GridView.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

class ReportPageTest : public ShellFixture {
protected:
    ReportPageTest() {
        // owned and window are built by their member initialisers before this body runs, so the
        // pointer handed over is already the window. From here the installed main window owns it.
        setMainWindow(std::unique_ptr<MainWindowServices>(owned));
        SetReportBookView();
        Book& r = ReportBook();
        r.SetSheetCount(3);
        for (int s = 1; s <= 3; ++s) {
            r.SetCurrentSheet(s);
            r.SetSheetName(s, "Sheet " + std::to_string(s));
            // The column limit applies to the current sheet, which is why it is set inside the
            // loop after SetCurrentSheet.
            r.SetColLimit(5);
            for (int row = 1; row <= 60; ++row) r.SetCellText(row, 1, "Row " + std::to_string(row));
        }
        r.SetCurrentSheet(1);
        window.resize(900, 650);
        window.show();
        QApplication::setActiveWindow(&window);
        // The list is filled only after the sheets are named, so it reads "Sheet 1" to "Sheet 3".
        FillSheetList();
        window.ToggleReportView(true);
    }
    // Types into the zoom box as a user does: the box takes the focus and the keys.
    void TypeZoom(const QString& text) {
        QComboBox* box = window.ZoomBox();
        // A mouse focus reason makes the box take the focus as it would from a click.
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        // Selecting all first makes the typed text replace what the box shows.
        box->lineEdit()->selectAll();
        Type(box, text);
        // Until the box is left it holds the raw text, so "abc" is still there at this point.
        ASSERT_EQ(box->currentText(), text);
    }
    // A click on the page.
    void LeaveZoomBox() { window.PageView()->Grid()->setFocus(Qt::MouseFocusReason); }
    // A sheet's zoom is read by switching to it and back, which leaves the current sheet as it
    // was.
    int SheetZoom(int sheet) {
        const int current = ReportBook().CurrentSheet();
        ReportBook().SetCurrentSheet(sheet);
        const int zoom = ReportBook().ZoomPercent();
        ReportBook().SetCurrentSheet(current);
        return zoom;
    }
    FundaraWindow* owned = new FundaraWindow(settings);  // the installed main window owns it
    FundaraWindow& window = *owned;
};

}  // namespace

TEST_F(ReportPageTest, ZoomBoxTextIsHeldWhenLeft) {
    struct Case {
        const char* typed;
        const char* shown;
        int zoom;
    };
    // Leaving by Enter, by Tab and by a click on the page all apply the typed zoom.
    enum class Leave { Enter, Tab, Click };
    QComboBox* box = window.ZoomBox();
    GridView* grid = window.PageView()->Grid();
    for (Leave leave : {Leave::Enter, Leave::Tab, Leave::Click}) {
        for (const Case& c :
             {Case{"5", "10%", 10}, Case{"1000", "400%", 400}, Case{"abc", "10%", 10},
              Case{"99999", "100%", 100}, Case{"150.9", "150%", 150}}) {
            TypeZoom(c.typed);
            if (leave == Leave::Enter) Key(box, Qt::Key_Return, "\r");
            if (leave == Leave::Tab) Key(box, Qt::Key_Tab, "\t");
            if (leave == Leave::Click) LeaveZoomBox();
            EXPECT_FALSE(box->hasFocus()) << c.typed;
            EXPECT_EQ(box->currentText().toStdString(), c.shown) << c.typed;
            // The zoom applies to every sheet, not only the current one.
            for (int s = 1; s <= 3; ++s) EXPECT_EQ(SheetZoom(s), c.zoom) << c.typed;
        }
    }
    // After Enter the page has the keys: Page Down pages instead of changing the zoom.
    TypeZoom("90");
    Key(box, Qt::Key_Return, "\r");
    EXPECT_TRUE(grid->hasFocus());
    auto* bar = Child<QScrollBar>(*window.PageView(), "VScroll1");
    const int before = bar->value();
    // After Enter the grid holds the focus, so Page Down goes to the page.
    Key(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), before);
    EXPECT_EQ(box->currentText(), "90%");

    // A choice from the list acts at once, keeps the current sheet, and gives the page the
    // focus back, the box then reading what applies.
    ReportBook().SetCurrentSheet(2);
    box->setFocus(Qt::MouseFocusReason);
    box->setCurrentIndex(5);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's choice from
    // the list would.
    emit box->activated(5);  // "120"
    EXPECT_EQ(ReportBook().CurrentSheet(), 2);
    EXPECT_EQ(ReportBook().ZoomPercent(), 120);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(box->currentText(), "120%");
}

TEST_F(ReportPageTest, SheetListAndStepper) {
    auto* list = Child<QListWidget>(*window.PageView(), "lstSheet");
    auto* stepper = Child<QScrollBar>(*window.PageView(), "HScroll2");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(stepper->maximum(), 3);
    // List rows count from 0 and sheets from 1, so row 2 is sheet 3.
    list->setCurrentRow(2);
    EXPECT_EQ(ReportBook().CurrentSheet(), 3);
    EXPECT_EQ(stepper->value(), 3);
    stepper->setValue(2);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(ReportBook().CurrentSheet(), 2);

    // With a single sheet the stepper's range shrinks to 1 to 1.
    window.SetSheetList({"Only"});
    EXPECT_EQ(stepper->minimum(), 1);
    EXPECT_EQ(stepper->maximum(), 1);

    // The focus events go straight to the list, so the status text is tested without moving the
    // real focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(list, &in);
    EXPECT_EQ(Child<QLabel>(window, "Panel1")->text().toStdString(),
              "To select more than one page press shift key while pressing Up or Down keys.");
    QApplication::sendEvent(list, &out);
    EXPECT_EQ(Child<QLabel>(window, "Panel1")->text(), "Ready.");
}

TEST_F(ReportPageTest, PageKeysScrollThePageNotTheGrid) {
    GridView* grid = window.PageView()->Grid();
    auto* bar = Child<QScrollBar>(*window.PageView(), "VScroll1");
    // v holds the page bar's range (min, max) and its page step (large).
    const ScrollRange v = window.PageView()->Layout().v;
    ASSERT_GT(v.max, v.min);
    bar->setValue(static_cast<int>(v.min));
    ReportBook().SetActiveCell(1, 1);
    Key(grid, Qt::Key_PageDown);
    // One Page Down moves the bar by one page step, capped at max, while the grid's active cell
    // stays in row 1.
    EXPECT_EQ(bar->value(), std::min(v.min + v.large, v.max));
    EXPECT_EQ(ReportBook().ActiveRow(), 1);
    Key(grid, Qt::Key_PageUp);
    // The second Page Up is clamped at min, so two presses always end at the top.
    Key(grid, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), v.min);
}

TEST_F(ReportPageTest, QuickMenuOverTheGridAndTheBackgroundOnly) {
    int pops = 0;
    QObject::connect(window.PageView(), &ReportPageView::quickMenuRequested, [&] { ++pops; });
    // The quick menu is asked for on the right button's release, so only releases are sent.
    auto release = [](QWidget* w, QPoint at) {
        QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    QWidget* background = Child<QWidget>(*window.PageView(), "ReportView");
    GridView* grid = window.PageView()->Grid();
    release(grid->viewport(), QPoint(20, 10));
    EXPECT_EQ(pops, 1);
    // The page's margin (its top-left corner) is neither.
    const QRect gridInBackground = grid->geometry();
    // A point 5 pixels above and to the left of the grid lies in the page's margin.
    release(background, gridInBackground.topLeft() - QPoint(5, 5));
    EXPECT_EQ(pops, 1);
    // Right of the page lies the background (at 50 % the page is narrow).
    SetReportZoom(50);
    window.PageView()->ReSizeControls();
    release(background, QPoint(background->width() - 5, 5));
    EXPECT_EQ(pops, 2);
}

TEST_F(ReportPageTest, ThePageDoublesFromFiftyToOneHundredPercent) {
    auto pageWidth = [&](int zoom) {
        SetReportZoom(zoom);
        window.SetZoomText(std::to_string(zoom));
        window.PageView()->ReSizeControls();
        QApplication::processEvents();
        const QImage shot = window.PageView()->grab().toImage();
        const QColor page = window.palette().color(QPalette::Base);
        // The page is the run of page-coloured pixels on a row just below its top edge.
        const int y = 30;
        int first = -1, last = -1;
        // The page's width is the span from its first to its last page-coloured pixel on that row,
        // counted inclusively.
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)) == page) {
                if (first < 0) first = x;
                last = x;
            }
        shot.save(QString("/tmp/page-%1.png").arg(zoom));
        return last - first + 1;
    };
    const int half = pageWidth(50);
    const int full = pageWidth(100);
    // A tolerance of 3 pixels allows for rounding at each zoom.
    EXPECT_NEAR(full, 2 * half, 3) << half << " " << full;
}

TEST_F(ReportPageTest, ColumnWidthDialogKeysAndCancel) {
    GridView* grid = window.PageView()->Grid();
    // The field shows the stored width in its own unit: 2304 reads as "9.000".
    ReportBook().SetColumnWidth(1, 1, 2304);
    // The lambda runs while Display's modal dialog is up, and act.ran records that it did.
    DuringDisplay act([&] {
        auto* dialog = qobject_cast<ColWidth*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The grid is disabled while the dialog is up and enabled again once it closes.
        EXPECT_FALSE(grid->isEnabled());
        auto* field = Child<QLineEdit>(*dialog, "ColWidthField");
        EXPECT_EQ(field->text(), "9.000");
        field->clear();
        // The field drops a second dot, and it refuses letters and a minus sign.
        Type(field, "1.2.3");
        EXPECT_EQ(field->text(), "1.23");
        Type(field, "a-");
        EXPECT_EQ(field->text(), "1.23");
        field->clear();
        // An empty field is refused with a message, and the dialog stays open for another try.
        Child<QPushButton>(*dialog, "OkCmd")->click();  // refused: the dialog stays
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, "Numeric value required.");
        EXPECT_TRUE(dialog->isVisible());
        Child<QPushButton>(*dialog, "CancelCmd")->click();
    });
    ColWidth::Display(ReportBook(), grid, &window);
    EXPECT_TRUE(act.ran);
    EXPECT_TRUE(grid->isEnabled());
    // Cancel leaves the column at the width it had before the dialog.
    EXPECT_EQ(ReportBook().ColumnWidth(1), 2304);
}

// With the bar at its end the sheet's last row stands whole on the page, above the page's
// bottom edge, at any zoom.
TEST_F(ReportPageTest, AtTheBarsEndTheLastRowStandsOnThePage) {
    ReportPageView* view = window.PageView();
    auto* bar = Child<QScrollBar>(*view, "VScroll1");
    GridView* grid = view->Grid();
    for (int zoom : {100, 50, 200}) {
        SetReportZoom(zoom);
        window.SetZoomText(std::to_string(zoom));
        view->ReSizeControls();
        // The bar is moved only after ReSizeControls, so its maximum belongs to the zoom just set.
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible()) << zoom;
        const int last = 59;  // row 60 of the sheet
        const int bottom = grid->rowViewportPosition(last) + grid->rowHeight(last);
        // A top edge above 0 means the row stands on the page and has not been scrolled past.
        EXPECT_GT(grid->rowViewportPosition(last), 0) << zoom;
        EXPECT_LE(bottom, grid->viewport()->height()) << zoom;
    }
}
