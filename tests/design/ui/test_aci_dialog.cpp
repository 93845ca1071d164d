/*
 * Drives the ACI requirements dialog against a project book freshly loaded from the built-in
 * template, and finds each widget through Child by its object name. Tests read the results back
 * from the book's cells, from the platform fake's record of shown messages and help calls, and
 * from the global program state. They cover the defaults shown on opening, the controls that the
 * selection mode enables, the order in which OK checks its rules, storing on OK against writing
 * nothing on Cancel or the close box, the modified flag that only Display sets, unit buttons with
 * and without conversion, and comma decimals.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "design/ui/ACI.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "support/UnitFakes.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Child;
using fundara::test::Key;
using fundara::test::Type;

namespace {

class AciDialog : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts from the template's values
    // and a default ProgramState whose ProjectModified is false, which several tests assert.
    AciDialog() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    // The tests read platform.prompter.shown to see the messages the dialog raised and
    // platform.help.calls to see the help context asked for.
    test::ScopedPlatform platform;
    // The tests push a unit name onto answers before clicking a unit button, and the dialog takes
    // it as the user's pick.
    test::ScriptedChooser chooser;
    Book project;
};

}  // namespace

// The template defaults with selection mode 0, in which the dialog picks both size and spacing, so
// the spacing field and its label are off while the max size stays on.
TEST_F(AciDialog, ShowsTheParameters) {
    ACI d(project, chooser);
    EXPECT_EQ(d.windowTitle(), "ACI Requirements");
    const std::pair<const char*, const char*> texts[] = {{"MomentRF", "0.9"}, {"ShearRF", "0.85"},
                                                         {"MoRatio", "1.5"},  {"Layers", "1"},
                                                         {"Cover", "3"},      {"BarSpacing", "12"}};
    for (auto [name, text] : texts) EXPECT_EQ(Child<QLineEdit>(d, name)->text(), text) << name;
    // The scroll bar mirrors the Layers field, so it opens at 1 like the text.
    EXPECT_EQ(Child<QScrollBar>(d, "VScroll1")->value(), 1);
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(0)")->text(), "in");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(1)")->text(), "in");
    EXPECT_EQ(Child<QComboBox>(d, "MinRebar")->currentText(), "#4");
    EXPECT_EQ(Child<QComboBox>(d, "MaxRebar")->currentText(), "#11");
    EXPECT_EQ(Child<QComboBox>(d, "Selection")->currentText(),
              "Select best rebar size and spacing");
    EXPECT_FALSE(Child<QLineEdit>(d, "BarSpacing")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(d, "LBLBarSpacing")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>(d, "MaxRebar")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(d, "Label5")->isEnabled());
    // The & marks the mnemonic, and the label text changes with the mode, as the next test shows.
    EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "Mi&n Rebar Size:");
    EXPECT_TRUE(Child<QCheckBox>(d, "Update")->isChecked());
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// With vBarSel 1 in the book, the dialog opens in a single-size mode: Max is off and Label4 names
// one rebar size.
TEST_F(AciDialog, ModesAndSizesFollowTheUser) {
    SetCellInt(project, "vBarSel", 1);
    ACI d(project, chooser);
    EXPECT_FALSE(Child<QComboBox>(d, "MaxRebar")->isEnabled());
    EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "Rebar Si&ze:");
    auto* selection = Child<QComboBox>(d, "Selection");
    selection->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the test emits it by hand to run the
    // handler that a user pick would run; index 2 turns on the spacing field and its unit button.
    emit selection->activated(2);
    EXPECT_TRUE(Child<QLineEdit>(d, "BarSpacing")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(d, "CmdUnit1(0)")->isEnabled());

    // The two sizes stay ordered. Moving min to #8 and then picking max #6 pulls min down to #6,
    // and picking min #10 over max #7 pushes max up to #10. Only the activated combo moves the
    // other.
    auto* minRebar = Child<QComboBox>(d, "MinRebar");
    auto* maxRebar = Child<QComboBox>(d, "MaxRebar");
    minRebar->setCurrentIndex(4);  // #8
    maxRebar->setCurrentIndex(2);
    emit maxRebar->activated(2);  // #6
    EXPECT_EQ(minRebar->currentText(), "#6");
    maxRebar->setCurrentIndex(3);
    minRebar->setCurrentIndex(6);
    emit minRebar->activated(6);  // #10 over #7
    EXPECT_EQ(maxRebar->currentText(), "#10");

    auto* layers = Child<QLineEdit>(d, "Layers");
    layers->setFocus();
    layers->selectAll();
    // With "1" selected, each refused key is dropped and the text stays "1": the field takes only
    // the single digits from 1 to 5. The accepted "3" replaces the selection.
    for (const char* refused : {"0", "6", "9", "."}) Type(layers, refused);
    EXPECT_EQ(layers->text(), "1");
    Type(layers, "3");
    EXPECT_EQ(layers->text(), "3");
    // The field and VScroll1 stay in step both ways, from text to bar and from bar to text.
    EXPECT_EQ(Child<QScrollBar>(d, "VScroll1")->value(), 3);
    Child<QScrollBar>(d, "VScroll1")->setValue(5);
    EXPECT_EQ(layers->text(), "5");
}

// The second check (empty Layers) is reached only once MoRatio passes, so the prompts come one per
// click in the rules' order.
TEST_F(AciDialog, OkChecksTheRulesInTabOrder) {
    ACI d(project, chooser);
    d.show();
    auto* ratio = Child<QLineEdit>(d, "MoRatio");
    ratio->setText("0.99");
    Child<QPushButton>(d, "Command1")->click();
    // A failed rule shows one critical message, keeps the dialog open, gives focus to the
    // offending field and leaves the project unmodified.
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Valid value must be greater or equal to 1.0");
    EXPECT_EQ(platform.prompter.shown[0].title, " Range Error    ");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), ratio);
    EXPECT_FALSE(programState().ProjectModified);

    ratio->setText("1");
    Child<QLineEdit>(d, "Layers")->setText("");
    Child<QPushButton>(d, "Command1")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    // An empty numeric field is a type mismatch, shown under the application's title instead of
    // the range-error title.
    EXPECT_EQ(platform.prompter.shown[1].text, "  Type mismatch  ");
    EXPECT_EQ(platform.prompter.shown[1].title, "Fundara");
}

// A JSON snapshot of the whole book proves that neither Cancel (Command2) nor the close box writes
// anything, even after a field has been edited.
TEST_F(AciDialog, OkStoresAndCancelWritesNothing) {
    const nlohmann::json before = test::BookContent(project);
    for (bool closeBox : {false, true}) {
        ACI d(project, chooser);
        d.show();
        Child<QLineEdit>(d, "MomentRF")->setText("0.7");
        if (closeBox)
            d.close();
        else
            Child<QPushButton>(d, "Command2")->click();
        EXPECT_TRUE(test::BookContent(project) == before);
        EXPECT_FALSE(programState().ProjectModified);
    }
    ACI d(project, chooser);
    Child<QLineEdit>(d, "MomentRF")->setText("0.85");
    Child<QLineEdit>(d, "Layers")->setText("2");
    Child<QComboBox>(d, "Selection")->setCurrentIndex(2);
    Child<QComboBox>(d, "MinRebar")->setCurrentIndex(1);
    Child<QComboBox>(d, "MaxRebar")->setCurrentIndex(5);
    // Command3 asks for help with context 26 and does not close the dialog, so OK can still be
    // clicked.
    Child<QPushButton>(d, "Command3")->click();
    EXPECT_EQ(platform.help.calls.back().second, 26);
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(GetCellSingle(project, "vMomentRF"), 0.85f);
    EXPECT_EQ(GetCellInt(project, "vZLayers"), 2);
    EXPECT_EQ(GetCellInt(project, "vBarSel"), 2);
    EXPECT_EQ(GetCellInt(project, "vBarMin"), 1);
    EXPECT_EQ(GetCellInt(project, "vBarMax"), 5);
    // An accepted dialog writes the cells but leaves ProjectModified false, because only
    // ACI::Display sets it.
    EXPECT_FALSE(programState().ProjectModified);  // the gate is Display's
}

// Display works on the shared data book, which is reloaded and paired with a fresh program state
// for each button so the Cancel run cannot leak into the OK run.
TEST_F(AciDialog, DisplayMarksTheProjectModifiedOnOkAlone) {
    Book& data = RurururDataBook();
    for (const char* button : {"Command2", "Command1"}) {
        LoadBuiltinBook(data, kProjectTemplateBook);
        programState() = ProgramState{};
        // OnModal runs the second lambda on the dialog that Display opens modally, and that lambda
        // clicks the button that ends it.
        test::OnModal([] { ACI::Display(); },
                      [button](QWidget& d) {
                          Child<QLineEdit>(d, "MomentRF")->setText("0.75");
                          Child<QPushButton>(d, button)->click();
                      });
        const bool ok = std::string_view(button) == "Command1";
        EXPECT_EQ(programState().ProjectModified, ok) << button;
        // After Cancel the cell keeps the template's 0.9.
        EXPECT_FLOAT_EQ(GetCellSingle(data, "vMomentRF"), ok ? 0.75f : 0.9f) << button;
    }
}

// The book is reloaded on each pass because OK stores the Concrete Cover unit, which would
// otherwise carry into the next pass.
TEST_F(AciDialog, UnitButtonsConvertWhenTicked) {
    for (bool convert : {true, false}) {
        LoadBuiltinBook(project, kProjectTemplateBook);
        ACI d(project, chooser);
        Child<QCheckBox>(d, "Update")->setChecked(convert);
        chooser.answers.push_back("ft");
        // Both buttons of row 1 open the chooser and relabel CmdUnit2(1) with "ft". With Update
        // ticked, the value is converted from in to ft (3 in gives 0.25); unticked, only the unit
        // changes and 3 stays.
        Child<QPushButton>(d, convert ? "CmdUnit1(1)" : "CmdUnit2(1)")->click();
        EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(1)")->text(), "ft");
        EXPECT_EQ(Child<QLineEdit>(d, "Cover")->text(), convert ? "0.25" : "3");
        Child<QPushButton>(d, "Command1")->click();
        // OK stores the unit symbol and its name as the parameter's US unit, along with the text
        // in the cell.
        EXPECT_EQ(GetParamUSUnit(project, "Concrete Cover"), "ft");
        EXPECT_EQ(GetParamUSUnitName(project, "Concrete Cover"), "foot");
        EXPECT_EQ(GetCellText(project, "vCover"), convert ? "0.25" : "3");
    }
}

// A comma typed as the decimal mark is kept as typed, and only OK parses it into the cell.
TEST_F(AciDialog, DecimalCommaIsThePoint) {
    ACI d(project, chooser);
    d.show();
    auto* flexure = Child<QLineEdit>(d, "MomentRF");
    auto* shear = Child<QLineEdit>(d, "ShearRF");
    flexure->selectAll();
    Type(flexure, "0,85");
    EXPECT_EQ(flexure->text(), "0,85");  // read at OK
    // A pasted number with a thousands separator is no number: the rule refuses it.
    shear->clear();
    QApplication::clipboard()->setText(QStringLiteral("1,234.5"));
    shear->paste();
    Child<QPushButton>(d, "Command1")->click();
    // Only ShearRF fails, so one message shows and focus lands on that field.
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "  Type mismatch  ");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), shear);
    EXPECT_FALSE(programState().ProjectModified);

    shear->clear();
    QApplication::clipboard()->setText(QStringLiteral("0,75"));
    shear->paste();
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(GetCellSingle(project, "vMomentRF"), 0.85f);
    EXPECT_FLOAT_EQ(GetCellSingle(project, "vShearRF"), 0.75f);
}
