// The intervals dialog offscreen: what it opens on, the switches and the grid's look, the
// refusals of OK, OK with the check of the model positions, the unit change, the menu
// "Intervals", the list editor, Cancel and Help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "analysis/ModelFixture.h"
#include "input/geometry/ui/Intervals.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/RecordEditors.h"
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

class IntervalsDialog : public test::ModelTest {
protected:
    IntervalsDialog() { programState() = ProgramState{}; }
    // The destructor clears the list editor hook, so the lambda that the right-click test installs
    // does not reach the tests that run after it.
    ~IntervalsDialog() override { RecordEditorDialog::SetListEditor({}); }

    // Lists every entry of the box in order, so that a whole drop-down can be compared with
    // Proposals in one assertion.
    static QStringList Items(QComboBox* box) {
        QStringList l;
        for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
        return l;
    }
    // The k-th proposal is first times k, for k from 1 to 25, formatted with the pattern "0.0000".
    // For example, in SI first is 0.3048, so the second proposal is formatted from 0.6096.
    static QStringList Proposals(double first) {
        QStringList l;
        for (int k = 1; k <= 25; ++k)
            l << QString::fromStdString(FormatNumber(first * k, "0.0000"));
        return l;
    }
    // Entry r goes to row r + 1 of column 1, because grid rows count from 1. An empty entry is
    // skipped, so {"2.3", "", "2.6"} leaves row 2 blank.
    static void Fill(Book& grid, const std::vector<std::string>& entries) {
        for (std::size_t r = 0; r < entries.size(); ++r)
            if (!entries[r].empty()) grid.SetCellEntry(static_cast<int>(r) + 1, 1, entries[r]);
    }
    // Finds a menu action by its object name.
    static QAction* Item(QDialog& d, const char* name) { return Child<QAction>(d, name); }
};

}  // namespace

// The template opens in feet with spacing 1. The location grid stays disabled and grey until
// EnableLocation is ticked, and then it turns white.
TEST_F(IntervalsDialog, OpensOnTheProject) {
    Intervals d(project());
    Activate(d);
    EXPECT_EQ(d.windowTitle(), "Intervals and Locations...");
    EXPECT_EQ(Child<QLabel>(d, "Unit(0)")->text(), "[ ft ]");
    EXPECT_EQ(Child<QLabel>(d, "Unit(1)")->text(), "[ ft ]");
    EXPECT_EQ(Child<QLabel>(d, "Unit(0)")->property("tag").toString(), "vLocations");
    auto* spacing = Child<QComboBox>(d, "Spacing");
    EXPECT_EQ(spacing->currentText(), "1");
    EXPECT_EQ(Items(spacing), Proposals(1));
    EXPECT_TRUE(spacing->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(d, "Update")->isChecked());
    auto* location = Child<QCheckBox>(d, "EnableLocation");
    auto* grid = Child<GridView>(d, "F1Book1");
    EXPECT_FALSE(location->isChecked());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(grid->BackgroundColor(), QColor(128, 128, 128));
    EXPECT_EQ(d.GridBook().LastUsedRow(), 0);
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "X-Coordinate");

    location->click();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->BackgroundColor(), QColor(255, 255, 255));
    // A press on the grid gives it the focus.
    Child<QComboBox>(d, "Spacing")->setFocus();
    // A press and release inside the viewport must move the focus from the Spacing box to the
    // grid.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(60, 30));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(d.focusWidget(), grid);
    // Unticking EnableSpacing disables the spacing box.
    Child<QCheckBox>(d, "EnableSpacing")->click();
    EXPECT_FALSE(spacing->isEnabled());

    // Command1 is Help, and the fake platform records the topic it asked for as 29.
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(platform.help.calls.back().second, 29);
}

// After the switch to SI, the proposals are multiples of 0.3048, which is one foot in metres, and
// the unit label reads m.
TEST_F(IntervalsDialog, SiProposals) {
    ConvertSystemUnits(project(), kSystemSI);
    SetCellInt(project(), kSystem, kSystemSI);
    Intervals d(project());
    EXPECT_EQ(Items(Child<QComboBox>(d, "Spacing")), Proposals(0.3048));
    EXPECT_EQ(Child<QLabel>(d, "Unit(1)")->text(), "[ m ]");
}

