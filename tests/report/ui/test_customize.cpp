/*
 * Tests the Customize dialog, which picks the report sections and heading texts stored in a
 * project Book. The fixture gives each test a Book loaded from the project template, default
 * program state, a US English locale and a fixed "today", and clears that date in its destructor.
 * Helpers find the thirteen section checkboxes by object name, list the ticked ones and drive the
 * selection combo. The tests check captions and defaults, the selection entries and the bitmask
 * they save, refusal of OK with nothing ticked, heading field checks, the tab order, and that only
 * Display marks the project modified.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

#include "report/ui/Customize.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Child;
using fundara::test::Key;

namespace {

class CustomizeDialog : public ::testing::Test {
protected:
    // Pinning the locale makes date text come out month/day/year on any host, and SetToday fixes
    // the date used when a typed date is replaced.
    CustomizeDialog() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
        Customize::SetToday(QDate(2026, 12, 14));
    }
    // A null QDate clears the fixed date so it can't leak into later tests.
    ~CustomizeDialog() override { Customize::SetToday(QDate()); }
    QCheckBox* Box(QWidget& d, int i) {
        return Child<QCheckBox>(d, QStringLiteral("ReportWhat(%1)").arg(i).toLatin1());
    }
    // Returns the ticked indices in ascending order, 0 to 12, so they compare directly with sorted
    // vectors.
    std::vector<int> Ticked(QWidget& d) {
        std::vector<int> t;
        for (int i = 0; i < 13; ++i)
            if (Box(d, i)->isChecked()) t.push_back(i);
        return t;
    }
    void Choose(QWidget& d, int entry) {
        auto* c = Child<QComboBox>(d, "cboSelection");
        c->setCurrentIndex(entry);
        // Qt emits activated only for user choices, not for setCurrentIndex, so the signal is
        // emitted by hand to reach the dialog's handler.
        emit c->activated(entry);
    }
    test::ScopedPlatform platform;
    Book project;
};

}  // namespace

TEST_F(CustomizeDialog, ShowsSectionsAndHeadings) {
    Customize d(project);
    EXPECT_EQ(d.windowTitle(), "Customize");
    auto* tabs = Child<QTabWidget>(d, "TabStrip1");
    EXPECT_EQ(tabs->tabText(0), "Report");
    EXPECT_EQ(tabs->tabText(1), "Headings");
    // As bits the default ticks make 1+2+16+64+256+512 = 851, the value still stored after the
    // refused OK below.
    EXPECT_EQ(Ticked(d), (std::vector<int>{0, 1, 4, 6, 8, 9}));
    const char* captions[] = {"Basic Data",
                              "Applied Loads",
                              "Joints and Supports",
                              "Elements Information",
                              "Displacements",
                              "Reactions",
                              "Soil Pressures",
                              "Member End Forces",
                              "Top Longitudinal Reinforcement ",
                              "Bot Longitudinal Reinforcement ",
                              "Punching Shear",
                              "Beam Action Shear",
                              "Show unfactored Displacements, Reactions and Pressures."};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Box(d, i)->text(), captions[i]);
    EXPECT_EQ(Child<QLineEdit>(d, "Text1(0)")->text(), " ");
    EXPECT_EQ(Child<QLineEdit>(d, "Text1(3)")->text(), "Foundation Design");
    // The date field shows the template's stored text, not the fixed today.
    EXPECT_EQ(Child<QLineEdit>(d, "Text2")->text(), "9/12/97");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(CustomizeDialog, SelectionCommandsAndTheOkCheck) {
    Customize d(project);
    // Running entry 2 twice still leaves the default ticks, so it sets them rather than toggling.
    Choose(d, 2);
    Choose(d, 2);
    EXPECT_EQ(Ticked(d), (std::vector<int>{0, 1, 4, 6, 8, 9}));
    // Entry 0 leaves nothing ticked; OK then shows one message and writes nothing, so the cell
    // keeps 851.
    Choose(d, 0);
    Child<QPushButton>(d, "OkCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "At least one report section must be choosen.");
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), 851);
    // Box 12 alone saves only bit 12: 2^12 = 4096, and the dialog is accepted.
    Box(d, 12)->setChecked(true);
    Child<QPushButton>(d, "OkCmd")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), 4096);

    Customize all(project);
    // Entry 1 ticks all thirteen boxes, saved as 2^13 - 1 = 8191.
    Choose(all, 1);
    Child<QPushButton>(all, "OkCmd")->click();
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), 8191);
}

TEST_F(CustomizeDialog, HeadingFields) {
    Customize d(project);
    d.show();
    // The dialog must be shown and active for setFocus and key events to reach its fields and for
    // focus-out checks to run.
    QApplication::setActiveWindow(&d);
    Child<QTabWidget>(d, "TabStrip1")->setCurrentIndex(1);
    auto* projectField = Child<QLineEdit>(d, "Text1(1)");
    projectField->setFocus();
    projectField->setText("AB");
    projectField->end(false);
    // Backspace at the end of "AB" leaves "A", so no prompt yet; the next one empties the field.
    Key(projectField, Qt::Key_Backspace);
    EXPECT_TRUE(platform.prompter.shown.empty());
    Key(projectField, Qt::Key_Backspace);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Zero length values are not allowed");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.prompter.shown[0].title, "Heading Error");
    fundara::test::Type(projectField, "x");
    Key(projectField, Qt::Key_Backspace);
    EXPECT_EQ(platform.prompter.shown.size(), 2u);  // again each time it becomes empty

    auto* date = Child<QLineEdit>(d, "Text2");
    date->setFocus();
    // Leaving the date field with unreadable text replaces it with the fixed today, 2026-12-14,
    // written 12/14/26; a readable date stays as typed.
    date->setText("soon");
    Child<QLineEdit>(d, "Text1(2)")->setFocus();
    EXPECT_EQ(date->text(), "12/14/26");
    date->setFocus();
    date->setText("12/24/2026");
    Child<QLineEdit>(d, "Text1(2)")->setFocus();
    EXPECT_EQ(date->text(), "12/24/2026");

    Child<QPushButton>(d, "HelpCmd")->click();
    EXPECT_EQ(platform.help.calls.back().second, 47);
    Child<QPushButton>(d, "OkCmd")->click();
    // The last Backspace left the field empty, and OK stores that empty text.
    EXPECT_EQ(GetCellText(project, "vProject"), "");
    EXPECT_EQ(GetCellText(project, "vDate"), "12/24/2026");
    EXPECT_FALSE(programState().ProjectModified);  // the gate is Display's
}

// Text typed in screen order lands in the fields as they stand: Tab goes down the column.
TEST_F(CustomizeDialog, HeadingFieldsTabAsTheyStand) {
    Customize d(project);
    d.show();
    QApplication::setActiveWindow(&d);
    Child<QTabWidget>(d, "TabStrip1")->setCurrentIndex(1);
    const char* order[] = {"Text1(0)", "Text1(1)", "Text1(4)", "Text2",
                           "Text1(2)", "Text1(3)", "Text1(5)"};
    Child<QLineEdit>(d, order[0])->setFocus();
    for (std::size_t i = 1; i < std::size(order); ++i) {
        Key(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]) << i;
    }
    for (std::size_t i = std::size(order) - 1; i > 0; --i) {
        Key(QApplication::focusWidget(), Qt::Key_Backtab, "", Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i - 1]) << i;
    }
}

TEST_F(CustomizeDialog, DisplayMarksTheProjectModifiedOnOkAlone) {
    // Display edits the data book, not the fixture's Book; each pass reloads it and resets program
    // state so the Cancel pass can't affect the OK pass.
    Book& data = RurururDataBook();
    for (const char* button : {"CancelCmd", "OkCmd"}) {
        LoadBuiltinBook(data, kProjectTemplateBook);
        programState() = ProgramState{};
        test::OnModal([] { Customize::Display(); },
                      [this, button](QWidget& d) {
                          Choose(d, 1);
                          Child<QPushButton>(d, button)->click();
                      });
        const bool ok = std::string_view(button) == "OkCmd";
        EXPECT_EQ(programState().ProjectModified, ok) << button;
        EXPECT_EQ(GetCellInt(data, "vReportWhat"), ok ? 8191 : 851) << button;
    }
}

TEST_F(CustomizeDialog, CancelWritesNothing) {
    // A JSON snapshot of the whole book, so any write made before Cancel shows up as a difference.
    const nlohmann::json before = test::BookContent(project);
    Customize d(project);
    d.show();
    Choose(d, 1);
    Child<QLineEdit>(d, "Text1(0)")->setText("Other");
    Child<QPushButton>(d, "CancelCmd")->click();
    EXPECT_TRUE(test::BookContent(project) == before);
    EXPECT_FALSE(programState().ProjectModified);
}
