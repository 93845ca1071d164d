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
        setMainWindow(std::unique_ptr<MainWindowServices>(owned));
        SetReportBookView();
        Book& r = ReportBook();
        r.SetSheetCount(3);
        for (int s = 1; s <= 3; ++s) {
            r.SetCurrentSheet(s);
            r.SetSheetName(s, "Sheet " + std::to_string(s));
            r.SetColLimit(5);
            for (int row = 1; row <= 60; ++row) r.SetCellText(row, 1, "Row " + std::to_string(row));
        }
        r.SetCurrentSheet(1);
        window.resize(900, 650);
        window.show();
        QApplication::setActiveWindow(&window);
        FillSheetList();
        window.ToggleReportView(true);
    }
    // Leaves the zoom box with a typed text.
    void TypeZoom(const QString& text) {
        window.ZoomBox()->setEditText(text);
        LeaveZoomBox();
    }
    void LeaveZoomBox() {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(window.ZoomBox()->lineEdit(), &out);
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
    for (const Case& c : {Case{"5", "10%", 10}, Case{"1000", "400%", 400}, Case{"abc", "10%", 10},
                          Case{"99999", "100%", 100}, Case{"150.9", "150%", 150}}) {
        TypeZoom(c.typed);
        EXPECT_EQ(window.ZoomBox()->currentText().toStdString(), c.shown) << c.typed;
        for (int s = 1; s <= 3; ++s) {
            ReportBook().SetCurrentSheet(s);
            EXPECT_EQ(ReportBook().ZoomPercent(), c.zoom) << c.typed;
        }
        ReportBook().SetCurrentSheet(1);
    }
    // A choice from the list acts at once and keeps the current sheet.
    ReportBook().SetCurrentSheet(2);
    QComboBox* box = window.ZoomBox();
    box->setCurrentIndex(5);
    emit box->activated(5);  // "120"
    EXPECT_EQ(ReportBook().CurrentSheet(), 2);
    EXPECT_EQ(ReportBook().ZoomPercent(), 120);
    LeaveZoomBox();
    EXPECT_EQ(box->currentText(), "120%");
}

TEST_F(ReportPageTest, SheetListAndStepper) {
    auto* list = Child<QListWidget>(*window.PageView(), "lstSheet");
    auto* stepper = Child<QScrollBar>(*window.PageView(), "HScroll2");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(stepper->maximum(), 3);
    list->setCurrentRow(2);
    EXPECT_EQ(ReportBook().CurrentSheet(), 3);
    EXPECT_EQ(stepper->value(), 3);
    stepper->setValue(2);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(ReportBook().CurrentSheet(), 2);

    window.SetSheetList({"Only"});
    EXPECT_EQ(stepper->minimum(), 1);
    EXPECT_EQ(stepper->maximum(), 1);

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
    const ScrollRange v = window.PageView()->Layout().v;
    ASSERT_GT(v.max, v.min);
    bar->setValue(static_cast<int>(v.min));
    ReportBook().SetActiveCell(1, 1);
    Key(grid, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), std::min(v.min + v.large, v.max));
    EXPECT_EQ(ReportBook().ActiveRow(), 1);
    Key(grid, Qt::Key_PageUp);
    Key(grid, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), v.min);
}

TEST_F(ReportPageTest, QuickMenuOverTheGridAndTheBackgroundOnly) {
    int pops = 0;
    QObject::connect(window.PageView(), &ReportPageView::quickMenuRequested, [&] { ++pops; });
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
    EXPECT_NEAR(full, 2 * half, 3) << half << " " << full;
}

TEST_F(ReportPageTest, ColumnWidthDialogKeysAndCancel) {
    GridView* grid = window.PageView()->Grid();
    ReportBook().SetColumnWidth(1, 1, 2304);
    DuringDisplay act([&] {
        auto* dialog = qobject_cast<ColWidth*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(grid->isEnabled());
        auto* field = Child<QLineEdit>(*dialog, "ColWidthField");
        EXPECT_EQ(field->text(), "9.000");
        field->clear();
        Type(field, "1.2.3");
        EXPECT_EQ(field->text(), "1.23");
        Type(field, "a-");
        EXPECT_EQ(field->text(), "1.23");
        field->clear();
        Child<QPushButton>(*dialog, "OkCmd")->click();  // refused: the dialog stays
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, "Numeric value required.");
        EXPECT_TRUE(dialog->isVisible());
        Child<QPushButton>(*dialog, "CancelCmd")->click();
    });
    ColWidth::Display(ReportBook(), grid, &window);
    EXPECT_TRUE(act.ran);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(ReportBook().ColumnWidth(1), 2304);
}
