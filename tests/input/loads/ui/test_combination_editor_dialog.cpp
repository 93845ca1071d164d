// The combination editor offscreen: the case area, showing and editing combinations, the
// grey look of an off combination, renaming by typing, Add and Remove, the refused OKs and
// what OK and Cancel leave in the book.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "input/loads/ui/LoadCombinations.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;
using namespace fundara::ui;
using fundara::test::Child;

namespace {

// Same fresh template book and reset program state as the hub tests; the template holds four
// combinations over ten load cases, the first of them off.
class CombinationEditorDialog : public ::testing::Test {
protected:
    CombinationEditorDialog() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
        combos = project.SheetIndex(kCombinationsSheet);
    }
    std::string Cell(int row, int col) const { return project.SheetCellText(combos, row, col); }
    // Case rows are found by object name with a zero-based index, so Box(d, 0) is Selfweight, the
    // first case, and Box(d, 9) the tenth.
    static QCheckBox* Box(QWidget& d, int k) {
        return Child<QCheckBox>(d, QStringLiteral("LoadCaseBox(%1)").arg(k).toLatin1().data());
    }
    static QLineEdit* Factor(QWidget& d, int k) {
        return Child<QLineEdit>(d, QStringLiteral("Factor(%1)").arg(k).toLatin1().data());
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand to reproduce a pick from the list.
    static void Pick(QWidget& d, int index) {
        auto* combo = Child<QComboBox>(d, "Combo1");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Types into a factor field as the user does: select all, then the text.
    static void TypeFactor(QWidget& d, int k, const QString& text) {
        QLineEdit* f = Factor(d, k);
        // Without selecting first, the typed text would be inserted into the existing "1.0000"
        // instead of replacing it.
        f->selectAll();
        test::Type(f, text);
    }
    test::ScopedPlatform platform;
    Book project;
    int combos = 0;
};

}  // namespace

TEST_F(CombinationEditorDialog, ShowsTheFirstCombinationInAScrollingCaseArea) {
    LoadCombinations d(project);
    EXPECT_EQ(d.windowTitle(), "Combination Editor");
    auto* combo = Child<QComboBox>(d, "Combo1");
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), "COMBINATION 1");
    EXPECT_FALSE(Child<QCheckBox>(d, "EnabledBox")->isChecked());
    // Every factor shows four decimals, and case row k + 1 sits at RowTop(k + 1): 2 plus 15 per
    // row, so the tenth case is at 2 + 9 × 15 = 137.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Factor(d, k)->text(), "1.0000") << k;
        EXPECT_EQ(Box(d, k)->y(), LoadCombinations::RowTop(k + 1)) << k;
    }
    EXPECT_EQ(Box(d, 0)->text(), "Selfweight");
    EXPECT_EQ(Box(d, 9)->text(), "OVER");
    EXPECT_EQ(LoadCombinations::RowTop(1), 2);
    EXPECT_EQ(LoadCombinations::RowTop(2) - LoadCombinations::RowTop(1), 15);
    auto* area = Child<QScrollArea>(d, "Picture1");
    d.show();
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);  // ten cases scroll
    // DLLL is on, weights the second case by 1.6 and leaves the sixth out.
    Pick(d, 1);
    EXPECT_TRUE(Child<QCheckBox>(d, "EnabledBox")->isChecked());
    EXPECT_EQ(Factor(d, 1)->text(), "1.6000");
    EXPECT_FALSE(Box(d, 5)->isChecked());
    const QList<QCheckBox*> boxes = d.findChildren<QCheckBox*>();
    EXPECT_EQ(boxes.size(), 11);  // rows built once, not per combination shown
}

TEST_F(CombinationEditorDialog, FiveCasesDoNotScroll) {
    const int cases = project.SheetIndex(kLoadCasesSheet);
    for (int r = 6; r <= 10; ++r)  // no name and no flag: no load case
        for (int c : {kCaseName, kCaseActive}) project.SetSheetCellText(cases, r, c, "");
    // Five cases fit in the area, so the scroll bar has no range.
    LoadCombinations d(project);
    d.show();
    EXPECT_EQ(Child<QScrollArea>(d, "Picture1")->verticalScrollBar()->maximum(), 0);
}

