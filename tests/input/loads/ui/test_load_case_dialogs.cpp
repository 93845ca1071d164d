// The load-case and self-weight dialogs offscreen, on the built-in template ("Selfweight" and
// nine active user cases LL4 ... OVER; four combinations of 32 rows).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "input/loads/ui/AddLoadCase.h"
#include "input/loads/ui/LoadCaseFrm.h"
#include "input/loads/ui/LoadCaseProperties.h"
#include "input/loads/ui/RemoveLoadCase.h"
#include "input/loads/ui/Selfweight.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::ui;
using namespace fundara::project;
using fundara::test::Child;

namespace {

// Each test gets a fresh Book loaded from the project template, a reset ProgramState and a
// RecordingMainWindow installed as the main window. The fixture keeps only a raw pointer to that
// window, so tests can read its loadEditorsEnabled flag after the dialogs have switched it.
class LoadCaseDialogs : public ::testing::Test {
protected:
    LoadCaseDialogs() {
        // Loading the template here means every test starts from Selfweight in row 1 and the nine
        // user cases in rows 2 to 10 of the load-case sheet.
        LoadBuiltinBook(project, kProjectTemplateBook);
        // Resetting the program state makes ProjectModified start false, so a test that expects it
        // true proves that its own dialog set it.
        programState() = ProgramState{};
        // The raw pointer is taken before ownership moves into setMainWindow, because after the
        // move the unique_ptr is empty.
        auto w = std::make_unique<RecordingMainWindow>();
        window = w.get();
        setMainWindow(std::move(w));
    }
    // Hands null to setMainWindow, undoing the constructor's install before the fixture's members
    // are destroyed.
    ~LoadCaseDialogs() override { setMainWindow(nullptr); }

    // Cell looks the sheet up by name on each call and returns the cell's text, so a boolean reads
    // as "TRUE" or "FALSE" and an empty cell reads as "".
    std::string Cell(const char* sheet, int row, int col) {
        return project.SheetCellText(project.SheetIndex(sheet), row, col);
    }
    void SetEntry(const char* sheet, int row, int col, const std::string& entry) {
        project.SetSheetCellEntry(project.SheetIndex(sheet), row, col, entry);
    }
    // OnlySelfweight deletes the user-case rows below row 1. The load-case sheet is made current
    // first because DeleteRows is given no sheet.
    void OnlySelfweight() {
        project.SetCurrentSheet(project.SheetIndex(kLoadCasesSheet));
        DeleteRows(project, 2, 9);
    }
    // F1 on a shown, active dialog.
    static void PressF1(QWidget* d) {
        // Showing and activating the dialog comes first because the key is sent to the widget with
        // QTest, so it only reaches the dialog's F1 handling once the dialog is visible and
        // active; each press then adds one entry to platform.help.calls.
        d->show();
        QApplication::setActiveWindow(d);
        QTest::keyClick(d, Qt::Key_F1);
    }
    // Fill sets the name field's text directly, with no key events, so any reaction to typing or
    // Return is skipped.
    static void Fill(QWidget& d, const char* text) {
        auto* field = Child<QLineEdit>(d, "Combo1Text");
        field->setText(QString::fromLatin1(text));
    }

    // The scripted platform records every help request and every message box in
    // platform.help.calls and platform.prompter.shown, and it answers questions with whatever
    // prompter.Answer last set. Tests count those records to check which prompts ran.
    test::ScopedPlatform platform;
    Book project;
    RecordingMainWindow* window = nullptr;
};

}  // namespace

