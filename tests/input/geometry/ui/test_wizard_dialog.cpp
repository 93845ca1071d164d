// The wizard offscreen: its opening, the unit taken off and put back with the focus, the key
// filter, the pages, refused moves, Finish's checks and question, and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "input/geometry/ui/Wizard.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Child;

namespace {

class WizardDialog : public ::testing::Test {
protected:
    WizardDialog() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    QLineEdit* Field(Wizard& d, const char* name) { return Child<QLineEdit>(d, name); }
    QPushButton* Button(Wizard& d, const char* name) { return Child<QPushButton>(d, name); }
    // The page shown.
    int Page(Wizard& d) {
        for (int i = 0; i <= 7; ++i)
            if (!Child<QWidget>(d, QStringLiteral("Screen(%1)").arg(i).toLatin1())->isHidden())
                return i;
        return -1;
    }
    test::ScopedPlatform platform;
    Book project;
};

}  // namespace

TEST_F(WizardDialog, OpensOnTheTypePage) {
    Wizard d(project, {});
    EXPECT_EQ(d.windowTitle(), "Rururur Wizard");
    EXPECT_EQ(Page(d), 0);
    auto* rect = Child<QRadioButton>(d, "TypeFnd(0)");
    EXPECT_EQ(rect->text(), "&Rectangular");
    EXPECT_TRUE(rect->isChecked());
    EXPECT_FALSE(Button(d, "BackCmd")->isEnabled());
    EXPECT_TRUE(Button(d, "NextCmd")->isEnabled());
    EXPECT_EQ(Field(d, "Thk1Val")->text(), "12.000 in");
    EXPECT_EQ(Field(d, "Fy")->text(), QString::fromUtf8("60000.000 lb/in²"));
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(WizardDialog, FocusTakesTheUnitOffAndPutsItBack) {
    Wizard d(project, {});
    d.show();
    QApplication::setActiveWindow(&d);  // focus events reach an active window only
    Button(d, "NextCmd")->click();
    ASSERT_EQ(Page(d), 1);
    QLineEdit* length = Field(d, "Length1");
    QLineEdit* width = Field(d, "Width1");
    length->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(length->text(), "20");
    width->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(length->text(), "20 ft");
    EXPECT_EQ(width->text(), "5");
    length->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(length->text(), "20");
    EXPECT_EQ(length->selectedText(), "20");
    // The key filter: a second "." or "-" is refused; a blank or a letter after the number
    // starts its unit, typed as it comes.
    length->setText("");
    test::Type(length, "-2.5.-3 m.");
    EXPECT_EQ(length->text(), "-2.53 m.");
    test::Key(length, Qt::Key_Backspace);
    EXPECT_EQ(length->text(), "-2.53 m");
    length->setText("");
    test::Type(length, "a2");
    EXPECT_EQ(length->text(), "2");
    length->setText("");
    width->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(length->text(), " ft");
    // A box taking the window for a while neither strips nor appends.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(width, &out);
    EXPECT_EQ(width->text(), "5");
}

TEST_F(WizardDialog, NextAndBackFollowTheTypeAndCheckTheShownPage) {
    for (int type = 0; type < 3; ++type) {
        Wizard d(project, {});
        d.show();
        Child<QRadioButton>(d, QStringLiteral("TypeFnd(%1)").arg(type).toLatin1())->click();
        Button(d, "NextCmd")->click();
        EXPECT_EQ(Page(d), type + 1);
        Button(d, "NextCmd")->click();
        EXPECT_EQ(Page(d), 4);
        Button(d, "BackCmd")->click();
        EXPECT_EQ(Page(d), type + 1);
        for (int i = 0; i < 4; ++i) Button(d, "NextCmd")->click();
        EXPECT_EQ(Page(d), 7);
        EXPECT_FALSE(Button(d, "NextCmd")->isEnabled());
        EXPECT_FALSE(Child<QWidget>(d, "Image1")->isVisible());
        EXPECT_TRUE(Child<QWidget>(d, "Image2")->isVisible());
    }
    EXPECT_TRUE(platform.prompter.shown.empty());

    for (const char* button : {"NextCmd", "BackCmd"}) {
        Wizard d(project, {});
        d.show();
        Button(d, "NextCmd")->click();
        Field(d, "Width1")->setText("0");
        Field(d, "Length1")->setFocus();
        platform.prompter.shown.clear();
        Button(d, button)->click();
        ASSERT_EQ(platform.prompter.shown.size(), 1u) << button;
        EXPECT_EQ(platform.prompter.shown[0].text, "Valid value must be greater than 0");
        EXPECT_EQ(platform.prompter.shown[0].title, " Range Error    ");
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(Page(d), 1);
        EXPECT_EQ(d.focusWidget(), Field(d, "Width1")) << button;
    }
    // The loads may be zero or negative.
    Wizard d(project, {});
    d.show();
    for (int i = 0; i < 4; ++i) Button(d, "NextCmd")->click();
    ASSERT_EQ(Page(d), 6);
    Field(d, "Vert6Val1")->setText("0");
    Field(d, "Mo6Val1")->setText("-5");
    platform.prompter.shown.clear();
    Button(d, "NextCmd")->click();
    EXPECT_EQ(Page(d), 7);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A density unit too coarse for the default: the other pages pass; the materials page and
// Finish show where the fault is.
TEST_F(WizardDialog, AFaultOnAHiddenPageIsShownThere) {
    SetParamUnit(project, "Concrete Density", "kip/in³");
    Wizard d(project, {});
    d.show();
    for (int i = 0; i < 3; ++i) Button(d, "NextCmd")->click();
    EXPECT_EQ(Page(d), 5);
    EXPECT_TRUE(platform.prompter.shown.empty());
    Button(d, "NextCmd")->click();
    EXPECT_EQ(Page(d), 5);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(d.focusWidget(), Field(d, "Den"));

    const nlohmann::json before = test::BookContent(project);
    Wizard f(project, {});
    f.show();
    platform.prompter.shown.clear();
    Button(f, "FinishCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(Page(f), 5);
    EXPECT_EQ(f.focusWidget(), Field(f, "Den"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(test::BookContent(project) == before);
}

TEST_F(WizardDialog, FinishAsksFirstAndStaysOpenWhenRefused) {
    const nlohmann::json before = test::BookContent(project);
    int asked = 0;
    bool allow = false;
    Wizard d(project, [&] {
        ++asked;
        return allow;
    });
    d.show();
    Button(d, "FinishCmd")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(test::BookContent(project) == before);
    allow = true;
    Button(d, "FinishCmd")->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Page(d), 7);
    EXPECT_EQ(project.SheetCellNumber(project.SheetIndex("Sections"), 1, 4), 20);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Tab selects the field's whole text: what is typed replaces it, its sign and point too.
TEST_F(WizardDialog, KeysTypedOverTheSelectedTextReplaceIt) {
    Wizard d(project, {});
    d.show();
    QApplication::setActiveWindow(&d);
    for (int i = 0; i < 4; ++i) Button(d, "NextCmd")->click();
    ASSERT_EQ(Page(d), 6);
    QLineEdit* vert = Field(d, "Vert6Val1");
    Button(d, "FinishCmd")->setFocus();
    for (int i = 0; i < 12 && QApplication::focusWidget() != vert; ++i)
        test::Key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), vert);
    EXPECT_EQ(vert->selectedText(), "-20");
    test::Type(vert, "-80");
    EXPECT_EQ(vert->text(), "-80");
    QLineEdit* mo = Field(d, "Mo6Val1");
    mo->setFocus(Qt::TabFocusReason);
    mo->selectAll();
    test::Type(mo, "-12.5");
    EXPECT_EQ(mo->text(), "-12.5");
    Button(d, "FinishCmd")->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const int loads = project.SheetIndex("PointLoads");
    EXPECT_EQ(project.SheetCellNumber(loads, 1, 3), -80);
    EXPECT_EQ(project.SheetCellNumber(loads, 1, 4), -12.5);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// In SI a thickness typed as "0.75 m", "0.75m", "75cm" or "750mm" into the field showing
// "30.480 cm" shows as 75 cm once left and is stored as 75 cm; a pasted typo is kept as it stands,
// without a unit, and refused by Finish with the focus in its field, nothing stored.
TEST_F(WizardDialog, ATypedUnitIsConvertedAndAPastedTypoRefused) {
    SetCellInt(project, "vSystem", 1);
    Wizard d(project, {});
    d.show();
    QApplication::setActiveWindow(&d);
    Button(d, "NextCmd")->click();
    QLineEdit* thickness = Field(d, "Thk1Val");
    QLineEdit* width = Field(d, "Width1");
    ASSERT_EQ(thickness->text(), "30.480 cm");
    auto paste = [&](QLineEdit* field, const char* text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        test::Key(field, Qt::Key_V, {}, Qt::ControlModifier);
    };

    const nlohmann::json before = test::BookContent(project);
    paste(thickness, "12abc");
    width->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(thickness->text(), "12abc");
    thickness->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(thickness->text(), "12abc");  // never cut to 12
    width->setFocus(Qt::TabFocusReason);
    Button(d, "FinishCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "Thickness: \"12abc\" cannot be read. Type a number, alone or followed by one of "
              "these units: in, ft, mm, cm, m.");
    EXPECT_EQ(d.focusWidget(), thickness);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(test::BookContent(project) == before);

    platform.prompter.shown.clear();
    // Typed with the keys, as the user types it, after a blank or against the number.
    for (const char* typed : {"0.75 m", "0.75m", "75cm", "750mm"}) {
        thickness->setFocus(Qt::TabFocusReason);
        thickness->selectAll();
        test::Type(thickness, typed);
        EXPECT_EQ(thickness->text(), typed);
        width->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(thickness->text(), "75 cm") << typed;
        thickness->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(thickness->text(), "75") << typed;
    }
    width->setFocus(Qt::TabFocusReason);
    Button(d, "FinishCmd")->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_NEAR(project.SheetCellNumber(project.SheetIndex("Sections"), 1, 3), 75, 75e-12);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// In US units a strength typed in ksi, psi or MPa shows and is stored in the field's lb/in²;
// an unknown unit is kept as typed and refused by Finish.
TEST_F(WizardDialog, AStrengthTypedInAnotherUnitIsStoredInTheFieldsUnit) {
    Wizard d(project, {});
    d.show();
    QApplication::setActiveWindow(&d);
    for (int i = 0; i < 3; ++i) Button(d, "NextCmd")->click();  // type, dimensions, columns
    ASSERT_EQ(Page(d), 5);
    QLineEdit* fc = Field(d, "Fc");
    QLineEdit* fy = Field(d, "Fy");
    auto type = [&](QLineEdit* field, const char* typed) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        test::Type(field, typed);
        Field(d, "Ks")->setFocus(Qt::TabFocusReason);
    };
    const nlohmann::json before = test::BookContent(project);
    type(fc, "4 kpsi");
    EXPECT_EQ(fc->text(), "4 kpsi");
    Button(d, "FinishCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "Compressive Strength: \"4 kpsi\" cannot be read. Type a number, alone or followed "
              "by one of these units: lb/in², lb/ft², kip/in², kip/ft², Ton/in², Ton/ft², "
              "kg/mm², kg/cm², kg/m², Pa, kPa, MPa.");
    EXPECT_EQ(d.focusWidget(), fc);
    EXPECT_TRUE(test::BookContent(project) == before);

    platform.prompter.shown.clear();
    type(fc, "28MPa");
    EXPECT_EQ(fc->text().left(8), "4061.056");  // 28E6 Pa / 6894.757 Pa per lb/in²
    type(fc, "4ksi");
    EXPECT_EQ(fc->text(), QString::fromUtf8("4000 lb/in²"));
    type(fy, "60000psi");
    EXPECT_EQ(fy->text(), QString::fromUtf8("60000 lb/in²"));
    Button(d, "FinishCmd")->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(GetCellSingle(project, "vFc"), 4000.0f);
    EXPECT_EQ(GetCellSingle(project, "vFy"), 60000.0f);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A force typed into a length field with the keys: Tab leaves the text as typed, no unit added,
// and Next is refused naming the field and the units it takes, the focus back in the field.
TEST_F(WizardDialog, AUnitOfAnotherQuantityIsKeptAndRefusedByName) {
    SetCellInt(project, "vSystem", 1);
    Wizard d(project, {});
    d.show();
    QApplication::setActiveWindow(&d);
    Button(d, "NextCmd")->click();
    ASSERT_EQ(Page(d), 1);
    QLineEdit* thickness = Field(d, "Thk1Val");
    QLineEdit* length = Field(d, "Length1");
    length->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4 && QApplication::focusWidget() != thickness; ++i)
        test::Key(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), thickness);
    EXPECT_EQ(thickness->selectedText(), "30.48");
    test::Type(thickness, "0.75 kN");
    test::Key(thickness, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), thickness);
    EXPECT_EQ(thickness->text(), "0.75 kN");
    Button(d, "NextCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    const auto& box = platform.prompter.shown[0];
    EXPECT_EQ(box.text,
              "Thickness: \"0.75 kN\" cannot be read. Type a number, alone or followed by one of "
              "these units: in, ft, mm, cm, m.");
    EXPECT_EQ(box.title, "Fundara");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(Page(d), 1);
    EXPECT_EQ(d.focusWidget(), thickness);
    EXPECT_EQ(thickness->text(), "0.75 kN");
}

// The tip beside the load fields states the sense the analysis gives a positive moment.
TEST_F(WizardDialog, TheLoadsPageSaysAPositiveMomentIsClockwise) {
    Wizard d(project, {});
    QStringList tips;
    for (const QLabel* label : Child<QWidget>(d, "Screen(6)")->findChildren<QLabel*>())
        tips << label->text();
    EXPECT_TRUE(tips.contains("Positive moment follows clockwise direction. "))
        << tips.join('|').toStdString();
    EXPECT_FALSE(tips.join('|').contains("counter", Qt::CaseInsensitive));
}

TEST_F(WizardDialog, CancelAndTheCloseBoxWriteNothing) {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    const nlohmann::json before = test::BookContent(RurururDataBook());
    for (bool closeBox : {false, true}) {
        test::DuringDisplay act([closeBox] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            Child<QLineEdit>(*d, "Width1")->setText("7");
            if (closeBox)
                d->close();
            else
                Child<QPushButton>(*d, "CmdCancel")->click();
        });
        EXPECT_FALSE(Wizard::Display(nullptr, [] { return true; }));
        ASSERT_TRUE(act.ran);
        EXPECT_TRUE(test::BookContent(RurururDataBook()) == before);
        EXPECT_FALSE(programState().ProjectModified);
    }
}
