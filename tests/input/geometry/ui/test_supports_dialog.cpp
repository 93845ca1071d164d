// The supports dialog offscreen: the new record, the type buttons and the rotation, the
// writes of the user's edits only, the unit buttons, OK's faults and store, hints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <string>

#include "analysis/ModelFixture.h"
#include "input/geometry/ui/Supports.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/RecordEditors.h"
#include "support/UnitFakes.h"
#include "workbook/Container.h"
#include "workbook/common/ProgramState.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Activate;
using fundara::test::Child;
using fundara::test::Key;
using fundara::test::Panel;
using fundara::test::Type;

namespace {

// Each test builds its own Supports dialog on the fixture's project and hands it the fixture's
// chooser, so the chooser must be scripted before a unit button is clicked.
class SupportsDialog : public test::ModelTest {
protected:
    // Resetting the program state keeps a flag such as ProjectModified, which the Display test
    // expects to be true, from being carried over from an earlier test.
    SupportsDialog() { programState() = ProgramState{}; }

    // CellText takes no sheet, so "Supports" is selected first. Rows are 1-based, with column 2
    // holding the support type and column 4 the rotation, as the rows set in the tests show.
    std::string Cell(int r, int c) {
        SelectSheet(project(), "Supports");
        return project().CellText(r, c);
    }
    // The tests fill its answers with the unit the user would pick before clicking a unit button.
    test::ScriptedChooser chooser;
};

}  // namespace

// A blank project opens on the empty new record. No type is chosen, panel 2 shows no record count,
// and Delete stays disabled until a record exists.
TEST_F(SupportsDialog, OpensOnTheNewRecordAndTypesMakeRecords) {
    Supports d(project(), chooser);
    Activate(d);
    EXPECT_EQ(d.windowTitle(), "Supports");
    EXPECT_EQ(Panel(d, 2), "");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(0)")->text(), "ft");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(1)")->text(), "in");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(2)")->text(), "rad");
    EXPECT_FALSE(Child<QRadioButton>(d, "Support(0)")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(d, "Support(1)")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());

    // Keys that edit nothing make no record.
    auto* x = Child<QLineEdit>(d, "XCoord");
    x->setFocus();
    for (int key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Home})
        Key(QApplication::focusWidget(), key);
    // A maximum of 1 means the scroll bar still covers only the new record: Tab, Right and Home
    // moved the focus or the cursor but created nothing.
    EXPECT_EQ(Child<QScrollBar>(d, "HScroll1")->maximum(), 1);

    // Choosing a type is an edit, so it turns the new record into record 1 of 1 and enables
    // Delete.
    Child<QRadioButton>(d, "Support(1)")->click();
    EXPECT_EQ(Panel(d, 2), "Record  1  of  1 ");
    EXPECT_TRUE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(d, "Rotation")->isEnabled());
    // Support(1) is the type stored as "Fixed". Switching to Support(0) clears it and disables the
    // rotation's label, its field and both unit buttons of column 2; choosing Support(1) enables
    // them again.
    Child<QRadioButton>(d, "Support(0)")->click();
    EXPECT_FALSE(Child<QRadioButton>(d, "Support(1)")->isChecked());
    for (const char* name : {"Label3", "Rotation", "CmdUnit2(2)", "CmdUnit1(2)"})
        EXPECT_FALSE(Child<QWidget>(d, name)->isEnabled()) << name;
    Child<QRadioButton>(d, "Support(1)")->click();
    for (const char* name : {"Label3", "Rotation", "CmdUnit2(2)", "CmdUnit1(2)"})
        EXPECT_TRUE(Child<QWidget>(d, name)->isEnabled()) << name;
    // Command4 is OK: the record is stored with an X of "0" though XCoord was never typed into,
    // the type "Fixed", and zeros in columns 3 and 4.
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Cell(1, 1), "0");
    EXPECT_EQ(Cell(1, 2), "Fixed");
    EXPECT_EQ(Cell(1, 3), "0");
    EXPECT_EQ(Cell(1, 4), "0");
}

