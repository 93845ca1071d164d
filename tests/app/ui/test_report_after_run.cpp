// The report page view after real runs of the start-up project: the sheet list, the stepper and
// the sheet shown agree after a run, a Redesign and New; the page reaches every text; the view
// says when the input has changed since the run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "analysis/RunReport.h"
#include "app/ShellFixture.h"
#include "app/ui/FundaraWindow.h"
#include "app/ui/ReportPageView.h"
#include "report/DesignSections.h"
#include "report/DesignSectionsSeam.h"
#include "report/ReportManager.h"
#include "support/QtDialogs.h"
#include "workbook/ui/GridView.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

class ReportAfterRun : public ShellFixture {
protected:
    ReportAfterRun() {
        setMainWindow(std::unique_ptr<MainWindowServices>(owned));
        InstallReportBuilder();
        setDesignSections(std::make_unique<AciDesignSections>());
        window.resize(1400, 900);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~ReportAfterRun() override {
        setRunReport(nullptr);
        setDesignSections(nullptr);
    }
    void RunAnalysis() {
        DuringDisplay start([] {
            QWidget* run = QApplication::activeModalWidget();
            ASSERT_NE(run, nullptr);
            Child<QPushButton>(*run, "StartCmd")->click();
        });
        window.Action("mnuRunStart")->trigger();
        ASSERT_TRUE(start.ran);
        ASSERT_TRUE(programState().ResultsValid);
        QApplication::processEvents();
    }
    QListWidget* List() { return Child<QListWidget>(*window.PageView(), "lstSheet"); }
    QScrollBar* Stepper() { return Child<QScrollBar>(*window.PageView(), "HScroll2"); }
    // The list entry, the stepper and the sheet shown agree on `name`.
    void ExpectShown(const std::string& name) {
        QApplication::processEvents();
        Book& r = ReportBook();
        EXPECT_EQ(r.SheetName(r.CurrentSheet()), name);
        ASSERT_GE(List()->currentRow(), 0);
        EXPECT_EQ(List()->currentItem()->text().toStdString(), name);
        EXPECT_TRUE(List()->currentItem()->isSelected());
        EXPECT_EQ(Stepper()->value(), r.CurrentSheet());
    }
    FundaraWindow* owned = new FundaraWindow(settings);  // the installed main window owns it
    FundaraWindow& window = *owned;
};

TEST_F(ReportAfterRun, ListStepperAndSheetShownAgree) {
    RunAnalysis();
    ExpectShown("Basic Data");
    Book& r = ReportBook();
    const int last = r.SheetCount();
    ASSERT_EQ(r.SheetName(last), "Bot Longitudinal Steel");

    // A re-run on the last sheet: the stepper steps back from there.
    Stepper()->setValue(last);
    ExpectShown("Bot Longitudinal Steel");
    RunAnalysis();
    ExpectShown("Bot Longitudinal Steel");
    Stepper()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ExpectShown(r.SheetName(last - 1));

    // Redesign keeps the sheet shown and leaves every sheet it rebuilt with A1 selected.
    List()->setCurrentRow(1);
    ExpectShown("Loads");
    window.Action("mnuRedesign")->trigger();
    ExpectShown("Loads");
    for (int s = 1; s <= r.SheetCount(); ++s) {
        r.SetCurrentSheet(s);
        EXPECT_EQ(r.SelectionRange(), (CellRange{1, 1, 1, 1})) << r.SheetName(s);
    }
    r.SetCurrentSheet(2);

    // New: an empty report, an empty list, the stepper at its only sheet.
    shell().ProductId = "Fundara";
    shell().ActiveTemplatePath = work + "/NORMAL.FDX";
    WriteProject(shell().ActiveTemplatePath, shell().ProductId);
    window.Action("mnuFileNew")->trigger();
    EXPECT_TRUE(platform.prompter.shown.empty());
    QApplication::processEvents();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Stepper()->value(), 1);
    EXPECT_EQ(Stepper()->maximum(), 1);
    EXPECT_EQ(r.SheetCount(), 1);
}