TEST_F(LoadCaseDialogs, HubShowsItsCommandsAndClosesOnlyWhenTheCasesAllowIt) {
    LoadCaseProperties d(project);
    EXPECT_EQ(d.windowTitle(), "Load Case Properties");
    const std::pair<const char*, const char*> captions[] = {{"AddCmd", "&Add..."},
                                                            {"RemoveCmd", "&Remove..."},
                                                            {"ChangeCmd", "C&hange..."},
                                                            {"ClearCmd", "&Clear"},
                                                            {"CloseCmd", "Close"}};
    for (auto [name, caption] : captions) {
        EXPECT_EQ(Child<QPushButton>(d, name)->text(), caption) << name;
        EXPECT_TRUE(Child<QPushButton>(d, name)->isEnabled()) << name;
    }
    // Help context 32 belongs to the hub, while the create, remove, change and self-weight dialogs
    // below report 33, 34, 35 and 40.
    PressF1(&d);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 32);

    // Every case inactive: Close, the close box and Esc are refused alike.
    for (int r = 1; r <= 10; ++r) SetEntry(kLoadCasesSheet, r, kCaseActive, "FALSE");
    // The three ways of leaving (the Close button, close() and Esc) each raise the same refusal,
    // so exactly three messages are expected and the dialog stays visible.
    Child<QPushButton>(d, "CloseCmd")->click();
    d.close();
    test::PressEscape(&d);
    ASSERT_EQ(platform.prompter.shown.size(), 3u);
    for (const MessageRequest& m : platform.prompter.shown) {
        EXPECT_EQ(m.text, "You need at least one active load case.");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, "Fundara");
    }
    EXPECT_TRUE(d.isVisible());

    // Making only Selfweight active again is enough to satisfy the one-active-case rule.
    SetEntry(kLoadCasesSheet, 1, kCaseActive, "TRUE");
    // The flag is cleared first, so reading true after Close shows that Close itself switched the
    // load editors on.
    window->loadEditorsEnabled = false;
    Child<QPushButton>(d, "CloseCmd")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(window->loadEditorsEnabled);
}

TEST_F(LoadCaseDialogs, WithOnlyTheSelfweightTheEditorsGoOffUntilACaseIsAdded) {
    // With only Selfweight left, Remove, Clear and Change start disabled and only Add is enabled.
    OnlySelfweight();
    LoadCaseProperties d(project);
    for (const char* name : {"RemoveCmd", "ClearCmd", "ChangeCmd"})
        EXPECT_FALSE(Child<QPushButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>(d, "AddCmd")->isEnabled());
    d.show();
    Child<QPushButton>(d, "CloseCmd")->click();
    EXPECT_FALSE(window->loadEditorsEnabled);

    // Add from the hub: the new case enables the commands and, at Close, the editors.
    LoadCaseProperties again(project);
    again.show();
    // DuringDisplay runs its lambda once the modal Create Load Case dialog opened by the hub's Add
    // is showing, and it sets ran; the lambda has to fetch that dialog through activeModalWidget.
    test::DuringDisplay add([] {
        QWidget* a = QApplication::activeModalWidget();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->windowTitle(), "Create Load Case");
        Fill(*a, "A");
        Child<QPushButton>(*a, "AddCmd")->click();
        test::PressEscape(a);  // Esc runs Close, which writes
    });
    Child<QPushButton>(again, "AddCmd")->click();
    ASSERT_TRUE(add.ran);
    // Row 2 is free because OnlySelfweight removed the user rows, so the first added name lands
    // directly below Selfweight.
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 1), "A");
    EXPECT_TRUE(programState().ProjectModified);
    for (const char* name : {"RemoveCmd", "ClearCmd", "ChangeCmd"})
        EXPECT_TRUE(Child<QPushButton>(again, name)->isEnabled()) << name;
    Child<QPushButton>(again, "CloseCmd")->click();
    EXPECT_TRUE(window->loadEditorsEnabled);
}

