// The material dialog offscreen: typing, the unit pop-up, OK, Cancel, and the books after each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "input/geometry/ui/Material.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "support/StoreFailure.h"
#include "support/UnitFakes.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Child;
using fundara::test::Type;

namespace {

// The five line-edit names, in the order the ShowsTheValuesAndTheirUnits loop pairs them with the
// unit buttons CmdUnit2(0) to CmdUnit2(4), so index i must name the field whose unit sits on
// button i.
const char* const kFields[] = {"Den", "Es", "Fc", "Fy", "Ks"};

// Each test gets its own project, freshly loaded from the built-in template, together with a
// platform that records prompts and help calls and a chooser that answers unit pop-ups from its
// scripted answers queue and keeps what it was offered.
class MaterialDialog : public ::testing::Test {
protected:
    // Members are built before this body runs, so the template load and the state reset act on
    // this test's own book and erase any ProjectModified flag left by an earlier test.
    MaterialDialog() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    // Reads a value through its workbook name rather than a fixed cell, by resolving the name to a
    // sheet and range and taking the range's top-left cell.
    double Stored(const char* name) {
        const auto [sheet, range] = project.ResolveRange(project.NameReference(name));
        return project.SheetCellNumber(sheet, range.r1, range.c1);
    }
    QLineEdit* Field(Material& d, const char* name) { return Child<QLineEdit>(d, name); }
    test::ScopedPlatform platform;
    test::ScriptedChooser chooser;
    Book project;
};

}  // namespace

// Only the template's defaults are on show here: nothing is typed, and opening the dialog must
// raise no prompt.
TEST_F(MaterialDialog, ShowsTheValuesAndTheirUnits) {
    Material d(project, chooser);
    EXPECT_EQ(d.windowTitle(), "Material Properties");
    const char* texts[] = {"150", "3600", "4000", "60000", "215"};
    const char* units[] = {"lb/ft³", "kip/in²", "lb/in²", "lb/in²", "kip/ft³"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Field(d, kFields[i])->text(), texts[i]) << i;
        EXPECT_EQ(Child<QPushButton>(d, QStringLiteral("CmdUnit2(%1)").arg(i).toLatin1())->text(),
                  QString::fromUtf8(units[i]))
            << i;
    }
    EXPECT_TRUE(Child<QCheckBox>(d, "Update")->isChecked());
    EXPECT_EQ(Child<QCheckBox>(d, "Update")->text(), "Automatically Convert Units ");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Runs once with conversion on and once with it off, reloading the template each pass because the
// previous pass's OK stored both a new Fc and a new unit.
TEST_F(MaterialDialog, UnitChangeConvertsWhenTicked) {
    for (bool convert : {true, false}) {
        LoadBuiltinBook(project, kProjectTemplateBook);
        Material d(project, chooser);
        Child<QCheckBox>(d, "Update")->setChecked(convert);
        // Both CmdUnit1(2) and CmdUnit2(2) open the same pop-up for Fc. It is offered the current
        // unit, lb/in², and takes the scripted kip/in² answer.
        chooser.answers.push_back("kip/in²");
        Child<QPushButton>(d, convert ? "CmdUnit1(2)" : "CmdUnit2(2)")->click();
        EXPECT_EQ(chooser.offered.back(), "lb/in²");
        EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(2)")->text(), "kip/in²");
        // With conversion on, 4000 lb/in² becomes 4 kip/in². With it off, only the label changes
        // and the text stays 4000.
        EXPECT_EQ(Field(d, "Fc")->text(), convert ? "4" : "4000");
        Child<QPushButton>(d, "Command1")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // OK stores the field's number as it reads in the new unit, and records that unit under
        // the parameter's name.
        EXPECT_EQ(Stored("vFc"), convert ? 4 : 4000);
        EXPECT_EQ(GetParamUSUnit(project, "Concrete Compressive Strength"), "kip/in²");
        EXPECT_EQ(GetParamUSUnitName(project, "Concrete Compressive Strength"), "kip/sq inch");
    }
    // The project now holds the second pass's Fc of 4000 kip/in². Converting density from lb/ft³
    // to lb/in³ divides by 1728, so 150 becomes 0.0868055555555556, shown to 15 significant
    // digits.
    Material d(project, chooser);
    chooser.answers.push_back("lb/in³");
    Child<QPushButton>(d, "CmdUnit2(0)")->click();
    EXPECT_EQ(Field(d, "Den")->text(), "0.0868055555555556");
    Field(d, "Es")->setText("3122.123456");
    Child<QPushButton>(d, "Command1")->click();
    // Stored values are single precision: 0.0868055555… becomes the nearest float,
    // 0.0868055522441864013671875, and 3122.123456 becomes 3122.12353515625.
    EXPECT_EQ(Stored("vDensity"), 0.0868055522441864013671875);
    EXPECT_EQ(Stored("vEs"), 3122.12353515625);
    Material again(project, chooser);
    // A reopened dialog shows the stored floats to seven significant digits, so the float near
    // 0.0868055 reads 0.08680555 and 3122.1235… reads 3122.124.
    EXPECT_EQ(Field(again, "Den")->text(), "0.08680555");
    EXPECT_EQ(Field(again, "Es")->text(), "3122.124");
}

