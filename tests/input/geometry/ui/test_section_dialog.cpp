// The sections dialog offscreen: what it shows, the writes of the user's edits only, the
// record commands, the list editor, the unit arrows, OK's faults and store, Cancel, hints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "analysis/ModelFixture.h"
#include "input/geometry/ui/Section.h"
#include "support/BookContent.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/RecordEditors.h"
#include "support/StoreFailure.h"
#include "support/UnitFakes.h"
#include "workbook/Container.h"
#include "workbook/PlanViewPreview.h"
#include "workbook/ProjectLayout.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/GridView.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Activate;
using fundara::test::Child;
using fundara::test::Key;
using fundara::test::Panel;
using fundara::test::Type;

namespace {

// Builds on ModelTest, which supplies project(), platform, SetSections, SetParam and SetRows. The
// destructor clears the list-editor hook, which is set through a static call, so a fake installed
// by one test cannot reach later tests.
class SectionDialog : public test::ModelTest {
protected:
    SectionDialog() { programState() = ProgramState{}; }
    ~SectionDialog() override { RecordEditorDialog::SetListEditor({}); }

    static QString Text(const QDialog& d, const char* name) {
        return Child<QLineEdit>(d, name)->text();
    }
    // Reads columns 1 to 4 of row r on the Sections sheet. The sheet is selected first because
    // CellNumber reads whichever sheet is current.
    std::vector<double> Row(int r) {
        Book& b = project();
        SelectSheet(b, "Sections");
        std::vector<double> v;
        for (int c = 1; c <= 4; ++c) v.push_back(b.CellNumber(r, c));
        return v;
    }
    test::ScriptedChooser chooser;
};

}  // namespace

// A focused box shows the cell's bare text ("7"), while an unfocused one shows it formatted with
// three decimals and its unit. Moving focus to Width3 reformats Width2. The scroll range 1 to 2
// covers the one section plus an empty slot for a new record, and cmdPlanView stays disabled while
// no preview is installed.
TEST_F(SectionDialog, OpensOnTheFirstSection) {
    Section d(project(), chooser);
    Activate(d);
    EXPECT_EQ(d.windowTitle(), "Sections Properties");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Width2"));
    EXPECT_EQ(Text(d, "Width2"), "7");  // focused: the cell's text
    EXPECT_EQ(Text(d, "Width3"), "7.000 ft");
    EXPECT_EQ(Text(d, "Thickness"), "24.000 in");
    EXPECT_EQ(Text(d, "Length"), "14.000 ft");
    Child<QLineEdit>(d, "Width3")->setFocus();
    EXPECT_EQ(Text(d, "Width2"), "7.000 ft");
    EXPECT_EQ(Panel(d, 2), "Record  1  of  1 ");
    EXPECT_EQ(Panel(d, 3), "Length : 14  ft ");
    auto* scroll = Child<QScrollBar>(d, "HScroll1");
    EXPECT_EQ(scroll->minimum(), 1);
    EXPECT_EQ(scroll->maximum(), 2);
    EXPECT_TRUE(Child<QCheckBox>(d, "Update")->isChecked());
    EXPECT_EQ(Child<QCheckBox>(d, "Update")->text(), "Automatically Convert Units ");
    EXPECT_EQ(Child<QPushButton>(d, "ListCmd")->text(), "&Edit List...");
    EXPECT_FALSE(Child<QPushButton>(d, "cmdPlanView")->isEnabled());  // no preview installed
    EXPECT_TRUE(d.findChildren<GridView*>().isEmpty());               // the grid is no widget
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The block of 100000 × 4 values is written only after the row limit is raised to kMaxRows. The
// dialog must still count every record and scroll to the last one; Command5 then closes it without
// a prompt.
TEST_F(SectionDialog, OpensOnASheetLongerThanANewGrid) {
    constexpr int kRows = 100000;  // past the 65,536 rows of a new grid
    Book& p = project();
    const int sheet = p.SheetIndex("Sections");
    p.SetCurrentSheet(sheet);
    p.SetRowLimit(Book::kMaxRows);
    const std::vector<double> values(static_cast<std::size_t>(kRows) * 4, 0.5);
    p.SetBlockNumbers(sheet, 1, 1, kRows, 4, values.data());
    test::OnModal([] { Section::Display(); },
                  [](QWidget& w) {
                      auto& d = static_cast<QDialog&>(w);
                      EXPECT_EQ(Panel(d, 2), "Record  1  of  100000 ");
                      Child<QScrollBar>(d, "HScroll1")->setValue(kRows);
                      EXPECT_EQ(Panel(d, 2), "Record  100000  of  100000 ");
                      Child<QPushButton>(d, "Command5")->click();
                  });
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Slot 2 is the new-record slot, with an empty record panel and Delete disabled. Typing there
// turns it into record 2 and moves the scroll maximum to 3. Its other fields are zero, so OK
// refuses it, focuses Width3 (the first zero after the typed Width2) and stores nothing in row 2.
TEST_F(SectionDialog, TypingIntoTheNewRecordMakesASectionThatOkRefuses) {
    Section d(project(), chooser);
    Activate(d);
    Child<QScrollBar>(d, "HScroll1")->setValue(2);
    EXPECT_EQ(Panel(d, 2), "");
    EXPECT_FALSE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());
    auto* width2 = Child<QLineEdit>(d, "Width2");
    width2->setFocus();
    Type(width2, "10");
    EXPECT_EQ(Panel(d, 2), "Record  2  of  2 ");
    EXPECT_TRUE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());
    EXPECT_EQ(Child<QScrollBar>(d, "HScroll1")->maximum(), 3);
    EXPECT_EQ(Text(d, "Width3"), "0.000 ft");
    Child<QPushButton>(d, "Command4")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Values less than or equal to zero not allowed.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Width3"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Row(1), (std::vector<double>{7, 7, 24, 14}));
    EXPECT_EQ(Row(2), (std::vector<double>{0, 0, 0, 0}));  // nothing stored
}