TEST_F(LoadCaseDialogs, CreateRefusesARepeatAndWritesTheNewNamesAtClose) {
    AddLoadCase d(project);
    EXPECT_EQ(d.windowTitle(), "Create Load Case");
    // Without a close box, this dialog can only be left through its buttons or Esc.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    auto* proposals = Child<QListWidget>(d, "Combo1List");
    // The proposal list holds 24 stock names, and row 8 is "Dead Load". List1 shows the nine
    // existing user cases but not Selfweight.
    ASSERT_EQ(proposals->count(), 24);
    EXPECT_EQ(proposals->item(8)->text(), "Dead Load");
    auto* list = Child<QListWidget>(d, "List1");
    EXPECT_EQ(list->count(), 9);
    PressF1(&d);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 33);

    proposals->setCurrentRow(8);  // a click puts the name into the field
    EXPECT_EQ(Child<QLineEdit>(d, "Combo1Text")->text(), "Dead Load");
    Child<QPushButton>(d, "AddCmd")->click();
    EXPECT_EQ(list->count(), 10);
    // Both names are refused: "dead load" differs only in case from the name just added, and
    // "SELFWEIGHT" matches the self-weight case even though List1 does not show it. Each refusal
    // adds one message and leaves the count at 10.
    for (const char* refused : {"dead load", "SELFWEIGHT"}) {
        Fill(d, refused);
        Child<QPushButton>(d, "AddCmd")->click();
    }
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Load case can not be repeated.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(list->count(), 10);
    EXPECT_TRUE(d.Edited());
    EXPECT_EQ(Cell(kLoadCasesSheet, 11, 1), "") << "nothing is written before Close";

    // A double click adds the entry, even over a changed field.
    Fill(d, "typed");
    // The double click adds the clicked proposal ("Case 1") and ignores the "typed" text in the
    // field.
    emit proposals->itemDoubleClicked(proposals->item(0));
    EXPECT_EQ(list->count(), 11);
    EXPECT_EQ(list->item(10)->text(), "Case 1");

    Child<QPushButton>(d, "CloseCmd")->click();
    // Close appends the names after the ten existing rows, at rows 11 and 12. It also extends the
    // combinations sheet, where row 33 follows its 32 template rows.
    EXPECT_EQ(Cell(kLoadCasesSheet, 11, 1), "Dead Load");
    EXPECT_EQ(Cell(kLoadCasesSheet, 12, 1), "Case 1");
    EXPECT_EQ(Cell(kCombinationsSheet, 33, 4), "Dead Load");
}

// Names typed one after another, each ended by Enter, are each a case of their own; a refused
// one stays, selected, for correction.
TEST_F(LoadCaseDialogs, AddEmptiesTheFieldForTheNextName) {
    AddLoadCase d(project);
    d.show();
    QApplication::setActiveWindow(&d);
    auto* field = Child<QLineEdit>(d, "Combo1Text");
    auto* list = Child<QListWidget>(d, "List1");
    field->setFocus();
    // Each name is typed and ended with Return. The field is emptied and keeps the focus, so the
    // next name can be typed straight away.
    for (const char* name : {"Dead Load", "SNOW"}) {
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), "") << name;
        EXPECT_EQ(QApplication::focusWidget(), field) << name;
    }
    ASSERT_EQ(list->count(), 11);
    EXPECT_EQ(list->item(9)->text(), "Dead Load");
    EXPECT_EQ(list->item(10)->text(), "SNOW");
    // "ll4" repeats LL4 apart from case, so it is refused. The text stays in the field, fully
    // selected and focused, and the list keeps its 11 entries.
    QTest::keyClicks(field, "ll4");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(field->text(), "ll4");
    EXPECT_EQ(field->selectedText(), "ll4");
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(list->count(), 11);
}

TEST_F(LoadCaseDialogs, ARefusedNameStillMarksTheProject) {
    test::DuringDisplay act([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        Fill(*d, "ll4");
        Child<QPushButton>(*d, "AddCmd")->click();
        Child<QPushButton>(*d, "CloseCmd")->click();
    });
    // The snapshot is compared after the dialog closes: a refused add changes no cell, yet
    // ProjectModified is still set.
    const auto before = test::BookContent(project);
    AddLoadCase::Display(project);
    ASSERT_TRUE(act.ran);
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_EQ(test::BookContent(project), before);
}