TEST_F(CombinationEditorDialog, InactiveCasesAndAnOffCombinationRefuseInput) {
    // Flagging the tenth case FALSE disables its row in all four combinations.
    project.SetSheetCellEntry(project.SheetIndex(kLoadCasesSheet), 10, kCaseActive, "FALSE");
    LoadCombinations d(project);
    d.show();
    for (int i = 0; i < 4; ++i) {
        Pick(d, i);
        EXPECT_FALSE(Box(d, 9)->isEnabled()) << i;
        EXPECT_FALSE(Factor(d, 9)->isEnabled()) << i;
    }
    Pick(d, 1);  // DLLL, on
    auto* enabled = Child<QCheckBox>(d, "EnabledBox");
    EXPECT_TRUE(Box(d, 0)->isEnabled());
    // Turning the combination off greys the rows to (128, 128, 128) but leaves them enabled;
    // clicks on them then change nothing.
    enabled->click();
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_EQ(Box(d, 0)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(Factor(d, 0)->palette().color(QPalette::Text), QColor(128, 128, 128));
    Box(d, 0)->click();
    EXPECT_TRUE(Box(d, 0)->isChecked());  // clicks change nothing
    // Turning it back on restores the colour, while the inactive tenth case stays disabled.
    enabled->click();
    EXPECT_TRUE(Box(d, 0)->isEnabled());
    EXPECT_FALSE(Box(d, 9)->isEnabled());
    EXPECT_NE(Box(d, 0)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    platform.prompter.autoOk = true;
    test::Key(&d, Qt::Key_F1);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 39);
}

TEST_F(CombinationEditorDialog, OkUntouchedOrAfterFlagClicksWritesWhatWasRead) {
    // Row 14 is the factor the fourth case row shows rounded to "1.2346"; the full text in the
    // book is what an untouched OK must keep.
    project.SetSheetCellText(combos, 14, 1, "1.23456");
    project.SetSheetCellText(combos, 17, 1, "0.00004");
    const auto before = test::BookContent(project);
    {
        LoadCombinations d(project);
        Child<QPushButton>(d, "Command4")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(test::BookContent(project), before);
    EXPECT_EQ(Cell(14, 2), "1.2");
    EXPECT_EQ(Cell(32, 1), "1");
    LoadCombinations d(project);
    EXPECT_EQ(Factor(d, 3)->text(), "1.2346");
    // Each flag is clicked twice so it ends as read; OK must then write the original text, not the
    // four-decimal display.
    Box(d, 3)->click();
    Box(d, 3)->click();
    Pick(d, 1);
    Box(d, 1)->click();
    Box(d, 1)->click();
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_EQ(Cell(14, 1), "1.23456");
    EXPECT_EQ(Cell(17, 1), "0.00004");
    EXPECT_EQ(Cell(8, 2), "1.6");
}

TEST_F(CombinationEditorDialog, TypingRenamesTheCombinationAndCancelWritesNothing) {
    const auto before = test::BookContent(project);
    LoadCombinations d(project);
    auto* combo = Child<QComboBox>(d, "Combo1");
    Pick(d, 1);
    QLineEdit* edit = combo->lineEdit();
    // Typing X after the second character renames the combination in the list at once and leaves
    // the cursor after the X.
    edit->setCursorPosition(2);
    test::Type(edit, "X");
    EXPECT_EQ(combo->itemText(1), "DLXLL");
    EXPECT_EQ(edit->text(), "DLXLL");
    EXPECT_EQ(edit->cursorPosition(), 3);
    TypeFactor(d, 0, "1.4");
    // Command5 is Cancel: neither the rename nor the typed factor reaches the book.
    Child<QPushButton>(d, "Command5")->click();
    EXPECT_EQ(test::BookContent(project), before);
}

TEST_F(CombinationEditorDialog, ATypedFactorIsStoredAsTyped) {
    LoadCombinations d(project);
    Pick(d, 1);
    // The first case's factor field maps to CombinationFactorRow(1) in column 2, DLLL's column,
    // and "1.4" is stored as typed rather than with four decimals.
    TypeFactor(d, 0, "1.4");
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Cell(CombinationFactorRow(1), 2), "1.4");
}

TEST_F(CombinationEditorDialog, RefusedOkShowsTheCombinationThenTheMessage) {
    // Each case breaks one entry of combination comb, then shows another before OK; shown is the
    // index OK must return to.
    struct Case {
        int comb;
        const char* name;  // typed over the name, or null
        int k;
        const char* factor;
        const char* message;
        int shown;
    };
    const Case cases[] = {
        {2, "", 0, "", "No blank entries are allowed.", 2},
        {3, "dlll", 0, "", "Duplicate names not allowed.", 3},
        {2, nullptr, 4, "0", "Valid factors are numbers greater than 0.0", 2},
        {2, nullptr, 9, "-1", "Valid factors are numbers greater than 0.0", 2},
        {1, nullptr, 0, "abc", "Valid factors are numbers greater than 0.0", 1},
    };
    for (const Case& c : cases) {
        const auto before = test::BookContent(project);
        // Cleared per case so each message is counted alone.
        platform.prompter.shown.clear();
        LoadCombinations d(project);
        d.show();
        Pick(d, c.comb);
        // The editor's duplicate check ignores case, unlike the create dialog: "dlll" clashes with
        // DLLL.
        if (c.name) {
            QLineEdit* edit = Child<QComboBox>(d, "Combo1")->lineEdit();
            edit->selectAll();
            // Backspace after selecting all empties the name; for the blank case nothing more is
            // typed.
            test::Key(edit, Qt::Key_Backspace);
            test::Type(edit, c.name);
        } else {
            TypeFactor(d, c.k, c.factor);
            // The field keeps "0", "-1" or "abc" as typed; the refusal comes only on OK.
            EXPECT_EQ(Factor(d, c.k)->text().toStdString(), c.factor);
        }
        // 3 - comb shows a different combination each time: index 1, 0 or 2.
        Pick(d, 3 - c.comb);  // another combination shown when OK is pressed
        Child<QPushButton>(d, "Command4")->click();
        ASSERT_EQ(platform.prompter.shown.size(), 1u) << c.message;
        EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        // The dialog returns to the offending combination, stays open and leaves the book
        // unchanged.
        EXPECT_EQ(Child<QComboBox>(d, "Combo1")->currentIndex(), c.shown) << c.message;
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(test::BookContent(project), before) << c.message;
    }
}

TEST_F(CombinationEditorDialog, AddAsksForANameAndAppendsAnOffCombination) {
    LoadCombinations d(project);
    // Each prompt fills the name box of the modal "Fundara" input and presses the given button
    // while it is shown.
    auto prompt = [](const char* name, const char* button) {
        return std::make_unique<test::DuringDisplay>([name, button] {
            QWidget* p = QApplication::activeModalWidget();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->windowTitle(), "Fundara");
            Child<QLineEdit>(*p, "Text1")->setText(name);
            Child<QPushButton>(*p, button)->click();
        });
    };
    {
        // Cancelling adds nothing, yet the project is already marked modified.
        auto act = prompt("IGNORED", "CancelCmd");
        Child<QPushButton>(d, "Command1")->click();
        EXPECT_TRUE(act->ran);
    }
    EXPECT_EQ(Child<QComboBox>(d, "Combo1")->count(), 4);
    EXPECT_TRUE(programState().ProjectModified);
    {
        auto act = prompt("DLLL", "OkCmd");
        Child<QPushButton>(d, "Command1")->click();
    }
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Combination can not be repeated.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    {
        // Surrounding spaces are trimmed, and the new combination is appended and shown, off and
        // with no case included.
        auto act = prompt("  NEW ", "OkCmd");
        Child<QPushButton>(d, "Command1")->click();
    }
    auto* combo = Child<QComboBox>(d, "Combo1");
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->currentText(), "NEW");
    EXPECT_FALSE(Child<QCheckBox>(d, "EnabledBox")->isChecked());
    EXPECT_FALSE(Box(d, 0)->isChecked());
    // OK writes it as column 5: off, every case excluded and every factor "1.0000", four decimals,
    // unlike a typed factor.
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(Cell(kCombinationNameRow, 5), "NEW");
    EXPECT_EQ(Cell(kCombinationActiveRow, 5), "FALSE");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(Cell(CombinationIncludedRow(k), 5), "FALSE");
        EXPECT_EQ(Cell(CombinationFactorRow(k), 5), "1.0000");
    }
}

