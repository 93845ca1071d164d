// The load editors offscreen: each member's controls, the point loads of the template, the
// case list, writes on the user's edits only, the unit buttons, OK's faults and store,
// Cancel, hints, and loads typed into new records of the four dialogs carried through the
// analysis.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/ModelFixture.h"
#include "input/loads/ui/LoadEditorDialog.h"
#include "support/BookContent.h"
#include "support/MenuRun.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/RecordEditors.h"
#include "support/TextTables.h"
#include "support/UnitFakes.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::ui;
using namespace fundara::project;
using fundara::test::Activate;
using fundara::test::Child;
using fundara::test::Key;
using fundara::test::Panel;
using fundara::test::Type;

namespace {

// NoOffset always returns 0. The analysis test passes it to SetLoadOffsetSource before it takes
// its first balances.
double NoOffset() { return 0; }

// The fixture builds on ModelTest, which supplies project(), platform and SetRows. Its destructor
// removes any list-editor hook so that a hook left by GridText cannot run in the next test.
class LoadEditorDialogTest : public test::ModelTest {
protected:
    LoadEditorDialogTest() { programState() = ProgramState{}; }
    ~LoadEditorDialogTest() override { RecordEditorDialog::SetListEditor({}); }

    // Pick sets the index and also emits activated, imitating a pick by the user. In
    // PointLoadsOfTheTemplate, only this path changes the case and creates a record.
    static void Pick(QDialog& d, const QString& name) {
        auto* list = Child<QComboBox>(d, "CaseList");
        const int i = list->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // Enter focuses the field and selects all of its text, so the typed text replaces the old
    // value instead of adding to it.
    static void Enter(QDialog& d, const char* field, const QString& text) {
        auto* box = Child<QLineEdit>(d, field);
        box->setFocus();
        box->selectAll();
        Type(box, text);
    }
    static void Click(QDialog& d, const char* name) { Child<QAbstractButton>(d, name)->click(); }
    static QScrollBar* Scroll(QDialog& d) { return Child<QScrollBar>(d, "HScroll1"); }

    // The grid as the list editor receives it.
    std::string GridText(QDialog& d, int r, int c) {
        std::string text;
        // The hook copies cell (r, c) from the grid that the ListCmd click hands to it, and it is
        // removed again right after. This reads the record as the dialog holds it, before anything
        // is stored in the project.
        RecordEditorDialog::SetListEditor(
            [&](Book& grid, int*, int*, QWidget*) { text = grid.CellText(r, c); });
        Click(d, "ListCmd");
        RecordEditorDialog::SetListEditor({});
        return text;
    }
    // ProjectValue returns the typed CellValue, so tests can check a number or a logical value
    // rather than its text.
    CellValue ProjectValue(const char* sheet, int r, int c) {
        return project().SheetValue(project().SheetIndex(sheet), r, c);
    }

    // The chooser supplies the unit picked after a unit button is clicked; tests fill
    // chooser.answers just before the click.
    test::ScriptedChooser chooser;
};

// The balance of the reactions of every analysis of Run > Analysis.
std::vector<test::Balance> MenuRunBalances() {
    // This runs Run > Analysis and returns one reaction balance for each analysis, numbered from
    // 1. If the run produced no engine, the list is empty.
    const test::MenuRun run = test::RunAnalysisFromMenu();
    EXPECT_EQ(run.outcome, RunOutcome::Succeeded);
    std::vector<test::Balance> out;
    if (!run.engine) return out;
    for (int i = 1; i <= run.engine->GetNumOfAnalysis(); ++i)
        out.push_back(test::ReactionBalance(*run.engine, i));
    return out;
}

}  // namespace

TEST_F(LoadEditorDialogTest, EachMembersControls) {
    // Every load kind is checked in turn, and SCOPED_TRACE names the form in any failure.
    for (LoadKind kind : LoadMember::kKinds) {
        const LoadMember& m = LoadMember::Of(kind);
        SCOPED_TRACE(m.form);
        LoadEditorDialog d(m, project(), chooser);
        EXPECT_EQ(d.objectName(), m.form);
        EXPECT_EQ(d.windowTitle(), m.caption);
        EXPECT_EQ(Child<QGroupBox>(d, "Frame1")->title(), m.frameCaption);
        EXPECT_EQ(Child<QCheckBox>(d, "ActiveLoad")->text(), m.activeCaption);
        EXPECT_EQ(Child<QPushButton>(d, "ListCmd")->text(), m.listCaption);
        EXPECT_EQ(Child<QLabel>(d, "Label1")->text(), "Load &Case :");
        EXPECT_EQ(Child<QCheckBox>(d, "Update")->text(), "Automatically Convert Units ");
        EXPECT_TRUE(Child<QCheckBox>(d, "Update")->isChecked());
        EXPECT_NE(Child<QWidget>(d, "Picture1"), nullptr);
        // Each field must have a label whose buddy is that field, and a unit button named
        // CmdUnit2(i), numbered from 0 in the same order as the fields.
        for (std::size_t i = 0; i < m.fields.size(); ++i) {
            auto* box = Child<QLineEdit>(d, m.fields[i].name);
            const QLabel* label = nullptr;
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (l->buddy() == box) label = l;
            ASSERT_NE(label, nullptr) << m.fields[i].name;
            EXPECT_EQ(label->text(), m.fields[i].label);
            const std::string unit = "CmdUnit2(" + std::to_string(i) + ")";
            EXPECT_NE(Child<QPushButton>(d, unit.c_str()), nullptr);
        }
        // Sending an Enter event to a control shows its hint in status panel 1: the scroll bar's
        // hint depends on the kind, and the case list's hint is the same for every kind.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Scroll(d), &enter);
        EXPECT_EQ(Panel(d, 1), m.scrollHint);
        QApplication::sendEvent(Child<QWidget>(d, "CaseList"), &enter);
        EXPECT_EQ(Panel(d, 1), "Selects a load case for current record.");
        // The help calls pile up across the kinds of the loop, so back() holds the context of the
        // current kind.
        Key(Child<QLineEdit>(d, m.fields[0].name), Qt::Key_F1);
        ASSERT_FALSE(platform.help.calls.empty());
        EXPECT_EQ(platform.help.calls.back().second, m.helpContext);
    }
}

// Alt+C takes the focus to the case list and Alt+L presses Edit List: in each editor no other
// caption claims either letter.
TEST_F(LoadEditorDialogTest, CaseListAndEditListHaveAnAltKeyEach) {
    for (LoadKind kind : LoadMember::kKinds) {
        const LoadMember& m = LoadMember::Of(kind);
        SCOPED_TRACE(m.form);
        LoadEditorDialog d(m, project(), chooser);
        std::map<QChar, int> claims;
        // The claim lambda counts the upper-cased letter after each '&'. For example, "Load &Case
        // :" counts one C, and a doubled "&&" steps past the second '&' instead of claiming it.
        // Labels count only when they have a buddy.
        auto claim = [&](const QString& caption) {
            for (qsizetype i = 0; i + 1 < caption.size(); ++i)
                if (caption[i] == '&') ++claims[caption[++i].toUpper()];
        };
        for (const QLabel* l : d.findChildren<QLabel*>())
            if (l->buddy()) claim(l->text());
        for (const QAbstractButton* b : d.findChildren<QAbstractButton*>()) claim(b->text());
        for (const QGroupBox* g : d.findChildren<QGroupBox*>()) claim(g->title());
        EXPECT_EQ(claims[QChar('C')], 1);
        EXPECT_EQ(claims[QChar('L')], 1);

        d.show();
        QApplication::setActiveWindow(&d);
        Child<QLineEdit>(d, m.fields[0].name)->setFocus();
        QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(Child<QComboBox>(d, "CaseList")->hasFocus());
        // A key claimed twice only moves the focus; one claim presses the button (its click
        // follows the pressed look).
        QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(Child<QPushButton>(d, "ListCmd")->isDown());
        EXPECT_TRUE(Child<QComboBox>(d, "CaseList")->hasFocus());
    }
}

TEST_F(LoadEditorDialogTest, PointLoadsOfTheTemplate) {
    LoadEditorDialog d(LoadMember::Of(LoadKind::Point), project(), chooser);
    Activate(d);
    // With 8 stored records, the scroll range reaches 9; position 9 is the empty new record, and
    // it shows no record number.
    EXPECT_EQ(Scroll(d)->maximum(), 9);
    EXPECT_EQ(Panel(d, 2), "Record  1  of  8 ");
    auto* list = Child<QComboBox>(d, "CaseList");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    EXPECT_EQ(names,
              QStringList({"LL4", "LL1", "DL4", "DL1", "WLD4", "WLD1", "WLU4", "WLU1", "OVER"}));
    EXPECT_EQ(list->currentText(), "LL4");
    EXPECT_TRUE(Child<QCheckBox>(d, "ActiveLoad")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(d, "Po")->text(), "-3.68");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(0)")->text(), "kip");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(1)")->text(), "kip-ft");
    EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(2)")->text(), "ft");

    // The new record: empty, not to be deleted; keys that change nothing make no record.
    Scroll(d)->setValue(9);
    EXPECT_EQ(Panel(d, 2), "");
    EXPECT_EQ(list->currentText(), "");
    EXPECT_TRUE(Child<QCheckBox>(d, "ActiveLoad")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(d, "Xo")->text(), "");
    EXPECT_FALSE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());
    auto* po = Child<QLineEdit>(d, "Po");
    po->setFocus();
    // Navigation keys and typing into the case list change nothing, so no record is created and
    // the maximum stays at 9.
    for (int key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home})
        Key(QApplication::focusWidget(), key);
    Type(list, "x");  // the list takes no typing
    EXPECT_EQ(list->currentText(), "");
    EXPECT_EQ(Scroll(d)->maximum(), 9);

    // Picking a case turns the new record into record 9 of 9. The range then grows to 10 for a
    // fresh empty record, and Delete becomes available.
    Pick(d, "OVER");
    EXPECT_EQ(Scroll(d)->maximum(), 10);
    EXPECT_EQ(Scroll(d)->value(), 9);
    EXPECT_EQ(Panel(d, 2), "Record  9  of  9 ");
    EXPECT_TRUE(Child<QPushButton>(d, "DeleteCmd")->isEnabled());
    EXPECT_EQ(GridText(d, 9, kLoadCase), "OVER");
    EXPECT_EQ(list->currentText(), "OVER");
    EXPECT_EQ(GridText(d, 9, kLoadEnabled), "TRUE");  // the box as it shows

    // Keys never change the case: it is only picked from the list.
    list->setFocus();
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_End}) Key(list, key);
    EXPECT_EQ(list->currentText(), "OVER");
    EXPECT_EQ(GridText(d, 9, kLoadCase), "OVER");

    // A typed comma stays in the field; the record holds the number it reads as.
    Enter(d, "Po", "6,5");
    EXPECT_EQ(po->text(), "6,5");
    EXPECT_EQ(GridText(d, 9, kPointForce), "6.5");
}