// Moving focus and the caret through the new-record slot without typing creates no record: the
// maximum stays 2 and the panel stays empty.
TEST_F(SectionDialog, OnlyEditsWrite) {
    Section d(project(), chooser);
    Activate(d);
    Child<QScrollBar>(d, "HScroll1")->setValue(2);
    auto* width2 = Child<QLineEdit>(d, "Width2");
    width2->setFocus();
    for (int key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_Down})
        Key(QApplication::focusWidget(), key);
    EXPECT_EQ(Child<QScrollBar>(d, "HScroll1")->maximum(), 2);
    EXPECT_EQ(Panel(d, 2), "");

    // Editing the length keeps the full widths.
    Child<QScrollBar>(d, "HScroll1")->setValue(1);
    // Both width boxes get 7.12345. Each shows three decimals once it loses focus, yet OK must
    // store the full value.
    for (const char* name : {"Width2", "Width3"}) {
        auto* box = Child<QLineEdit>(d, name);
        box->setFocus();
        box->selectAll();
        Type(box, "7.12345");
    }
    // A paste counts as an edit just as typing does: panel 3 reflects the pasted length before OK
    // stores it.
    auto* length = Child<QLineEdit>(d, "Length");
    length->setFocus();
    length->selectAll();
    QApplication::clipboard()->setText("15");
    length->paste();  // as from the context menu
    EXPECT_EQ(Panel(d, 3), "Length : 15  ft ");
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Row(1), (std::vector<double>{7.12345, 7.12345, 24, 15}));
}

// With three sections, Insert at position 2 makes four records with a blank record 2, and Delete
// removes that blank again so the old second section (width 6) returns.
TEST_F(SectionDialog, InsertAppendDeleteAndTheList) {
    SetSections({{"7", "7", "24", "4"}, {"6", "6", "20", "5"}, {"5", "5", "18", "5"}});
    Section d(project(), chooser);
    Activate(d);
    auto* scroll = Child<QScrollBar>(d, "HScroll1");
    scroll->setValue(2);
    Child<QPushButton>(d, "InsertCmd")->click();
    EXPECT_EQ(Panel(d, 2), "Record  2  of  4 ");
    EXPECT_EQ(Text(d, "Width3"), "");
    Child<QPushButton>(d, "DeleteCmd")->click();
    EXPECT_EQ(Panel(d, 2), "Record  2  of  3 ");
    EXPECT_EQ(Text(d, "Width3"), "6.000 ft");

    // After Append the dialog stands at position 5 with an empty panel, and the list editor below
    // receives a count of 4 and a current position of 5.
    scroll->setValue(3);
    Child<QPushButton>(d, "Append")->click();
    EXPECT_EQ(scroll->value(), 5);
    EXPECT_EQ(Panel(d, 2), "");

    // The list editor hands back the records and the row it stood on; a refused OK makes the
    // failing record current.
    RecordEditorDialog::SetListEditor([](Book& grid, int* count, int* current, QWidget*) {
        EXPECT_EQ(*count, 4);
        EXPECT_EQ(*current, 5);
        grid.ClearCell(2, 3);
        grid.ClearRange(4, 1, 4, 4, ClearKind::Contents);
        *count = 3;
        *current = 1;
    });
    Child<QPushButton>(d, "ListCmd")->click();
    EXPECT_EQ(scroll->value(), 1);
    EXPECT_EQ(scroll->maximum(), 4);
    // The refused OK moves to the failing record 2 and focuses Thickness, the box for the blanked
    // column 3. Once 22 is typed, OK stores the row. A last used row of 3 shows that the cleared
    // fourth record was not written.
    Child<QPushButton>(d, "Command4")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Record with empty field not allowed.");
    EXPECT_EQ(scroll->value(), 2);
    EXPECT_EQ(Panel(d, 2), "Record  2  of  3 ");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Thickness"));
    Type(Child<QLineEdit>(d, "Thickness"), "22");
    Child<QPushButton>(d, "Command4")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Row(2), (std::vector<double>{6, 6, 22, 5}));
    SelectSheet(project(), "Sections");
    EXPECT_EQ(project().LastUsedRow(), 3);
}