// A type is matched without regard to case on loading, yet the stored "fixed" is left as it was on
// OK, since only the user's edits are written; row 2's "Pinned" checks Support(0).
TEST_F(SupportsDialog, ARecordOfTypeFixedInLowerCase) {
    SetRows("Supports", {{"5", "fixed", "0", "0.01"}, {"9", "Pinned"}});
    Supports d(project(), chooser);
    Activate(d);
    EXPECT_TRUE(Child<QRadioButton>(d, "Support(1)")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(d, "Rotation")->text(), "0.01");
    // The scroll bar's value is the 1-based record number; 3 is the new record after the two
    // stored rows.
    Child<QScrollBar>(d, "HScroll1")->setValue(2);
    EXPECT_TRUE(Child<QRadioButton>(d, "Support(0)")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(d, "Rotation")->isEnabled());
    Child<QScrollBar>(d, "HScroll1")->setValue(3);  // no type: the rotation as it was
    EXPECT_FALSE(Child<QLineEdit>(d, "Rotation")->isEnabled());
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Cell(1, 2), "fixed");
}

// Row 2 has an X but no type, and row 3 has a rotation but neither X nor type. OK is therefore
// refused twice, one message each time, and the dialog stays open.
TEST_F(SupportsDialog, RefusedOkMakesTheRowCurrent) {
    SetRows("Supports", {{"5", "Fixed"}, {"9", ""}, {"", "", "0.5"}});
    Supports d(project(), chooser);
    Activate(d);
    Child<QPushButton>(d, "Command4")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "X-Coordinate or support type can not be empty.");
    // The refused row becomes current, with the focus in its empty field: XCoord for row 3, and,
    // once row 3 is filled, the type buttons for row 2.
    EXPECT_EQ(Child<QScrollBar>(d, "HScroll1")->value(), 3);
    EXPECT_EQ(Panel(d, 2), "Record  3  of  3 ");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "XCoord"));
    Type(Child<QLineEdit>(d, "XCoord"), "12");
    Child<QRadioButton>(d, "Support(0)")->click();
    Child<QPushButton>(d, "Command4")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    EXPECT_EQ(Child<QScrollBar>(d, "HScroll1")->value(), 2);
    EXPECT_EQ(d.focusWidget(), Child<QRadioButton>(d, "Support(0)"));
    EXPECT_TRUE(d.isVisible());
}

// Choosing "in" for column 0 converts the shown value (5 ft times 12 gives 60) and relabels the
// unit caption. The project's "Support Location" unit changes only when OK stores the dialog.
TEST_F(SupportsDialog, UnitButtonConvertsTheColumn) {
    SetRows("Supports", {{"5", "Fixed", "1"}});
    Supports d(project(), chooser);
    Activate(d);
    chooser.answers = {"in"};
    Child<QToolButton>(d, "CmdUnit1(0)")->click();
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(0)")->text(), "in");
    EXPECT_EQ(Child<QLineEdit>(d, "XCoord")->text(), "60");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "XCoord"));
    EXPECT_EQ(GetParamUnit(project(), "Support Location"), "ft");
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(Cell(1, 1), "60");
    EXPECT_EQ(GetParamUnit(project(), "Support Location"), "in");
}

// Display runs the dialog modally, so the edits are made by the DuringDisplay action while it is
// shown. Its one message comes only after Display returns; none appears while the dialog is open.
TEST_F(SupportsDialog, ASupportBeyondTheSectionsIsReportedOnceClosed) {
    test::DuringDisplay act([this] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        auto* x = Child<QLineEdit>(*d, "XCoord");
        x->setFocus();
        Type(x, "15");
        Child<QRadioButton>(*d, "Support(0)")->click();
        Child<QPushButton>(*d, "Command4")->click();
        EXPECT_TRUE(platform.prompter.shown.empty());
    });
    Supports::Display();
    ASSERT_TRUE(act.ran);
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_EQ(Cell(1, 1), "15");
    EXPECT_EQ(platform.prompter.shown.size(), 1u);
}

// Entering a widget puts its hint in panel 1, and a widget without one shows "Ready". F1 in XCoord
// calls help once, with 27 as the second value of the call.
TEST_F(SupportsDialog, Hints) {
    Supports d(project(), chooser);
    Activate(d);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Child<QWidget>(d, "HScroll1"), &enter);
    EXPECT_EQ(Panel(d, 1), "Selects another record.");
    QApplication::sendEvent(Child<QWidget>(d, "Label1"), &enter);
    EXPECT_EQ(Panel(d, 1), "Ready");
    Key(Child<QLineEdit>(d, "XCoord"), Qt::Key_F1);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 27);
}