TEST_F(CombinationEditorDialog, RemoveHidesTheRowsAndKeepsTheLastCombination) {
    LoadCombinations d(project);
    d.show();
    auto* combo = Child<QComboBox>(d, "Combo1");
    auto* remove = Child<QPushButton>(d, "DeleteCmd");
    // Each pass removes the shown combination at index 0: COMBINATION 1, DLLL, then DLLLWLD.
    // Afterwards nothing is shown and the case rows hide; a second click only asks for a
    // selection, and picking index 0 shows the rows again.
    for (int left = 3; left >= 1; --left) {
        remove->click();
        EXPECT_EQ(combo->count(), left);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_FALSE(Box(d, 0)->isVisible());
        remove->click();  // nothing selected
        ASSERT_FALSE(platform.prompter.shown.empty());
        EXPECT_EQ(platform.prompter.shown.back().text, "Select a name from Combination list.");
        Pick(d, 0);
        EXPECT_TRUE(Box(d, 0)->isVisible());
    }
    // With one left, removal is refused and the button turns off; DLWLU remains.
    remove->click();
    EXPECT_EQ(platform.prompter.shown.back().text, "Must have at least one combination.");
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), "DLWLU");
}

TEST_F(CombinationEditorDialog, DisplayMarksTheProjectModifiedOnOkAlone) {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    // Cancel (Command5), then OK (Command4), on the program book; only OK marks the project
    // modified.
    for (const char* button : {"Command5", "Command4"}) {
        // Reset on each pass so the flag reflects that run alone.
        programState() = ProgramState{};
        test::DuringDisplay act([button] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            Child<QPushButton>(*d, button)->click();
        });
        LoadCombinations::Display(RurururDataBook());
        ASSERT_TRUE(act.ran);
        EXPECT_EQ(programState().ProjectModified, std::string_view(button) == "Command4");
    }
}