// Deleting the single section leaves an empty position 1 with Delete disabled, and OK then demands
// at least one section.
TEST_F(SectionDialog, DeletingTheOnlySection) {
    Section d(project(), chooser);
    Activate(d);
    Child<QPushButton>(d, "DeleteCmd")->click();
    EXPECT_EQ(Child<QScrollBar>(d, "HScroll1")->value(), 1);
    EXPECT_EQ(Panel(d, 2), "");
    EXPECT_FALSE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());
    Child<QPushButton>(d, "Command4")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Minimun of one section is required.");
}

// CmdUnit1(0) turns Width2's 7 ft into 84 in. It also converts Width3 and retags CmdUnit1(1), so
// the two widths share one unit. The Section Width parameter stays ft until OK stores both the
// unit and the converted row.
TEST_F(SectionDialog, UnitArrows) {
    {
        Section d(project(), chooser);
        Activate(d);
        chooser.answers = {"in", "in"};
        Child<QToolButton>(d, "CmdUnit1(0)")->click();
        EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Width2"));
        EXPECT_EQ(Text(d, "Width2"), "84");
        EXPECT_EQ(Text(d, "Width3"), "84.000 in");
        EXPECT_EQ(Child<QToolButton>(d, "CmdUnit1(1)")->property("tag").toString(), "in");
        Child<QToolButton>(d, "CmdUnit1(3)")->click();
        EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Length"));
        EXPECT_EQ(Text(d, "Length"), "168");
        EXPECT_EQ(Panel(d, 3), "Length : 168  in ");
        EXPECT_EQ(GetParamUnit(project(), "Section Width"), "ft");
        Child<QPushButton>(d, "Command4")->click();
        EXPECT_EQ(GetParamUnit(project(), "Section Width"), "in");
        EXPECT_EQ(GetParamUnitName(project(), "Section Width", 0), "inch");
        EXPECT_EQ(Row(1), (std::vector<double>{84, 84, 24, 168}));
    }
    {
        // The first block's OK left Section Width in inches. With conversion off, choosing ft on
        // CmdUnit1(1) only relabels: both widths keep 7, Width2 now reads "7.000 ft" and the
        // focused Width3 shows its bare "7".
        SetSections({{"7", "7", "24", "14"}});
        Section d(project(), chooser);
        Activate(d);
        Child<QCheckBox>(d, "Update")->setChecked(false);
        chooser.answers = {"ft"};
        Child<QToolButton>(d, "CmdUnit1(1)")->click();
        EXPECT_EQ(Text(d, "Width2"), "7.000 ft");
        EXPECT_EQ(Text(d, "Width3"), "7");
    }
}

// Converting 1E308 ft to inches multiplies by 12, which goes past the largest double (about
// 1.8e308). The conversion fails with one message and leaves both tags at ft and Width3 unchanged.
TEST_F(SectionDialog, AFailingConversionShowsOneMessageAndChangesNothing) {
    SetSections({{"1E308", "7", "24", "14"}});
    Section d(project(), chooser);
    Activate(d);
    chooser.answers = {"in"};
    Child<QToolButton>(d, "CmdUnit1(1)")->click();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(Child<QToolButton>(d, "CmdUnit1(0)")->property("tag").toString(), "ft");
    EXPECT_EQ(Child<QToolButton>(d, "CmdUnit1(1)")->property("tag").toString(), "ft");
    EXPECT_EQ(Text(d, "Width3"), "7");
}

