/*
 * Drives the unit dialogs through their real widgets. It covers the units-of-measurement dialog
 * over a project loaded from the built-in template, the caption dialog over label-backed unit
 * buttons, the unit button's pop-up, the plain pop-up selection and the conversion dialog. Menus
 * are answered by a scripted runner installed through SetMenuRunner, and ScopedPlatform records
 * help calls and prompts so tests can check them. Each test reads both what the widgets show and
 * what was written into the book's cells and names.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/ui/Conversion.h"
#include "workbook/ui/UnitWidgets.h"
#include "workbook/ui/VariableUnits.h"
#include "workbook/ui/VariableUnits2.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::BookContent;
using fundara::test::Child;
using fundara::test::Key;
using fundara::test::ScopedPlatform;
using fundara::test::Type;

namespace {

// Collects the combo's texts in order, so a whole list is compared in one expectation.
QStringList Items(QComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
    return l;
}

// Sends one downward wheel notch (angle delta -120) at point (5, 5) of the widget; tests use it to
// show that the wheel leaves a selection alone.
void Wheel(QWidget* w) {
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Picks the menu item with the given text (an empty text dismisses) and records the menu.
struct ScriptedMenu {
    // Installs a runner that records every action's text and the checked ones, then returns the
    // action whose text equals pick, or nullptr when none does. The lambda captures this, so the
    // object must outlive every menu shown while it is installed.
    explicit ScriptedMenu(QString pick) {
        SetMenuRunner([this, pick](QMenu& menu, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                items << a->text();
                if (a->isChecked()) checked << a->text();
                if (a->text() == pick) chosen = a;
            }
            return chosen;
        });
    }
    // Clearing the runner here keeps the captured this from dangling; tests put each ScriptedMenu
    // in its own block so the next one starts clean.
    ~ScriptedMenu() { SetMenuRunner({}); }
    // Both lists accumulate over every menu shown while this object is alive, not just the last
    // one.
    QStringList items, checked;
};

class UnitDialogsUi : public ::testing::Test {
protected:
    // Reloading the template and resetting the program state gives every test the same start: the
    // US system (vSystem 0) and ProjectModified false.
    UnitDialogsUi() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    ScopedPlatform platform;
    Book project;
};

}  // namespace

TEST_F(UnitDialogsUi, UnitsOfMeasurementSwitchesAndOkKeepsIt) {
    VariableUnits d(project);
    d.Open();
    // System(0) is the US Customary button and System(1) the SI one, as the text and unit lists
    // below show.
    auto* us = Child<QRadioButton>(d, "System(0)");
    auto* si = Child<QRadioButton>(d, "System(1)");
    auto* params = Child<QListWidget>(d, "ParamList");
    auto* units = Child<QComboBox>(d, "UnitsList");
    EXPECT_EQ(us->text(), "&US Customary");
    EXPECT_TRUE(us->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(d, "Update")->isChecked());
    EXPECT_EQ(params->count(), 30);
    EXPECT_EQ(Items(units), (QStringList{"inch", "foot"}));
    EXPECT_EQ(units->currentText(), "inch");

    // Only the mouse changes the lists: keys and the wheel do nothing.
    Type(units, "f");
    // Typing "f" would otherwise jump to "foot"; the expectations after the wheel show none of
    // these inputs moved either list.
    Key(units, Qt::Key_Down);
    Wheel(units);
    Key(params, Qt::Key_Down);
    EXPECT_EQ(units->currentText(), "inch");
    EXPECT_EQ(params->currentRow(), 0);

    // Clicking the system already in force must not convert: the Sections value stays at 7.
    us->click();  // already US: nothing
    EXPECT_EQ(project.SheetValue(project.SheetIndex("Sections"), 1, 1).number, 7);
    // Switching converts the book's values, e.g. 7 ft becomes 7 x 0.3048 = 2.1336 m, and the unit
    // list for the first parameter turns metric.
    si->click();
    EXPECT_TRUE(si->isChecked());
    EXPECT_EQ(GetCellInt(project, "vSystem"), 1);
    EXPECT_NEAR(project.SheetValue(project.SheetIndex("Sections"), 1, 1).number, 2.1336, 1e-12);
    EXPECT_EQ(Items(units), (QStringList{"millimeter", "centimeter", "meter"}));
    params->setCurrentRow(9);  // "Point Load (Po)"
    EXPECT_EQ(units->currentText(), "kilo-newton");

    // Command3 is the help button; it opens the help file at context 30.
    Child<QPushButton>(d, "Command3")->click();
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0], std::make_pair(std::string("Fundara.chm"), 30));
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(programState().ProjectModified);  // the gate is Display's
    // OK must leave no change group open on the book.
    EXPECT_EQ(project.OpenChangeGroups(), 0);
    EXPECT_EQ(GetCellInt(project, "vSystem"), 1);
}

TEST_F(UnitDialogsUi, UnitsOfMeasurementDisplayMarksTheProjectModifiedOnOkAlone) {
    Book& data = RurururDataBook();
    // Cancel runs first, then OK; the book is reloaded each pass so the second pass does not start
    // from the first one's switch.
    for (const char* button : {"Command2", "Command1"}) {
        LoadBuiltinBook(data, kProjectTemplateBook);
        programState() = ProgramState{};
        // Display shows the dialog modally over the data book; OnModal acts on the open dialog and
        // closes it with the given button.
        test::OnModal([] { VariableUnits::Display(); },
                      [button](QWidget& d) {
                          Child<QRadioButton>(d, "System(1)")->click();
                          Child<QPushButton>(d, button)->click();
                      });
        const bool ok = std::string_view(button) == "Command1";
        EXPECT_EQ(programState().ProjectModified, ok) << button;
        EXPECT_EQ(GetCellInt(data, "vSystem"), ok ? 1 : 0) << button;
        EXPECT_EQ(data.OpenChangeGroups(), 0);
    }
}

TEST_F(UnitDialogsUi, UnitsOfMeasurementCancelAndEscapeUndo) {
    const nlohmann::json before = BookContent(project);
    for (bool escape : {false, true}) {
        VariableUnits d(project);
        d.Open();
        Child<QRadioButton>(d, "System(1)")->click();
        auto* units = Child<QComboBox>(d, "UnitsList");
        units->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, which Qt only sends for a user's pick;
        // emitting it stands in for that choice.
        emit units->activated(0);  // "millimeter" for "Column Length"
        EXPECT_EQ(units->currentText(), "millimeter");
        if (escape)
            Key(&d, Qt::Key_Escape);
        else
            Child<QPushButton>(d, "Command2")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(GetCellInt(project, "vSystem"), 0);
        EXPECT_EQ(project.OpenChangeGroups(), 0);
    }
    EXPECT_FALSE(programState().ProjectModified);
    // Comparing the whole content proves that both the system switch and the unit change were
    // undone, not just vSystem.
    EXPECT_TRUE(BookContent(project) == before);  // every sheet's cells and the names
}

TEST_F(UnitDialogsUi, AFailedSwitchChecksTheOldSystemAgain) {
    SelectSheet(project, "PointLoads");
    // A text where the conversion expects a number makes the switch to SI fail.
    project.SetCellText(9, 5, "abc");
    VariableUnits d(project);
    d.Open();
    Child<QRadioButton>(d, "System(1)")->click();
    // The failure shows exactly one prompt, and the radio buttons go back to the old system.
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].title, "Error");
    EXPECT_TRUE(Child<QRadioButton>(d, "System(0)")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(d, "System(1)")->isChecked());
    EXPECT_EQ(GetCellInt(project, "vSystem"), 0);
    Child<QPushButton>(d, "Command2")->click();
}

TEST_F(UnitDialogsUi, ChangeUnitsOfMeasurementWritesTheCaptions) {
    for (bool ok : {true, false}) {
        QWidget host;
        // Each label starts as a bracketed caption, and its tag property names the variable it
        // belongs to.
        QLabel width("[ in ] ", &host), length("[ in ] ", &host), xc("[ ft ] ", &host);
        width.setProperty("tag", "vColumnWidth");
        length.setProperty("tag", "vColumnLength");
        xc.setProperty("tag", "vColumnXC");
        WidgetUnitButton b0(&width), b1(&length), b2(&xc);
        VariableUnits2 d(project, {&b0, &b1, &b2});
        EXPECT_EQ(d.windowTitle(), "Change Units of Measurement");
        auto* params = Child<QComboBox>(d, "ParamList");
        auto* units = Child<QComboBox>(d, "UnitsList");
        EXPECT_EQ(Items(params),
                  (QStringList{"Column Width", "Column Length", "Column X-Coordinate"}));
        // Picking foot for Column Length, moving to Column Width and back shows that the dialog
        // remembers the choice for each parameter.
        emit params->activated(1);
        emit units->activated(1);  // "foot"
        emit params->activated(0);
        emit params->activated(1);
        EXPECT_EQ(units->currentText(), "foot");
        Wheel(params);
        EXPECT_EQ(params->currentIndex(), 1);
        if (ok) {
            Child<QPushButton>(d, "Command3")->click();
            EXPECT_EQ(platform.help.calls.back().second, 1);
        }
        Child<QPushButton>(d, ok ? "Command1" : "Command2")->click();
        // Closing rewrites every caption as the bare abbreviation: Column Length becomes "ft" only
        // on OK, while the other two keep their units.
        EXPECT_EQ(width.text(), "in");
        EXPECT_EQ(length.text(), ok ? "ft" : "in");
        EXPECT_EQ(xc.text(), "ft");
    }
}

TEST_F(UnitDialogsUi, UnitButtonPopUpConvertsTheField) {
    QWidget host;
    QPushButton button("in", &host);
    QLineEdit field("3", &host);
    WidgetUnitButton unitButton(&button);
    LineEditUnitField unitField(&field);
    QtUnitChooser chooser;
    {
        ScriptedMenu menu("foot");
        // The field holds 3 inches; picking foot divides by 12 to give 0.25 and relabels the
        // button.
        ChangeTextUnit(chooser, unitButton, unitField, 1);
        EXPECT_EQ(menu.items, (QStringList{"inch", "foot"}));
        EXPECT_EQ(menu.checked, (QStringList{"inch"}));
    }
    EXPECT_EQ(button.text(), "ft");
    EXPECT_EQ(field.text(), "0.25");
    {
        // A dismissed menu leaves both the button and the field as they were.
        ScriptedMenu dismissed("");
        ChangeTextUnit(chooser, unitButton, unitField, 1);
    }
    EXPECT_EQ(button.text(), "ft");
    EXPECT_EQ(field.text(), "0.25");
}

TEST(UnitPopUps, SelectionOfTexts) {
    {
        ScriptedMenu menu("c");
        // The index is one-based: 2 checks "b", the second text, while the pick returns the chosen
        // "c".
        EXPECT_EQ(PopupSelection({"a", "b", "c"}, 2), "c");
        EXPECT_EQ(menu.checked, (QStringList{"b"}));
    }
    {
        ScriptedMenu menu("");
        // An index past the three texts checks nothing, and dismissing returns an empty text.
        EXPECT_EQ(PopupSelection({"a", "b", "c"}, 4), "");
        EXPECT_TRUE(menu.checked.isEmpty());
    }
}

TEST(UnitsConversion, ConvertsAsTyped) {
    Conversion d;
    // Combo1 is the quantity, Combo2 and Combo3 the from and to units, Text1 the value and Text2
    // the result, which is recomputed as the value is typed.
    auto* quantity = Child<QComboBox>(d, "Combo1");
    auto* from = Child<QComboBox>(d, "Combo2");
    auto* to = Child<QComboBox>(d, "Combo3");
    auto* value = Child<QLineEdit>(d, "Text1");
    auto* result = Child<QLineEdit>(d, "Text2");
    EXPECT_EQ(d.windowTitle(), "Units Conversion");
    EXPECT_EQ(quantity->currentText(), "Length");
    EXPECT_EQ(from->currentText(), "in");
    EXPECT_EQ(to->currentText(), "in");
    EXPECT_EQ(value->text(), "1.00");
    EXPECT_EQ(result->text(), "1");

    from->setCurrentIndex(1);  // ft
    to->setCurrentIndex(2);    // mm
    value->setText("1");
    // 1 ft is 304.8 mm; text that is not a number, or is empty, gives an empty result.
    EXPECT_EQ(result->text(), "304.8");
    value->setText("abc");
    EXPECT_EQ(result->text(), "");
    value->setText("");
    EXPECT_EQ(result->text(), "");
    value->setText("4000");
    quantity->setCurrentIndex(5);  // Pressure: the number stays, the units restart
    EXPECT_EQ(from->currentText(), "lb/in²");
    EXPECT_EQ(to->currentText(), "lb/in²");
    EXPECT_EQ(result->text(), "4000");
    to->setCurrentIndex(10);  // kPa
    // 4000 lb/in² x 6.894757 = 27579.028 kPa.
    EXPECT_EQ(result->text(), "27579.028");
    // For Force the two combos hold different lists, with Ton third in one and kg third in the
    // other.
    quantity->setCurrentIndex(3);
    EXPECT_EQ(from->itemText(2), "Ton");
    EXPECT_EQ(to->itemText(2), "kg");

    // The result field takes no typing; neither field changes.
    Type(result, "12");  // nothing can be typed into the result
    EXPECT_EQ(result->text(), "4000");
    EXPECT_EQ(value->text(), "4000");
}

TEST(UnitsConversion, EscapeClosesFromEveryControl) {
    // Escape must reject and hide the dialog whichever of a line edit, a combo or the read-only
    // result holds the focus.
    for (const char* name : {"Text1", "Combo2", "Text2"}) {
        Conversion d;
        d.show();
        QWidget* w = Child<QWidget>(d, name);
        w->setFocus();
        Key(w, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected) << name;
        EXPECT_FALSE(d.isVisible()) << name;
    }
}