TEST_F(ReportAfterRun, AnInputChangeSinceTheRunMarksTheReportOutOfDateUntilTheNextRun) {
    auto* notice = Child<QLabel>(*window.PageView(), "OutOfDate");
    auto* panel = Child<QLabel>(window, "Panel3");
    auto expectOutOfDate = [&](bool outOfDate, const char* step) {
        QApplication::processEvents();
        EXPECT_EQ(notice->isVisible(), outOfDate) << step;
        EXPECT_EQ(panel->isVisible(), outOfDate) << step;
        EXPECT_EQ(programState().ReportOutOfDate, outOfDate) << step;
    };
    // The point load's value typed, then OK (Command4) or Cancel (Command5).
    auto editPointLoad = [&](const char* button) {
        OnModal([&] { window.Action("mnuPointLoads")->trigger(); },
                [button](QWidget& d) {
                    Child<QLineEdit>(d, "Po")->setText("-40");
                    Child<QPushButton>(d, button)->click();
                });
    };

    RunAnalysis();
    expectOutOfDate(false, "run");
    editPointLoad("Command5");
    expectOutOfDate(false, "Cancel");
    OnModal([&] { window.Action("mnuPageSetup")->trigger(); },
            [](QWidget& d) { Child<QPushButton>(d, "Command1")->click(); });
    EXPECT_TRUE(programState().ProjectModified);
    expectOutOfDate(false, "Page Setup");

    editPointLoad("Command4");
    expectOutOfDate(true, "OK");
    EXPECT_EQ(notice->text(),
              "The input has changed since this analysis. Run Analysis to update the report.");
    EXPECT_EQ(panel->text(), "Report out of date");
    // Above the page, which keeps the rest of the view.
    const QWidget* background = Child<QWidget>(*window.PageView(), "ReportView");
    EXPECT_EQ(notice->geometry().top(), 0);
    EXPECT_LE(notice->geometry().bottom(), background->geometry().top());
    EXPECT_GE(background->geometry().height(), 100);

    RunAnalysis();
    expectOutOfDate(false, "second run");
    EXPECT_EQ(background->geometry().top(), 0);

    // An edit, then New: a new project has no report to be out of date.
    editPointLoad("Command4");
    expectOutOfDate(true, "second OK");
    shell().ProductId = "Fundara";
    shell().ActiveTemplatePath = work + "/NORMAL.FDX";
    WriteProject(shell().ActiveTemplatePath, shell().ProductId);
    platform.prompter.Answer(MsgAnswer::No);  // the edit is not saved
    window.Action("mnuFileNew")->trigger();
    expectOutOfDate(false, "New");
}

// After a run the new report takes the keys, and the menus' shortcuts act whatever holds the
// focus: Ctrl+A opens Save As from the zoom box (its select-all gives way), the report grid and
// the sheet list alike; the zoom box still takes a typed zoom.
TEST_F(ReportAfterRun, MenuShortcutsActWhereverTheFocusIs) {
    RunAnalysis();
    QApplication::setActiveWindow(&window);  // the run dialog gone, the window active again
    GridView* grid = window.PageView()->Grid();
    QComboBox* zoom = window.ZoomBox();
    EXPECT_EQ(QApplication::focusWidget(), grid);

    zoom->setFocus();
    zoom->lineEdit()->selectAll();
    QTest::keyClicks(zoom, "150");
    QTest::keyClick(zoom, Qt::Key_Return);
    EXPECT_EQ(zoom->currentText(), "150%");
    EXPECT_EQ(QApplication::focusWidget(), grid);

    for (QWidget* focus : {static_cast<QWidget*>(zoom), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(List())}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        platform.fileDialog.AnswerCancel();
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
        EXPECT_EQ(platform.fileDialog.shown[0].title, "Save As");
        platform.fileDialog.shown.clear();
        if (focus == zoom) EXPECT_FALSE(zoom->lineEdit()->hasSelectedText());
    }
    EXPECT_EQ(zoom->currentText(), "150%");
}

// Where the grid draws the end of a left-aligned text, in twips from the report's left edge.
std::int64_t TextEndTwips(GridView& grid, int row, int col) {
    const std::string text = ReportBook().CellText(row, col);
    const int end =
        grid.columnViewportPosition(col - 1) + grid.horizontalScrollBar()->value() + 2 +
        QFontMetrics(grid.CellFont(row, col)).horizontalAdvance(QString::fromStdString(text));
    return std::llround(end * 1440.0 / grid.logicalDpiX());
}

TEST_F(ReportAfterRun, ThePageReachesEveryTextAndGrowsWithTheColumns) {
    RunAnalysis();
    Book& r = ReportBook();
    GridView& grid = *window.PageView()->Grid();
    for (int s = 1; s <= r.SheetCount(); ++s) {
        List()->setCurrentRow(s - 1);
        QApplication::processEvents();
        const std::int64_t page = window.PageView()->Layout().page.width;
        // The heading's date in J4 spills past the sheet's last column.
        ASSERT_EQ(r.CellText(4, 9), "Date") << r.SheetName(s);
        EXPECT_LE(TextEndTwips(grid, 4, 10) + kReportInset, page) << r.SheetName(s);
        EXPECT_GT(grid.gridModel()->columnCount(), 10) << r.SheetName(s);
    }
    // The Loads sheet's second combination line, before and after column C is widened.
    List()->setCurrentRow(1);
    QApplication::processEvents();
    int row = 1;
    while (r.CellText(row, 2) != "Load Combinations") ++row;
    row += 3;
    ASSERT_EQ(r.CellText(row, 3).substr(0, 4), "2 ) ");
    const std::int64_t before = window.PageView()->Layout().page.width;
    EXPECT_LE(TextEndTwips(grid, row, 3) + kReportInset, before);
    r.SetColumnWidth(3, 3, r.ColumnWidth(3) * 3);
    QApplication::processEvents();
    const std::int64_t after = window.PageView()->Layout().page.width;
    EXPECT_GT(after, before);
    EXPECT_LE(TextEndTwips(grid, row, 3) + kReportInset, after);
}

}  // namespace