// The snapshot follows the sheet rename and the prompt record is cleared just before OK, so the
// check sees only the store's own message and writes.
TEST_F(SectionDialog, AFailingStoreShowsItsMessageOnceAndKeepsTheDialogOpen) {
    Section d(project(), chooser);
    Activate(d);
    project().SetSheetName(project().SheetIndex(project::kParameterUnitsSheet), "Units");
    const nlohmann::json before = test::BookContent(project());
    auto* length = Child<QLineEdit>(d, "Length");
    length->setFocus();
    length->selectAll();
    Type(length, "14.3");
    platform.prompter.shown.clear();
    Child<QPushButton>(d, "Command4")->click();
    test::ExpectStoreRefused(d, platform.prompter, "Sheet \"Parameter Units\" not found.",
                             project(), before);
}

// With locations enabled and an interval row at 14, lengthening the section to 14.3 triggers the
// positions check. The empty prompt record inside the callback shows the check does not run before
// the dialog closes, and Display must still mark the project modified and store the row.
TEST_F(SectionDialog, OkIsAnEditAndChecksThePositionsOnceClosed) {
    SetParam("vEnableLocations", "1");
    SetRows("Intervals", {{"14"}});
    test::DuringDisplay act([this] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        auto* length = Child<QLineEdit>(*d, "Length");
        length->setFocus();
        length->selectAll();
        Type(length, "14.3");
        Child<QPushButton>(*d, "Command4")->click();
        EXPECT_TRUE(platform.prompter.shown.empty());  // the check runs once the dialog is gone
    });
    Section::Display();
    ASSERT_TRUE(act.ran);
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_EQ(Row(1), (std::vector<double>{7, 7, 24, 14.3}));
    // The location of interest at 14 lies 0.3 ft from the end at 14.3.
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text.rfind("Sections, locations of interest", 0), 0u);
}

// Cancel, Escape and the close box each discard a typed length and an inserted record, leaving the
// book unchanged, the project unmodified and no prompt shown.
TEST_F(SectionDialog, CancelEscAndTheCloseBoxWriteNothing) {
    const nlohmann::json before = test::BookContent(project());
    for (int way = 0; way < 3; ++way) {
        test::DuringDisplay act([way] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            auto* length = Child<QLineEdit>(*d, "Length");
            length->setFocus();
            Type(length, "99");
            Child<QPushButton>(*d, "InsertCmd")->click();
            if (way == 0) Child<QPushButton>(*d, "Command5")->click();
            if (way == 1) test::PressEscape(d);
            if (way == 2) d->close();
        });
        Section::Display();
        ASSERT_TRUE(act.ran);
        EXPECT_TRUE(test::BookContent(project()) == before) << way;
        EXPECT_FALSE(programState().ProjectModified) << way;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// An Enter event on a control shows its hint in panel 1. Label1 and Width2 have no hint, so the
// panel reads "Ready". F1 in Width2 opens help page 24.
TEST_F(SectionDialog, HintsAndHelp) {
    Section d(project(), chooser);
    Activate(d);
    const std::pair<const char*, const char*> hints[] = {
        {"HScroll1", "Selects a record."},
        {"Append", "Adds a new record."},
        {"DeleteCmd", "Deletes a record."},
        {"InsertCmd", "Inserts a new record at current position."},
        {"ListCmd", "Displays/Edits list of all records."},
        {"Label1", "Ready"},
        {"Width2", "Ready"}};
    for (auto [name, hint] : hints) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Child<QWidget>(d, name), &enter);
        EXPECT_EQ(Panel(d, 1), hint) << name;
    }
    Key(Child<QLineEdit>(d, "Width2"), Qt::Key_F1);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 24);
}

// The installed preview records what it is given: sheet 1, row 1, column 4 of the sections source
// (the length) and row 2, column 3 of the Columns sheet. The typed 20 reaching the preview while
// Row(1) keeps 14 shows that the preview draws the dialog's unsaved edits while columns come from
// the project. The hook is cleared before the checks.
TEST_F(SectionDialog, PlanViewDrawsTheEditedSectionsWithTheSavedColumns) {
    std::vector<std::string> seen;
    setPlanViewPreview([&seen](const PlanViewSource& sections, const PlanViewSource& columns) {
        seen = {sections.sheet, sections.book.SheetCellText(1, 1, 4), columns.sheet,
                columns.book.SheetCellText(columns.book.SheetIndex(columns.sheet), 2, 3)};
    });
    {
        Section d(project(), chooser);
        Activate(d);
        auto* length = Child<QLineEdit>(d, "Length");
        length->setFocus();
        length->selectAll();
        Type(length, "20");
        auto* planView = Child<QPushButton>(d, "cmdPlanView");
        EXPECT_TRUE(planView->isEnabled());
        planView->click();
    }
    setPlanViewPreview({});
    EXPECT_EQ(seen, (std::vector<std::string>{"Sections", "20", "Columns", "9.75"}));
    EXPECT_EQ(Row(1), (std::vector<double>{7, 7, 24, 14}));  // nothing written
}