TEST_F(LoadEditorDialogTest, ACaseNotInTheListIsShown) {
    // The single stored record names "Ghost", which is not a case in the list. The combo still
    // shows it, and its FALSE flag leaves the Active box unchecked.
    SetRows(kPointLoadsSheet, {{"Ghost", "FALSE", "-1", "0", "5"}});
    LoadEditorDialog d(LoadMember::Of(LoadKind::Point), project(), chooser);
    Activate(d);
    auto* list = Child<QComboBox>(d, "CaseList");
    EXPECT_EQ(list->currentText(), "Ghost");
    EXPECT_FALSE(Child<QCheckBox>(d, "ActiveLoad")->isChecked());
    Type(list, "OVER");
    EXPECT_EQ(list->currentText(), "Ghost");
    // OK refuses the unknown case with a message and puts the focus on the case list. Picking DL1
    // lets the next OK store it.
    Click(d, "Command4");
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Invalid load case name : Ghost");
    EXPECT_EQ(d.focusWidget(), list);
    Pick(d, "DL1");
    Click(d, "Command4");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ProjectValue(kPointLoadsSheet, 1, kLoadCase).text, "DL1");
}

TEST_F(LoadEditorDialogTest, DistanceUnitOfUniformLoads) {
    // The same rows are reloaded for each state of Update. With Update checked, switching the
    // distance unit to inches converts 2 ft to 24 and 10 ft to 120 in both records; unchecked, it
    // keeps the numbers and only relabels them.
    for (bool update : {true, false}) {
        SetRows(kUniformLoadsSheet,
                {{"OVER", "TRUE", "-1", "2", "10"}, {"OVER", "TRUE", "-1", "2", "10"}});
        LoadEditorDialog d(LoadMember::Of(LoadKind::Uniform), project(), chooser);
        Activate(d);
        Child<QCheckBox>(d, "Update")->setChecked(update);
        chooser.answers = {"in"};
        Click(d, "CmdUnit1(1)");
        EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(1)")->text(), "in");
        EXPECT_EQ(Child<QPushButton>(d, "CmdUnit2(2)")->text(), "in");
        EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Dist_a"));
        for (int r : {1, 2}) {
            Scroll(d)->setValue(r);
            EXPECT_EQ(Child<QLineEdit>(d, "Dist_a")->text(), update ? "24" : "2");
            EXPECT_EQ(Child<QLineEdit>(d, "Dist_b")->text(), update ? "120" : "10");
        }
        // Position 3 is the empty new record after the two stored ones, so the maximum is 3.
        Scroll(d)->setValue(3);
        EXPECT_EQ(Child<QLineEdit>(d, "Dist_a")->text(), "");
        EXPECT_EQ(Scroll(d)->maximum(), 3);
    }
    // A value that is no number stays and is refused on OK.
    SetRows(kUniformLoadsSheet, {{"OVER", "TRUE", "-1", "abc", "10"}});
    LoadEditorDialog d(LoadMember::Of(LoadKind::Uniform), project(), chooser);
    Activate(d);
    chooser.answers = {"in"};
    // Converting leaves a value that is not a number as it is (Dist_a keeps "abc") while Dist_b
    // becomes 120. OK then refuses with "Invalid data type." and puts the focus on Dist_a.
    Click(d, "CmdUnit2(2)");
    EXPECT_EQ(Child<QLineEdit>(d, "Dist_a")->text(), "abc");
    EXPECT_EQ(Child<QLineEdit>(d, "Dist_b")->text(), "120");
    Click(d, "Command4");
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Invalid data type.");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Dist_a"));
}