// A spacing of 0.5 lies under the range 1 to 14. OK is refused with a critical range message, the
// focus goes back to the spacing box and the dialog stays open.
TEST_F(IntervalsDialog, RefusedOkFocusesTheFault) {
    const nlohmann::json before = test::BookContent(project());
    {
        Intervals d(project());
        Activate(d);
        Child<QComboBox>(d, "Spacing")->setEditText("0.5");
        Child<QPushButton>(d, "Command3")->click();
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, "Valid values are numbers from 1.000 to 14.000");
        EXPECT_EQ(platform.prompter.shown[0].title, " Range Error    ");
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(d.focusWidget(), Child<QComboBox>(d, "Spacing"));
        EXPECT_TRUE(d.isVisible());
    }
    platform.prompter.shown.clear();
    Intervals d(project());
    Activate(d);
    Child<QCheckBox>(d, "EnableLocation")->click();
    // This builds 40 rows: 39 hold 1 and the 40th holds 14.
    std::vector<std::string> rows(39, "1");
    rows.push_back("14");
    Fill(d.GridBook(), rows);
    Child<QPushButton>(d, "Command3")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Valid values are numbers from 0.000 to 14.000");
    // The refusal lands on row 40, the only row that differs. The grid scrolls so that this row is
    // the first one visible, makes it active and takes the focus.
    EXPECT_EQ(d.GridBook().FirstVisibleRow(), 40);
    EXPECT_EQ(d.GridBook().ActiveRow(), 40);
    EXPECT_EQ(d.focusWidget(), Child<GridView>(d, "F1Book1"));
    // Neither refused OK wrote anything into the project.
    EXPECT_TRUE(test::BookContent(project()) == before);
}

// OK stores, then the model positions are checked once the dialog has closed: the locations
// 2.3 and 2.6 lie 0.3 ft apart (the interval point 2.5 between them gives way to them).
TEST_F(IntervalsDialog, OkStoresAndChecksThePositions) {
    // Display runs the dialog modally, and the second callback acts on it while it is shown. The
    // position message appears only after the dialog closes, which is why it is checked inside as
    // empty and outside as one exclamation box.
    test::OnModal([] { Intervals::Display(); },
                  [this](QWidget& d) {
                      Child<QComboBox>(d, "Spacing")->setEditText("2.5");
                      Child<QCheckBox>(d, "EnableLocation")->click();
                      Fill(*Child<GridView>(d, "F1Book1")->book(), {"2.3", "", "2.6"});
                      Child<QPushButton>(d, "Command3")->click();
                      EXPECT_TRUE(platform.prompter.shown.empty());  // not while the dialog is open
                  });
    EXPECT_TRUE(programState().ProjectModified);
    // 2.5 is exactly representable as a float, so an exact comparison holds.
    EXPECT_EQ(GetCellSingle(project(), kIntervalSpacing), 2.5f);
    EXPECT_EQ(GetCellInt(project(), kEnableSpacing), 1);
    EXPECT_EQ(GetCellInt(project(), kEnableLocations), 1);
    const int s = project().SheetIndex(kIntervalsSheet);
    // The blank row between the two entries is not kept: 2.6 ends up in row 2, and only two rows
    // are used.
    EXPECT_EQ(project().SheetLastUsedRow(s), 2);
    EXPECT_EQ(project().SheetCellNumber(s, 1, 1), 2.3);
    EXPECT_EQ(project().SheetCellNumber(s, 2, 1), 2.6);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
}

TEST_F(IntervalsDialog, ChangeUnitsThroughThePicker) {
    // The loop runs once with Update ticked and once without. With it ticked, values already
    // entered are converted: 2 ft becomes 24 in and 2.5 ft becomes 30 in. Without it, the numbers
    // stay as they were and only the labels change.
    for (bool update : {true, false}) {
        Intervals d(project());
        Activate(d);
        Fill(d.GridBook(), {"2"});
        Child<QComboBox>(d, "Spacing")->setEditText("2.5");
        Child<QCheckBox>(d, "Update")->setChecked(update);
        auto* change = Child<QPushButton>(d, "ChangeCmd");
        test::OnModal([change] { change->click(); },
                      [](QWidget& p) {
                          auto* params = Child<QComboBox>(p, "ParamList");
                          auto* units = Child<QComboBox>(p, "UnitsList");
                          // Each of the two parameter entries is selected in turn and given the
                          // unit inch.
                          for (int entry : {0, 1}) {
                              emit params->activated(entry);
                              emit units->activated(units->findText("inch"));
                          }
                          Child<QPushButton>(p, "Command1")->click();
                      });
        EXPECT_EQ(Child<QLabel>(d, "Unit(0)")->text(), "[ in ]");
        EXPECT_EQ(Child<QLabel>(d, "Unit(1)")->text(), "[ in ]");
        EXPECT_EQ(d.GridBook().CellNumber(1, 1), update ? 24 : 2);
        auto* spacing = Child<QComboBox>(d, "Spacing");
        EXPECT_EQ(spacing->currentText(), update ? "30" : "2.5");
        // Either way, the proposals become multiples of 12, which is one foot in inches.
        EXPECT_EQ(Items(spacing), Proposals(12));
    }
}