TEST_F(LoadCaseDialogs, ChangeRenamesAndSwitchesTheCaseBeingEdited) {
    LoadCaseFrm d(project);
    EXPECT_EQ(d.windowTitle(), "Change Load Cases");
    auto* list = Child<QListWidget>(d, "Combo1List");
    auto* field = Child<QLineEdit>(d, "Combo1Text");
    // The change dialog lists the nine user cases without Selfweight. It opens on the first one,
    // LL4, and Status(1) is the active setting, as shown later when Status(0) writes FALSE.
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(field->text(), "LL4");
    EXPECT_TRUE(Child<QRadioButton>(d, "Status(1)")->isChecked());
    PressF1(&d);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 35);

    // A repeat is refused and nothing is written.
    field->selectAll();
    // Typing renames the list entry at once, before OK is pressed.
    QTest::keyClicks(field, "ll1");
    EXPECT_EQ(list->item(0)->text(), "ll1");
    // Command4 is the accepting button. With a duplicate name it raises a critical message and
    // writes nothing, so row 2 still reads LL4.
    Child<QPushButton>(d, "Command4")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Names can not be repeated.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 1), "LL4");

    field->selectAll();
    QTest::keyClicks(field, "Live 4");
    Child<QRadioButton>(d, "Status(0)")->click();
    // Moving to LL1 loads that case into the field and radio buttons. The pending edits to LL4
    // (the new name and the inactive status) are kept and written when OK is pressed.
    list->setCurrentRow(1);
    EXPECT_EQ(field->text(), "LL1");
    EXPECT_TRUE(Child<QRadioButton>(d, "Status(1)")->isChecked());
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 1), "Live 4");
    EXPECT_EQ(Cell(kLoadCasesSheet, 2, 2), "FALSE");
    // The new status also reaches the combinations sheet at row 7, column 3, and the new name
    // replaces LL4 in the point-load rows that use it.
    EXPECT_EQ(Cell(kCombinationsSheet, 7, 3), "FALSE");
    EXPECT_EQ(Cell(kPointLoadsSheet, 1, 1), "Live 4");
}

TEST_F(LoadCaseDialogs, ChangeCancelledWritesNothing) {
    test::DuringDisplay act([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        Child<QLineEdit>(*d, "Combo1Text")->setText("X");
        Child<QRadioButton>(*d, "Status(0)")->click();
        // Esc cancels: the changed name and status are dropped, the book matches its snapshot and
        // ProjectModified stays false.
        test::PressEscape(d);
    });
    const auto before = test::BookContent(project);
    LoadCaseFrm::Display(project);
    ASSERT_TRUE(act.ran);
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_EQ(test::BookContent(project), before);
}

TEST_F(LoadCaseDialogs, RemoveAsksFirstAndPurgesAtClose) {
    test::DuringDisplay act([this] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Remove Load Case");
        auto* combo = Child<QComboBox>(*d, "Combo1");
        // The combo opens with no selection (index -1), so Remove with nothing chosen shows no
        // question at all.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(Child<QCheckBox>(*d, "Check1")->isChecked());
        Child<QPushButton>(*d, "RemoveCmd")->click();  // nothing chosen: nothing asked
        EXPECT_TRUE(platform.prompter.shown.empty());
        combo->setCurrentIndex(2);  // DL4
        platform.prompter.Answer(MsgAnswer::No);
        // A No answer keeps all nine entries. The Yes answer that follows removes DL4 and clears
        // the selection again, so two questions are shown in total.
        Child<QPushButton>(*d, "RemoveCmd")->click();
        EXPECT_EQ(combo->count(), 9);
        platform.prompter.Answer(MsgAnswer::Yes);
        Child<QPushButton>(*d, "RemoveCmd")->click();
        EXPECT_EQ(combo->count(), 8);
        EXPECT_EQ(combo->currentIndex(), -1);
        PressF1(d);
        test::PressEscape(d);  // Esc runs Close
    });
    RemoveLoadCase::Display(project);
    ASSERT_TRUE(act.ran);
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    const MessageRequest& q = platform.prompter.shown[0];
    EXPECT_EQ(q.text,
              "Do you want to delete this Load Case?\n\n"
              "This Load Case will also be removed along with any loading using it.");
    EXPECT_EQ(q.icon, MsgIcon::Exclamation);
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, 2);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 34);
    EXPECT_TRUE(programState().ProjectModified);
    // After Close, the load-case sheet counts 9 rows (Selfweight plus eight cases). Row 12 of the
    // combinations sheet now reads DL1, and one of the eight template point loads is gone, leaving
    // 7.
    EXPECT_EQ(CountRows(project, kLoadCasesSheet, 1), 9);
    EXPECT_EQ(Cell(kCombinationsSheet, 12, 2), "DL1");
    EXPECT_EQ(CountRows(project, kPointLoadsSheet, 1), 7);
}