TEST_F(LoadEditorDialogTest, AFaultMakesItsRecordCurrent) {
    std::vector<test::Row> rows(5, test::Row{"OVER", "TRUE", "-1", "0", "5"});
    // Row holds the columns from 0, while the column constants count from 1, hence the - 1. This
    // makes the third of five records the faulty one.
    rows[2][kPointX - 1] = "25";  // beyond the 14 ft of the template
    SetRows(kPointLoadsSheet, rows);
    LoadEditorDialog d(LoadMember::Of(LoadKind::Point), project(), chooser);
    Activate(d);
    // OK stops at the first fault: the dialog stays open, shows record 3 of 5 at scroll value 3
    // and focuses Xo. After the fix to 13.5, OK stores it, and the other records keep their 5.
    Click(d, "Command4");
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "Distance Xo must be less than total length of rururur.");
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Scroll(d)->value(), 3);
    EXPECT_EQ(Panel(d, 2), "Record  3  of  5 ");
    EXPECT_EQ(d.focusWidget(), Child<QLineEdit>(d, "Xo"));
    EXPECT_TRUE(d.isVisible());
    Enter(d, "Xo", "13.5");
    Click(d, "Command4");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ProjectValue(kPointLoadsSheet, 3, kPointX).number, 13.5);
    EXPECT_EQ(ProjectValue(kPointLoadsSheet, 2, kPointX).number, 5);
}