// The project is switched to system 1 before opening. Fc shows 27579.03, rounded to seven
// significant digits, and OK stores the single-precision 27579.029296875.
TEST_F(MaterialDialog, SIValuesAfterTheSwitch) {
    ConvertSystemUnits(project, 1);
    SetCellInt(project, "vSystem", 1);
    Material d(project, chooser);
    EXPECT_EQ(Field(d, "Fc")->text(), "27579.03");
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(Stored("vFc"), 27579.029296875);
}

// The snapshot taken before any case lets each refused OK be checked for leaving the whole book
// unchanged. forty is 1 followed by 39 zeros, or 1e39, which is past the largest single-precision
// value of about 3.4e38.
TEST_F(MaterialDialog, OkRefusesAFieldAndWritesNothing) {
    const nlohmann::json before = test::BookContent(project);
    const std::string forty = "1" + std::string(39, '0');
    struct Case {
        const char* field;
        std::string typed;  // through the keys
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"Fy", "0", "Valid value must be greater than 0", " Range Error    "},
        {"Fy", "1.2.3", "  Type mismatch  ", "Fundara"},  // the second "." passes the keys
        {"Ks", "", "  Type mismatch  ", "Fundara"},
        {"Den", forty, "  Type mismatch  ", "Fundara"},  // beyond single precision
    };
    // Each case gets a fresh dialog and an empty prompt record, so the size check counts only that
    // case's message.
    for (const Case& c : cases) {
        platform.prompter.shown.clear();
        Material d(project, chooser);
        d.show();
        QLineEdit* box = Field(d, c.field);
        // The box is cleared by Backspace and then filled by key presses rather than setText, so
        // the field's key filter sees every character. The following check confirms the filter let
        // the whole text through, the empty case included.
        box->setFocus();
        box->selectAll();
        test::Key(box, Qt::Key_Backspace);
        Type(box, QString::fromStdString(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.typed);
        Child<QPushButton>(d, "Command1")->click();
        ASSERT_EQ(platform.prompter.shown.size(), 1u) << c.field;
        EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        EXPECT_EQ(platform.prompter.shown[0].title, c.title);
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
        // A refused OK leaves the dialog open, puts focus back on the offending box and writes
        // nothing at all.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), box) << c.field;
        EXPECT_TRUE(test::BookContent(project) == before) << c.field;
    }
    // Ks accepts zero even though Fy refuses it. Typing "-0" leaves "0" because the filter drops
    // the minus sign, and OK then stores 0.
    Material d(project, chooser);
    d.show();
    QLineEdit* ks = Field(d, "Ks");
    ks->setFocus();
    ks->selectAll();
    Type(ks, "-0");
    EXPECT_EQ(ks->text(), "0");  // the minus sign is refused
    Child<QPushButton>(d, "Command1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("vKs"), 0);
}

// Both ways out, the Cancel button and the close box, must discard a typed Fc and a unit change
// made through the pop-up.
TEST_F(MaterialDialog, CancelAndCloseWriteNothingAndHelpOpensItsPage) {
    const nlohmann::json before = test::BookContent(project);
    for (bool closeBox : {false, true}) {
        Material d(project, chooser);
        d.show();
        Field(d, "Fc")->setText("5000");
        chooser.answers.push_back("kip/in²");
        Child<QPushButton>(d, "CmdUnit2(3)")->click();
        if (closeBox)
            d.close();
        else
            Child<QPushButton>(d, "Command2")->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(test::BookContent(project) == before);
    }
    Material d(project, chooser);
    // Command3 opens help at page 25 of Fundara.chm, and the platform records the call in place of
    // a real help viewer.
    Child<QPushButton>(d, "Command3")->click();
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0], (std::pair<std::string, int>{"Fundara.chm", 25}));
}

// Display works on the global data book returned by RurururDataBook rather than the fixture's
// project, so the book and the program state are reset on each pass. Cancel runs before OK so that
// a modified flag seen after Cancel cannot be left over from OK.
TEST_F(MaterialDialog, DisplayMarksTheProjectModifiedOnOkAlone) {
    Book& data = RurururDataBook();
    for (const char* button : {"Command2", "Command1"}) {
        LoadBuiltinBook(data, kProjectTemplateBook);
        programState() = ProgramState{};
        // DuringDisplay's callback runs while the modal dialog is up; it sets Fy and presses the
        // given button. The act.ran check then confirms the callback did run.
        test::DuringDisplay act([button] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            Child<QLineEdit>(*d, "Fy")->setText("50000");
            Child<QPushButton>(*d, button)->click();
        });
        Material::Display();
        ASSERT_TRUE(act.ran);
        const bool ok = std::string_view(button) == "Command1";
        EXPECT_EQ(programState().ProjectModified, ok) << button;
        // OK stores the typed 50000, while Cancel leaves the template's 60000. Both are compared
        // as floats because the cell holds single precision.
        EXPECT_EQ(GetCellSingle(data, "vFy"), ok ? 50000.0f : 60000.0f) << button;
    }
}

// Renaming the Parameter Units sheet makes the store fail when it looks that sheet up by name. The
// snapshot is taken after the rename so that only the store's own writes are compared.
TEST_F(MaterialDialog, AFailingStoreShowsItsMessageKeepsTheDialogOpenAndWritesNothing) {
    Material d(project, chooser);
    d.show();
    project.SetSheetName(project.SheetIndex(project::kParameterUnitsSheet), "Units");
    const nlohmann::json before = test::BookContent(project);
    Field(d, "Fy")->setText("50000");
    Child<QPushButton>(d, "Command1")->click();
    test::ExpectStoreRefused(d, platform.prompter, "Sheet \"Parameter Units\" not found.", project,
                             before);
}
