// The Load Combinations hub and its create and remove dialogs offscreen: texts, the commands
// enabled, the refused closes, Clear, creating and removing with the books after each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "input/loads/ui/AddCombination.h"
#include "input/loads/ui/Combinations.h"
#include "input/loads/ui/RemoveCombination.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::ui;
using fundara::test::Child;

namespace {

// Each test gets its own copy of the project template and a reset program state, so
// ProjectModified starts false and the four template combinations are present.
class CombinationDialogs : public ::testing::Test {
protected:
    CombinationDialogs() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
        // Looked up once here; every helper below reads the combinations sheet through this index.
        combos = project.SheetIndex(kCombinationsSheet);
    }
    std::string Cell(int row, int col) const { return project.SheetCellText(combos, row, col); }
    // Scans columns 1 to 8 of the name row and skips blank cells, so the names come back in column
    // order; eight columns cover the four template combinations plus the two any test adds.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int c = 1; c <= 8; ++c)
            if (!Cell(kCombinationNameRow, c).empty())
                names.push_back(Cell(kCombinationNameRow, c));
        return names;
    }
    // Row deletion works on the current sheet, so the combinations sheet is selected first;
    // afterwards the book holds no combination at all.
    void ClearSheet() {
        project.SetCurrentSheet(combos);
        DeleteAllRows(project);
    }
    // Declared first, so it is built before the book and destroyed after it; the prompter and help
    // records the tests read live here.
    test::ScopedPlatform platform;
    Book project;
    int combos = 0;
};

}  // namespace

TEST_F(CombinationDialogs, HubTextsAndCommands) {
    Combinations d(project);
    EXPECT_EQ(d.windowTitle(), "Load Combinations");
    const std::pair<const char*, const char*> buttons[] = {{"AddCmd", "&Add..."},
                                                           {"RemoveCmd", "&Remove..."},
                                                           {"ChangeCmd", "A&dvanced..."},
                                                           {"ClearCmd", "&Clear"},
                                                           {"CloseCmd", "Close"}};
    for (auto [name, text] : buttons) {
        EXPECT_EQ(Child<QPushButton>(d, name)->text(), text);
        EXPECT_TRUE(Child<QPushButton>(d, name)->isEnabled()) << name;
    }
    EXPECT_EQ(Child<QLabel>(d, "Illustration")->text(), "1.4 * DL + 1.7 * LL");
    EXPECT_EQ(Child<QGroupBox>(d, "Frame3")->title(), "Combination");
    // F1 makes one help call with topic 36, read from the second element of the recorded call; the
    // create, remove and editor dialogs use 37, 38 and 39.
    test::Key(&d, Qt::Key_F1);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 36);
}

TEST_F(CombinationDialogs, HubWithoutCombinationsRefusesEveryWayOut) {
    // With the sheet empty, Close, a window close event and Escape each raise the same critical
    // message, hence three messages, and the dialog stays open.
    ClearSheet();
    Combinations d(project);
    d.show();
    for (const char* name : {"RemoveCmd", "ChangeCmd", "ClearCmd"})
        EXPECT_FALSE(Child<QPushButton>(d, name)->isEnabled()) << name;
    Child<QPushButton>(d, "CloseCmd")->click();
    // Sending the close event by hand lets the test read whether the dialog accepted it.
    QCloseEvent closeBox;
    QApplication::sendEvent(&d, &closeBox);
    EXPECT_FALSE(closeBox.isAccepted());
    test::Key(&d, Qt::Key_Escape);
    ASSERT_EQ(platform.prompter.shown.size(), 3u);
    for (const MessageRequest& m : platform.prompter.shown) {
        EXPECT_EQ(m.text, "You must have at least one Combination defined.");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, "Fundara");
    }
    EXPECT_TRUE(d.isVisible());
}