TEST_F(LoadEditorDialogTest, OkIsAProjectEditAndCancelChangesNothing) {
    const nlohmann::json before = test::BookContent(project());
    test::DuringDisplay cancel([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        Child<QCheckBox>(*d, "ActiveLoad")->click();
        Child<QPushButton>(*d, "DeleteCmd")->click();
        // Command5 cancels, dropping both the toggled Active box and the deleted record, so the
        // book matches its snapshot and ProjectModified stays false.
        Child<QPushButton>(*d, "Command5")->click();
    });
    LoadEditorDialog::Display(LoadKind::Pressure);
    ASSERT_TRUE(cancel.ran);
    EXPECT_EQ(test::BookContent(project()), before);
    EXPECT_FALSE(programState().ProjectModified);

    // Deleting the only pressure and accepting empties the sheet.
    test::DuringDisplay ok([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        // After the only pressure record is deleted, only the new record is left, so Delete
        // disables itself. Accepting then leaves the sheet with no used row.
        Child<QPushButton>(*d, "DeleteCmd")->click();
        EXPECT_FALSE(Child<QPushButton>(*d, "DeleteCmd")->isEnabled());
        Child<QPushButton>(*d, "Command4")->click();
    });
    LoadEditorDialog::Display(LoadKind::Pressure);
    ASSERT_TRUE(ok.ran);
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_EQ(project().SheetLastUsedRow(project().SheetIndex(kPressureLoadsSheet)), 0);
}