TEST_F(IntervalsDialog, TheThirdStateLastsUntilAClick) {
    // The stored value 2 opens the box partly checked, while the spacing box stays enabled.
    SetParam("vEnableSpacing", "2");
    Intervals d(project());
    Activate(d);
    auto* box = Child<QCheckBox>(d, "EnableSpacing");
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(Child<QComboBox>(d, "Spacing")->isEnabled());
    // The first click gives Checked and ends the third state. Two more clicks then toggle through
    // Unchecked and back to Checked.
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    box->click();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_FALSE(box->isTristate());
}

TEST_F(IntervalsDialog, TheIntervalsMenu) {
    Intervals d(project());
    Activate(d);
    auto* menu = Child<QMenu>(d, "mnuIntervals");
    EXPECT_EQ(menu->title(), "Intervals");
    QStringList shown;
    // Separators are listed as "-", and texts keep their & mnemonics, so the whole menu is
    // compared in order.
    for (QAction* a : menu->actions()) shown << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(shown, (QStringList{"Cu&t", "&Copy", "&Paste", "&Select All", "-", "F&ill", "Cle&ar",
                                  "-", "&Insert Rows", "Delete Rows", "-", "For&mat"}));
    EXPECT_EQ(Item(d, "mnuCut")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(Item(d, "mnuCopy")->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(Item(d, "mnuPaste")->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_EQ(Item(d, "mnuFillDown")->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(Item(d, "mnuFillSeries")->text(), "&Series...");
    EXPECT_EQ(Item(d, "mnuClearContents")->text(), "&Contents");
    EXPECT_EQ(Item(d, "mnuFormatAlingment")->text(), "&Alingment");

    Book& g = d.GridBook();
    Child<QCheckBox>(d, "EnableLocation")->click();
    // Fill down copies 2 from A1 into A2 and A3. RangeText ends each cell with "\r".
    g.SetCellNumber(1, 1, 2);
    g.SetSelection("A1:A3");
    Item(d, "mnuFillDown")->trigger();
    EXPECT_EQ(g.RangeText(1, 1, 3, 1), "2\r2\r2\r");

    g.SetSelection("A1:A4");
    // The series starts from 2 in A1 and steps by 0.5 over A1:A4, giving 2, 2.5, 3 and 3.5.
    test::OnModal([&d] { Item(d, "mnuFillSeries")->trigger(); },
                  [](QWidget& s) {
                      Child<QRadioButton>(s, "SeriesIn(1)")->click();
                      Child<QLineEdit>(s, "Step")->setText("0.5");
                      Child<QPushButton>(s, "Command1")->click();
                  });
    EXPECT_EQ(g.RangeText(1, 1, 4, 1), "2\r2.5\r3\r3.5\r");

    // A refused command shows the sheet's message and changes nothing.
    g.SetCellNumber(g.RowLimit(), 1, 9);
    g.SetSelection("A1");
    const nlohmann::json before = test::BookContent(g);
    // With the sheet's last row holding 9, inserting rows is refused with one exclamation box, and
    // the grid book stays as it was.
    Item(d, "mnuInsRows")->trigger();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(test::BookContent(g) == before);

    // Clear Contents empties A2, which held 2.5 from the series.
    g.SetSelection("A2");
    Item(d, "mnuClearContents")->trigger();
    EXPECT_EQ(g.CellText(2, 1), "");
}

TEST_F(IntervalsDialog, RightClickOpensTheListEditorAndCancelWritesNothing) {
    const nlohmann::json before = test::BookContent(project());
    Book* edited = nullptr;
    bool counts = true;
    RecordEditorDialog::SetListEditor([&](Book& grid, int* count, int* current, QWidget*) {
        edited = &grid;
        counts = count || current;
        grid.SetCellNumber(1, 1, 3);
    });
    Intervals d(project());
    Activate(d);
    // A right-click hands the editor the dialog's own grid book, with both the count and the
    // current pointer null.
    emit Child<GridView>(d, "F1Book1")->CellRightClick(1, 1, QPoint());
    EXPECT_EQ(edited, &d.GridBook());
    EXPECT_FALSE(counts);
    // Cancel rejects the dialog. Although the grid was changed, the project and ProjectModified
    // stay untouched.
    Child<QPushButton>(d, "Command2")->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(test::BookContent(project()) == before);
    EXPECT_FALSE(programState().ProjectModified);
}