TEST_F(LoadCaseDialogs, ClearAsksAndMarksTheProject) {
    // The hub's Display works on the program's project.
    Book& program = RurururDataBook();
    LoadBuiltinBook(program, kProjectTemplateBook);
    auto programCell = [&program](int row) {
        return program.SheetCellText(program.SheetIndex(kLoadCasesSheet), row, kCaseName);
    };
    test::DuringDisplay act([this, &programCell] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        // A No answer leaves every case in place. A Yes answer empties the case names, after which
        // Clear disables itself.
        platform.prompter.Answer(MsgAnswer::No);
        Child<QPushButton>(*d, "ClearCmd")->click();
        EXPECT_EQ(programCell(2), "LL4");
        platform.prompter.Answer(MsgAnswer::Yes);
        Child<QPushButton>(*d, "ClearCmd")->click();
        EXPECT_FALSE(Child<QPushButton>(*d, "ClearCmd")->isEnabled());
        Child<QPushButton>(*d, "CloseCmd")->click();
    });
    LoadCaseProperties::Display();
    ASSERT_TRUE(act.ran);
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "Do you want to delete All Load Cases?\n\n"
              "Deleting all the Load Cases also deletes all defined Loadings.");
    EXPECT_EQ(platform.prompter.shown[0].defaultButton, 2);
    EXPECT_EQ(programCell(2), "");
    EXPECT_TRUE(programState().ProjectModified);
    // With every user case cleared, Close leaves the load editors off.
    EXPECT_FALSE(window->loadEditorsEnabled);
    LoadBuiltinBook(program, kProjectTemplateBook);
}

TEST_F(LoadCaseDialogs, SelfweightCloseBoxActsAsOkAndEscCancels) {
    {
        Selfweight d(project);
        EXPECT_EQ(d.windowTitle(), "Selfweight");
        EXPECT_TRUE(Child<QRadioButton>(d, "Option1(1)")->isChecked());
        EXPECT_EQ(Child<QRadioButton>(d, "Option1(0)")->text(), "No, Ignore Selfweight");
        d.show();
        Child<QRadioButton>(d, "Option1(0)")->click();
        test::PressEscape(&d);
        EXPECT_EQ(Cell(kLoadCasesSheet, 1, 2), "TRUE");
        Child<QPushButton>(d, "Command3")->click();
        ASSERT_EQ(platform.help.calls.size(), 1u);
        EXPECT_EQ(platform.help.calls[0].second, 40);
    }
    Selfweight d(project);
    d.show();
    Child<QRadioButton>(d, "Option1(0)")->click();
    // Closing through the close box counts as OK. The dialog is accepted and writes FALSE both to
    // the self-weight row and to row 4, column 2 of the combinations sheet.
    d.close();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Cell(kLoadCasesSheet, 1, 2), "FALSE");
    EXPECT_EQ(Cell(kCombinationsSheet, 4, 2), "FALSE");
}

TEST_F(LoadCaseDialogs, SelfweightRefusesToLeaveNoActiveCase) {
    OnlySelfweight();
    Selfweight d(project);
    d.show();
    Child<QRadioButton>(d, "Option1(0)")->click();
    // Switching Selfweight off when it is the only case is refused with the critical message. The
    // dialog stays open and the cell keeps TRUE.
    Child<QPushButton>(d, "Command1")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "You need at least one active load case.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Cell(kLoadCasesSheet, 1, 2), "TRUE");
}