// A load typed into a new record, Append's or Insert's, with the box left as it shows, is
// stored active and Run > Analysis carries it. Case LL1 is factored 1.6 in DLLL and 1.0 in
// DLLLWLD; each load is entered twice, once after Append and once after Insert on record 1.
TEST_F(LoadEditorDialogTest, ALoadTypedIntoANewRecordIsAnalysed) {
    // The offset source is set before the first run so that the runs before and after the edits
    // see the same offsets. The two analyses are DLLL and DLLLWLD.
    SetLoadOffsetSource(&NoOffset);
    const std::vector<test::Balance> before = MenuRunBalances();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_NEAR(before[0].force, 137.984, 1e-9 * 137.984);  // DLLL
    EXPECT_NEAR(before[1].force, 134.936, 1e-9 * 134.936);  // DLLLWLD

    struct Entry {
        LoadKind kind;
        std::vector<std::pair<const char*, const char*>> fields;
    };
    const Entry entries[] = {
        {LoadKind::Point, {{"Po", "-10"}, {"Mo", "0"}, {"Xo", "7"}}},
        {LoadKind::Uniform, {{"Wo", "-2"}, {"Dist_a", "24"}, {"Dist_b", "120"}}},
        {LoadKind::Trapezoidal, {{"Wa", "-1"}, {"Wb", "-3"}, {"Dist_a", "4"}, {"Dist_b", "12"}}},
        {LoadKind::Pressure, {{"Wo", "-0.5"}, {"Dist_a", "0"}, {"Dist_b", "14"}}},
    };
    for (const char* command : {"Append", "InsertCmd"}) {
        for (const Entry& e : entries) {
            const LoadMember& m = LoadMember::Of(e.kind);
            SCOPED_TRACE(std::string(m.form) + " " + command);
            // stored is the last used row before the edit. Append writes at stored + 1, while
            // Insert on record 1 writes at row 1.
            const int stored = project().SheetLastUsedRow(project().SheetIndex(m.sheet));
            LoadEditorDialog d(m, project(), chooser);
            Activate(d);
            Click(d, command);
            EXPECT_TRUE(Child<QCheckBox>(d, "ActiveLoad")->isChecked());
            Pick(d, "LL1");
            // The uniform distances are typed in inches, so 24 and 120 stand for 2 ft and 10 ft.
            if (e.kind == LoadKind::Uniform) {
                chooser.answers = {"in"};
                Click(d, "CmdUnit1(1)");
            }
            for (const auto& [field, text] : e.fields) Enter(d, field, text);
            Click(d, "Command4");
            EXPECT_TRUE(platform.prompter.shown.empty());
            ASSERT_EQ(d.result(), QDialog::Accepted);
            const int row = std::string_view(command) == "Append" ? stored + 1 : 1;
            EXPECT_EQ(ProjectValue(m.sheet, row, kLoadCase).ToText(), "LL1");
            const CellValue active = ProjectValue(m.sheet, row, kLoadEnabled);
            // The Active box is left as it shows, checked, and must be stored as a logical true,
            // not as text.
            EXPECT_TRUE(active.IsLogical() && active.logical);
        }
    }

    // 10 kip at 7 ft, 2 kip/ft over 2 to 10 ft, 1 to 3 kip/ft over 4 to 12 ft and 0.5 ksf on
    // 7 ft over 14 ft: 91 kip whose moment about 0 is 70 + 96 + 138.6667 + 343 kip-ft; twice.
    const std::vector<test::Balance> after = MenuRunBalances();
    ASSERT_EQ(after.size(), 2u);
    // The centroid is the moment divided by the force: (70 + 96 + 138.6667 + 343) / 91 = 1943/3 /
    // 91 = 1943/273 ≈ 7.117 ft. Each load is entered twice, so the added force is 2 × 91 times the
    // factor of LL1, for example 182 × 1.6 = 291.2 kip in DLLL.
    const double centroid = 1943.0 / 273.0;
    const double factors[] = {1.6, 1.0};
    for (std::size_t i = 0; i < 2; ++i) {
        const double added = after[i].force - before[i].force;
        EXPECT_NEAR(added, 2 * 91 * factors[i], 1e-9 * 182);
        EXPECT_NEAR((after[i].moment - before[i].moment) / added, centroid, 1e-9 * centroid);
    }
}
