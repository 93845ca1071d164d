// The input dialogs' Cancel, after nothing or after an OK they refuse: the project saves to the
// same bytes as before the dialog opened, its current sheet and selections included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "analysis/ModelFixture.h"
#include "input/geometry/ui/Columns.h"
#include "input/geometry/ui/Intervals.h"
#include "input/geometry/ui/Material.h"
#include "input/geometry/ui/Section.h"
#include "input/geometry/ui/Springs.h"
#include "input/geometry/ui/Supports.h"
#include "input/loads/ui/LoadEditorDialog.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "workbook/ProjectLayout.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/GridView.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::ui;
using fundara::test::Child;

namespace {

// Each test starts from a fresh ProgramState, so ProjectModified begins false and no setting from
// an earlier test leaks in.
class CancelKeepsProject : public test::ModelTest {
protected:
    CancelKeepsProject() { programState() = ProgramState{}; }
};

// The book behind the dialog's grid widget named F1Book1, where a case edits cells before pressing
// a button.
Book& GridOf(QWidget& d) { return *Child<GridView>(d, "F1Book1")->book(); }

// A load of record 1 moved beyond the template's 14 ft.
std::function<void(QWidget&)> LoadBeyondEnd(const char* field) {
    // Selects the whole field and types 25 so the old value is replaced, then presses Command4 so
    // the dialog checks the load and refuses it with one message box.
    return [field](QWidget& d) {
        auto* box = Child<QLineEdit>(d, field);
        box->setFocus();
        box->selectAll();
        test::Type(box, QStringLiteral("25"));
        Child<QPushButton>(d, "Command4")->click();
    };
}

// The group unit picker of Change Units (its button), opened and left with OK.
std::function<void(QWidget&)> PickUnits(const char* button) {
    return [button](QWidget& d) {
        // Runs while the picker is shown modally: checks it is the group picker VariableUnits2 and
        // closes it with Command1.
        test::DuringDisplay picker([] {
            QWidget* p = QApplication::activeModalWidget();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->objectName(), "VariableUnits2");
            Child<QPushButton>(*p, "Command1")->click();
        });
        Child<QPushButton>(d, button)->click();
        // ran proves the picker actually appeared; without this check a button that opened nothing
        // would pass.
        EXPECT_TRUE(picker.ran);
    };
}

// One dialog run: how to open it, what to do first, the button that cancels it (Command2 or
// Command5 by dialog) and how many message boxes act must raise.
struct Case {
    const char* what;
    std::function<void()> display;
    std::function<void(QWidget&)> act;  // before Cancel; may be empty
    const char* cancel;
    std::size_t boxes;  // what act shows
};

}  // namespace

TEST_F(CancelKeepsProject, SavedBytesAreThoseBeforeTheDialog) {
    // One load of each kind, within the rururur.
    SetRows(kUniformLoadsSheet, {{"OVER", "TRUE", "-1", "2", "5"}});
    // One load per kind, so each load dialog opens on a record it can move out of range.
    SetRows(kPressureLoadsSheet, {{"OVER", "TRUE", "-1", "2", "5"}});
    SetRows(kTrapezoidalLoadsSheet, {{"OVER", "TRUE", "-1", "-2", "2", "5"}});
    const auto columns = [] { Columns::Display(); };
    const auto intervals = [] { Intervals::Display(); };
    const auto springs = [] { Springs::Display(); };
    const auto loads = [](LoadKind kind) { return [kind] { LoadEditorDialog::Display(kind); }; };
    const Case cases[] = {
        {"Columns", columns, {}, "Command2", 0},
        {"Columns units picked", columns, PickUnits("Change"), "Command2", 0},
        {"Columns refused", columns,
         [](QWidget& d) {
             GridOf(d).SetCellNumber(1, kColumnX, 100);  // beyond the rururur
             Child<QPushButton>(d, "Command3")->click();
         },
         "Command2", 1},
        {"Intervals", intervals, {}, "Command2", 0},
        {"Intervals units picked", intervals, PickUnits("ChangeCmd"), "Command2", 0},
        {"Intervals refused", intervals,
         [](QWidget& d) {
             Child<QComboBox>(d, "Spacing")->setEditText("0.5");  // below 1 ft
             Child<QPushButton>(d, "Command3")->click();
         },
         "Command2", 1},
        {"Springs", springs, {}, "Command2", 0},
        {"Springs refused", springs,
         [](QWidget& d) {
             GridOf(d).SetCellNumber(1, 1, 5);
             GridOf(d).SetCellNumber(1, 2, 1);  // From above To
             Child<QPushButton>(d, "Command3")->click();
         },
         "Command2", 1},
        {"PointLoads", loads(LoadKind::Point), {}, "Command5", 0},
        {"PointLoads refused", loads(LoadKind::Point), LoadBeyondEnd("Xo"), "Command5", 1},
        {"UniformLoads", loads(LoadKind::Uniform), {}, "Command5", 0},
        {"UniformLoads refused", loads(LoadKind::Uniform), LoadBeyondEnd("Dist_b"), "Command5", 1},
        {"UniformPressures", loads(LoadKind::Pressure), {}, "Command5", 0},
        {"UniformPressures refused", loads(LoadKind::Pressure), LoadBeyondEnd("Dist_b"), "Command5",
         1},
        {"TrapLoads", loads(LoadKind::Trapezoidal), {}, "Command5", 0},
        {"TrapLoads refused", loads(LoadKind::Trapezoidal), LoadBeyondEnd("Dist_b"), "Command5", 1},
        {"Section", [] { Section::Display(); }, {}, "Command5", 0},
        {"Supports", [] { Supports::Display(); }, {}, "Command5", 0},
        {"Material", [] { Material::Display(); }, {}, "Command2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A view of the project's own: neither the template's nor a named cell's.
        Book& p = project();
        // Sheet, selection and top row are set to values no dialog uses, so any overwrite on
        // Cancel shows below; SetSelectionRange(3, 2, 4, 3) is rows 3 to 4, columns 2 to 3, hence
        // B3:C4.
        p.SetCurrentSheet(p.SheetIndex(kLoadCasesSheet));
        p.SetSelectionRange(3, 2, 4, 3);
        p.SetFirstVisibleRow(2);
        // The whole book serialized before the dialog, taken anew for each case so one case's
        // change can't hide in the next.
        const std::string before = p.BookJson();
        // Cleared so the count below holds only this case's message boxes.
        platform.prompter.shown.clear();
        test::OnModal(c.display, [&c](QWidget& d) {
            if (c.act) c.act(d);
            Child<QPushButton>(d, c.cancel)->click();
        });
        EXPECT_EQ(platform.prompter.shown.size(), c.boxes);
        EXPECT_EQ(p.CurrentSheet(), p.SheetIndex(kLoadCasesSheet));
        EXPECT_EQ(p.Selection(), "B3:C4");
        // Byte equality covers cells, sheets and view state together.
        EXPECT_TRUE(p.BookJson() == before);
        // Neither a refused OK nor a unit pick may mark the project changed.
        EXPECT_FALSE(programState().ProjectModified);
    }
}