TEST_F(CombinationDialogs, HubClosesWithTwoHundredFiftyFiveNotMore) {
    // The template fills columns 1 to 4, so writing columns 5 to 256 gives 256 named combinations,
    // one too many; blanking column 256 leaves 255 and Close then accepts.
    for (int c = 5; c <= 256; ++c) project.SetSheetCellText(combos, 1, c, "C" + std::to_string(c));
    Combinations d(project);
    d.show();
    Child<QPushButton>(d, "CloseCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "More than 255 load combinations are not allowed.");
    EXPECT_TRUE(d.isVisible());
    project.SetSheetCellText(combos, 1, 256, "");
    Child<QPushButton>(d, "CloseCmd")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(CombinationDialogs, ClearYesEmptiesTheSheetAndMarksTheProject) {
    Combinations d(project);
    // Answering No first shows that a declined Clear keeps all four names and leaves the project
    // unmarked; only Yes empties the sheet and turns off the three commands.
    platform.prompter.Answer(MsgAnswer::No);
    Child<QPushButton>(d, "ClearCmd")->click();
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_FALSE(programState().ProjectModified);
    platform.prompter.Answer(MsgAnswer::Yes);
    Child<QPushButton>(d, "ClearCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    EXPECT_EQ(platform.prompter.shown[1].text, "Do you want to erase all combinations?");
    EXPECT_EQ(platform.prompter.shown[1].icon, MsgIcon::Question);
    EXPECT_EQ(platform.prompter.shown[1].buttons, MsgButtons::YesNo);
    // LastUsedRow reads the current sheet, so it is switched to combinations before checking that
    // no row is left.
    project.SetCurrentSheet(combos);
    EXPECT_EQ(project.LastUsedRow(), 0);
    for (const char* name : {"RemoveCmd", "ChangeCmd", "ClearCmd"})
        EXPECT_FALSE(Child<QPushButton>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(programState().ProjectModified);
}

TEST_F(CombinationDialogs, CreateAddsNamesAndWritesThemOnClose) {
    const int cases = project.SheetIndex(kLoadCasesSheet);
    // A load case named "=A1" shows that case names reach the new combination's case row as text,
    // not evaluated.
    project.SetSheetCellText(cases, 2, kCaseName, "=A1");
    AddCombination d(project);
    EXPECT_EQ(d.windowTitle(), "Create Combination");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    auto* proposals = Child<QListWidget>(d, "Combo1List");
    ASSERT_EQ(proposals->count(), 20);
    EXPECT_EQ(proposals->item(19)->text(), "COMBINATION 20");
    auto* name = Child<QLineEdit>(d, "Combo1");
    auto* add = Child<QPushButton>(d, "AddCmd");
    auto* list = Child<QListWidget>(d, "List1");
    name->setText("DLLL");
    // "DLLL" already exists, so Add is refused with an exclamation, yet the project is already
    // marked modified.
    add->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Combination can not be repeated.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(programState().ProjectModified);
    // The check here is case-sensitive: "dlll" is accepted beside "DLLL".
    name->setText("dlll");
    add->click();
    // Choosing the second proposal copies its text into the name field.
    proposals->setCurrentRow(1);
    EXPECT_EQ(name->text(), "COMBINATION 2");
    add->click();
    // Four template names plus "dlll" and "COMBINATION 2" make six.
    EXPECT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentItem()->text(), "COMBINATION 2");
    test::Key(&d, Qt::Key_F1);
    EXPECT_EQ(platform.help.calls.at(0).second, 37);
    test::Key(&d, Qt::Key_Escape);  // runs Close
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The new names reach the sheet only on Close, appended after the template's four as columns 5
    // and 6 in the order they were added.
    EXPECT_EQ(Names(), (std::vector<std::string>{"COMBINATION 1", "DLLL", "DLLLWLD", "DLWLU",
                                                 "dlll", "COMBINATION 2"}));
    // Column 6 is COMBINATION 2: its case-2 row holds the case name as written and its factor is
    // 1.
    EXPECT_EQ(Cell(CombinationCaseRow(2), 6), "=A1");
    EXPECT_EQ(Cell(CombinationFactorRow(2), 6), "1");
}

TEST_F(CombinationDialogs, RemoveAsksTakesEntriesAndDeletesTheirColumnsOnClose) {
    // Column 3 holds DLLLWLD; its row-20 text is saved so the last check can show the column moved
    // intact to column 2 after the two removals.
    const std::string dlllwld = Cell(20, 3);
    RemoveCombination d(project);
    EXPECT_EQ(d.windowTitle(), "Remove Combination");
    // The box starts checked, so each removal asks first.
    EXPECT_TRUE(Child<QCheckBox>(d, "Check1")->isChecked());
    auto* list = Child<QListWidget>(d, "List1");
    auto* remove = Child<QPushButton>(d, "RemoveCmd");
    remove->click();  // nothing selected
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_FALSE(programState().ProjectModified);
    test::Type(list, "D");  // no search by keyboard
    EXPECT_EQ(list->currentRow(), -1);
    // Row 1 is DLLL; answering No keeps it in the list but still marks the project modified.
    list->setCurrentRow(1);
    platform.prompter.Answer(MsgAnswer::No);
    remove->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Do you want to delete this Combination?");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(list->count(), 4);
    EXPECT_TRUE(programState().ProjectModified);
    platform.prompter.Answer(MsgAnswer::Yes);
    remove->click();
    // With the box cleared, the next removal goes ahead without a question.
    Child<QCheckBox>(d, "Check1")->setChecked(false);
    list->setCurrentRow(2);  // DLWLU
    remove->click();
    // DLLL and DLWLU are gone, leaving two.
    EXPECT_EQ(list->count(), 2);
    test::Key(&d, Qt::Key_F1);
    EXPECT_EQ(platform.help.calls.at(0).second, 38);
    // Escape closes the dialog, and only then are the removed columns deleted from the sheet.
    test::Key(&d, Qt::Key_Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"COMBINATION 1", "DLLLWLD"}));
    EXPECT_EQ(Cell(20, 2), dlllwld);
}

TEST_F(CombinationDialogs, RemoveRefusesTheLastEntry) {
    project.SetCurrentSheet(combos);
    // The deletion leaves one combination, as the list count of one below confirms, so removing it
    // is refused and nothing is marked.
    DeleteCols(project, 2, 3);
    RemoveCombination d(project);
    auto* list = Child<QListWidget>(d, "List1");
    list->setCurrentRow(0);
    Child<QPushButton>(d, "RemoveCmd")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "You can not remove all Combinations.\nYou must have at least one Combination.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(list->count(), 1);
    EXPECT_FALSE(programState().ProjectModified);
}

TEST_F(CombinationDialogs, TheMenuCommandOpensTheHub) {
    // Display opens the hub on the program book, so the template is loaded there; the
    // DuringDisplay action checks the modal hub while it is shown and closes it so Display
    // returns.
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    test::DuringDisplay act([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Load Combinations");
        Child<QPushButton>(*d, "CloseCmd")->click();
    });
    Combinations::Display();
    EXPECT_TRUE(act.ran);
}

// The hub hands its own book to the editor: what the editor shows and writes is the hub's
// project, not the program's.
TEST_F(CombinationDialogs, AdvancedEditsTheHubsBook) {
    Book& program = RurururDataBook();
    LoadBuiltinBook(program, kProjectTemplateBook);
    const auto programBefore = test::BookContent(program);
    // Only the hub's book gets the name OWN, so seeing OWN in the editor shows which book the
    // editor reads.
    project.SetSheetCellText(combos, kCombinationNameRow, 1, "OWN");
    Combinations d(project);
    d.show();
    test::DuringDisplay act([] {
        QWidget* e = QApplication::activeModalWidget();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), "Combination Editor");
        EXPECT_EQ(Child<QComboBox>(*e, "Combo1")->itemText(0), "OWN");
        Child<QCheckBox>(*e, "EnabledBox")->click();  // OWN was off
        Child<QPushButton>(*e, "Command4")->click();
    });
    // ChangeCmd opens the editor modally; its OK (Command4) writes TRUE into the hub's active row
    // while the program book stays as it was loaded.
    Child<QPushButton>(d, "ChangeCmd")->click();
    ASSERT_TRUE(act.ran);
    EXPECT_EQ(Cell(kCombinationActiveRow, 1), "TRUE");
    EXPECT_EQ(test::BookContent(program), programBefore);
    EXPECT_TRUE(programState().ProjectModified);
}
