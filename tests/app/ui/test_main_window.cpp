/*
 * GoogleTest checks of the main window's menus, toolbar, shortcuts, status bar and print paths.
 * The fixture builds a window, hands it to the shell and shows it. Each test then fires actions,
 * buttons, keys, mouse clicks or menu signals and reads back visibility, enabled and checked
 * state, the shell's LastCommand, program state, the report book and what the fake platform
 * recorded: message boxes, file dialogs, help calls and previews. Tests that swap a seam (printer,
 * report builder, design sections) reset it before their checks, so a failing ASSERT cannot leave
 * the seam set for later tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <set>

#include "analysis/RunReport.h"
#include "app/Commands.h"
#include "app/ShellFixture.h"
#include "app/ui/About.h"
#include "app/ui/FundaraWindow.h"
#include "app/ui/ToolbarIcons.h"
#include "input/loads/LoadMember.h"
#include "report/DesignSections.h"
#include "report/DesignSectionsSeam.h"
#include "report/PageSetup.h"
#include "report/ReportManager.h"
#include "report/ui/PrintSetupDialog.h"
#include "support/NoPrinter.h"
#include "support/PdfTools.h"
#include "support/PrintedSheet.h"
#include "support/QtDialogs.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

// Fixture that gives every test one live, shown main window plus a list that records which bound
// commands ran.
class MainWindowTest : public ShellFixture {
protected:
    // owned and window are set by member initializers before this body runs. The unique_ptr passes
    // ownership to the shell, so the fixture never deletes the window itself. Showing and
    // activating the window makes widget visibility and keyboard shortcuts act as they do in the
    // running program.
    MainWindowTest() {
        setMainWindow(std::unique_ptr<MainWindowServices>(owned));
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Every command records its own name.
    void BindRecorders() {
        // Only Item entries get a recorder. Each lambda keeps its own std::string copy of the
        // name, so a triggered action pushes exactly that name onto calls.
        for (const MenuItemSpec& m : MenuTree())
            if (m.kind == MenuKind::Item)
                window.Bind(m.name, [this, n = std::string(m.name)] { calls.push_back(n); });
        // The extra "Wizard" binding lets a toolbar button whose command carries that name record
        // it as well.
        window.Bind("Wizard", [this] { calls.push_back("Wizard"); });
    }
    // owned is declared before window, so window binds to an object that already exists; swapping
    // the two declarations would dereference an unset pointer. settings comes from the base
    // fixture, which is built first.
    FundaraWindow* owned = new FundaraWindow(settings);
    FundaraWindow& window = *owned;
    // Filled in trigger order. Tests clear it before each trigger so that one handler call shows
    // up as a one-element list.
    std::vector<std::string> calls;
};

}  // namespace

// State right after startup, before any analysis: result-only commands are hidden, redesign is
// disabled, input editors and the wizard are enabled, the toolbar is checked, and the shell's last
// command is the report view.
TEST_F(MainWindowTest, LoadState) {
    EXPECT_FALSE(window.Action("mnuFilePrint")->isVisible());
    EXPECT_FALSE(window.Action("mnuFormat")->isVisible());
    EXPECT_FALSE(window.Action("mnuRedesign")->isEnabled());
    EXPECT_TRUE(window.Action("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(window.Action("mnuPopup(7)")->isVisible());
    EXPECT_TRUE(window.Action("mnuPopup(6)")->isEnabled());  // the diagrams' plan view
    EXPECT_TRUE(window.Button(21)->isEnabled());             // the wizard
    for (const char* bound :
         {"mnuPGeometry", "mnuPSupports", "mnuPMaterial", "mnuPSprings", "mnuViewXC",
          "mnuCombinations", "mnuToolsWizard", "mnuPColumns", "mnuPIntervals"})
        EXPECT_TRUE(window.Action(bound)->isEnabled()) << bound;
    for (int button : {9, 10, 11, 12}) EXPECT_TRUE(window.Button(button)->isEnabled()) << button;
    // Each load kind's menu text must equal the menuEntry of its LoadMember, so menu and load
    // table cannot drift apart.
    for (LoadKind kind : LoadMember::kKinds) {  // the load editors (buttons 14 to 17)
        const LoadMember& m = LoadMember::Of(kind);
        EXPECT_EQ(window.Action(m.command)->text(), m.menuEntry);
        EXPECT_TRUE(window.Action(m.command)->isEnabled()) << m.command;
    }
    for (int button : {14, 15, 16, 17}) EXPECT_TRUE(window.Button(button)->isEnabled()) << button;
    EXPECT_TRUE(window.Action("mnuFileNew")->isEnabled());
    EXPECT_EQ(window.Button(2)->toolTip(), "New ");
    EXPECT_FALSE(window.Button(6)->isVisible());
    EXPECT_EQ(shell().LastCommand, "mnuViewReport");
}

// The four load editors, as menu items and as buttons 14 to 17, follow SetLoadEditorsEnabled in
// both directions. The self-weight entry stays enabled whatever that call sets.
TEST_F(MainWindowTest, LoadEditorsFollowTheLoadCases) {
    for (const char* n : {"mnuSelf", "mnuDefineLoadCase", "mnuPopup(2)", "mnuPopup(3)"})
        EXPECT_TRUE(window.Action(n)->isEnabled()) << n;
    BindRecorders();
    const char* editors[] = {"mnuPointLoads", "mnuUniform", "mnuTrap", "mnuPressure"};
    for (bool enabled : {false, true}) {
        window.SetLoadEditorsEnabled(enabled);
        window.Bind("mnuPAci", [] {});  // a later binding keeps them as they are
        for (const char* n : editors) EXPECT_EQ(window.Action(n)->isEnabled(), enabled) << n;
        for (int b : {14, 15, 16, 17}) EXPECT_EQ(window.Button(b)->isEnabled(), enabled) << b;
        EXPECT_TRUE(window.Action("mnuSelf")->isEnabled());
    }
}

// Each handler must run exactly once per trigger, which would catch an action connected twice.
// mnuRedesign is skipped.
TEST_F(MainWindowTest, EveryItemButtonAndQuickItemCallsItsHandlerOnce) {
    BindRecorders();
    // Shows the result-only commands first, so the loop also reaches items that are hidden before
    // an analysis.
    window.ToggleMenus(true);
    for (const MenuItemSpec& m : MenuTree()) {
        if (m.kind != MenuKind::Item || std::string_view(m.name) == "mnuRedesign") continue;
        QAction* a = window.Action(m.name);
        a->setEnabled(true);  // the recent entries follow the shell state
        calls.clear();
        a->trigger();
        // Compared as a whole list, so a missing call and an extra call both fail.
        EXPECT_EQ(calls, (std::vector<std::string>{m.name})) << m.name;
    }
    // Only entries of Button style are triggered; other toolbar entries have no command to record.
    for (const ToolButtonSpec& b : Toolbar()) {
        if (b.style != ButtonStyle::Button) continue;
        calls.clear();
        window.Button(b.index)->trigger();
        EXPECT_EQ(calls, (std::vector<std::string>{b.command})) << b.index;
    }
    // One row per expected shortcut: the key, its modifiers and the command that should carry it.
    struct Key_ {
        int key;
        Qt::KeyboardModifiers mods;
        const char* command;
    };
    for (const Key_& k : {Key_{Qt::Key_N, Qt::ControlModifier, "mnuFileNew"},
                          Key_{Qt::Key_O, Qt::ControlModifier, "mnuFileOpen"},
                          Key_{Qt::Key_S, Qt::ControlModifier, "mnuFileSave"},
                          Key_{Qt::Key_A, Qt::ControlModifier, "mnuFileSaveAs"},
                          Key_{Qt::Key_P, Qt::ControlModifier, "mnuFilePrint"},
                          Key_{Qt::Key_Q, Qt::ControlModifier, "mnuFileExit"},
                          Key_{Qt::Key_C, Qt::ControlModifier, "mnuEditCopy"},
                          Key_{Qt::Key_F4, Qt::NoModifier, "mnuEditRepeat"},
                          Key_{Qt::Key_F5, Qt::NoModifier, "mnuRunStart"},
                          Key_{Qt::Key_F1, Qt::NoModifier, "mnuHelpContents"}}) {
        // The key and the modifier flags are OR'ed into a single value, so Ctrl+N becomes
        // Qt::Key_N | Qt::ControlModifier and must equal the action's shortcut.
        EXPECT_EQ(window.Action(k.command)->shortcut(), QKeySequence(k.key | k.mods)) << k.command;
    }
}

// Running true, false, true checks hiding and then showing again, not just one direction.
TEST_F(MainWindowTest, ResultOnlyCommandsFollowToggleMenus) {
    const char* followers[] = {"mnuPageSetup", "mnuFilePrint",  "mnuFilePrintSetup", "mnuBar2",
                               "mnuFormat",    "mnuViewMoment", "mnuEditCopy",       "mnuBar11"};
    for (bool show : {true, false, true}) {
        window.ToggleMenus(show);
        for (const char* n : followers) EXPECT_EQ(window.Action(n)->isVisible(), show) << n;
        for (int b : {6, 7, 8, 19}) EXPECT_EQ(window.Button(b)->isVisible(), show) << b;
        EXPECT_EQ(window.Button(19)->isEnabled(), show);  // the diagrams, bound
        // Preview and format width are not among the followers and stay visible in every pass.
        EXPECT_TRUE(window.Action("mnuFilePreview")->isVisible());
        EXPECT_TRUE(window.Action("mnuFormatWidth")->isVisible());
    }
}

// Before any analysis the client area is empty: a right click there opens the quick menu at
// the mouse, its items enabled (Diagrams... hidden); the left button does nothing.
TEST_F(MainWindowTest, QuickMenuOnTheEmptyWindow) {
    // Clicks the centre of the empty central widget. The ASSERT makes sure no child widget sits
    // there to take the click.
    QMenu* quick = window.Menu("mnuQuick");
    QWidget* area = window.centralWidget();
    const QPoint at(area->width() / 2, area->height() / 2);
    ASSERT_EQ(area->childAt(at), nullptr);
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(quick->isVisible());
    QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(quick->isVisible());
    // The quick menu must open exactly at the global position of the click.
    EXPECT_EQ(quick->pos(), area->mapToGlobal(at));
    for (const char* item :
         {"mnuPopup(0)", "mnuPopup(2)", "mnuPopup(3)", "mnuPopup(4)", "mnuPopup(6)", "mnuPopup(9)"})
        EXPECT_TRUE(window.Action(item)->isEnabled() && window.Action(item)->isVisible()) << item;
    EXPECT_FALSE(window.Action("mnuPopup(7)")->isVisible());
    quick->hide();
}

// Emitting hovered directly puts the status-bar panel through each help text without moving the
// mouse. An action with no help text, such as preview, gives "Ready", and so does the menu's
// aboutToHide.
TEST_F(MainWindowTest, StatusBarHelpAndF1) {
    QLabel* panel = Child<QLabel>(window, "Panel1");
    QMenu* file = window.Menu("mnuFile");
    emit file->hovered(window.Action("mnuFile"));
    EXPECT_EQ(panel->text(), "Create, open, save, print documents or quit Fundara.");
    emit file->hovered(window.Action("mnuFileArray(0)"));
    EXPECT_EQ(panel->text(), "Press letter on menu title, or use arrow keys and press ENTER.");
    emit file->hovered(window.Action("mnuFilePreview"));
    EXPECT_EQ(panel->text(), "Ready");
    QMenu* quick = window.Menu("mnuQuick");
    emit quick->hovered(window.Action("mnuPopup(0)"));
    EXPECT_EQ(panel->text(), "Copy selected cells to clipboard.");
    emit file->aboutToHide();
    EXPECT_EQ(panel->text(), "Ready");

    // F1 with Open active in the File menu must call help. The second element of the last recorded
    // call is 14 there, and 1 for Help > Contents.
    file->setActiveAction(window.Action("mnuFileOpen"));
    Key(file, Qt::Key_F1);
    ASSERT_FALSE(platform.help.calls.empty());
    EXPECT_EQ(platform.help.calls.back().second, 14);
    window.Action("mnuHelpContents")->trigger();
    EXPECT_EQ(platform.help.calls.back().second, 1);
}

// Each view action flips both its checked mark and the thing it shows. Triggering the report view
// twice brings it back to unchecked.
TEST_F(MainWindowTest, ViewSwitches) {
    window.Action("mnuViewToolbar")->trigger();
    EXPECT_FALSE(Child<QToolBar>(window, "Toolbar1")->isVisible());
    EXPECT_FALSE(window.Action("mnuViewToolbar")->isChecked());
    EXPECT_EQ(shell().LastCommand, "mnuViewToolbar");
    window.Action("mnuViewStatusbar")->trigger();
    EXPECT_FALSE(window.statusBar()->isVisible());
    EXPECT_FALSE(window.Action("mnuViewStatusbar")->isChecked());
    window.Action("mnuViewReport")->trigger();
    EXPECT_TRUE(window.Action("mnuViewReport")->isChecked());
    window.Action("mnuViewReport")->trigger();
    EXPECT_FALSE(window.Action("mnuViewReport")->isChecked());
}

// DuringDisplay's callback checks the modal box and closes it with its button. ASSERT_NE inside
// the lambda returns only from the lambda, so act.ran is what proves the box was seen.
TEST_F(MainWindowTest, AboutBox) {
    DuringDisplay act([&] {
        auto* box = qobject_cast<About*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "About Fundara");
        EXPECT_EQ(Child<QLabel>(*box, "Label1")->text(), "Korvane - Fundara Version 4.6");
        EXPECT_EQ(Child<QLabel>(*box, "Label2")->text(), " for Linux");
        Child<QPushButton>(*box, "Command1")->click();
    });
    window.Action("mnuHelpAbout")->trigger();
    EXPECT_TRUE(act.ran);
    EXPECT_EQ(shell().LastCommand, "mnuHelpAbout");
}

// With no printer, print asks for a file and shows no message box. Cancelling that dialog ends the
// print.
TEST_F(MainWindowTest, PrintWithoutAPrinterAsksForAFileAndAGonePrinterSaysSoOnce) {
    setPrinterSeam(std::make_unique<test::NoPrinter>());
    window.ToggleMenus(true);
    platform.fileDialog.AnswerCancel();
    window.Action("mnuFilePrint")->trigger();
    ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
    EXPECT_EQ(platform.fileDialog.shown[0].title, "Print to File");
    EXPECT_TRUE(platform.prompter.shown.empty());

    // A printer name that no longer exists gives exactly one critical box. Printer state and seam
    // are reset before the ASSERTs, so a failure cannot leak them into later tests.
    printerState().printer = "Gone";
    window.Action("mnuFilePrint")->trigger();
    printerState() = PrinterState();
    setPrinterSeam(nullptr);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, kNoPrinterMessage);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
}

// A report built before the last input change is printed or previewed only after the notice and
// "Print anyway?" (No the default), whichever way the print is asked for: No prints nothing.
// A current report prints without a question.
TEST_F(MainWindowTest, AnOutOfDateReportAsksBeforeItIsPrinted) {
    // The scope object installs the no-printer seam and removes it when the test ends; its
    // previews counters count preview calls.
    const test::NoPrinterScope seam;
    ReportBook().SetCellText(1, 1, "Title");
    window.SetSheetList({"Sheet1"});
    window.ToggleMenus(true);
    window.ToggleReportView(true);
    programState().ReportOutOfDate = true;
    // The notice and the question are joined by two carriage returns.
    const std::string question = std::string(kReportOutOfDateNotice) + "\r\rPrint anyway?";
    // Checks the running box count and that the newest box is the Yes/No question. An ASSERT in
    // here returns only from the lambda.
    auto expectAsked = [&](std::size_t boxes) {
        ASSERT_EQ(platform.prompter.shown.size(), boxes);
        const MessageRequest& box = platform.prompter.shown.back();
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.title, "Fundara");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.defaultButton, 2);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> prints = {
        {"File > Print", [&] { window.Action("mnuFilePrint")->trigger(); }},
        {"Ctrl+P", [&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); }},
        {"toolbar", [&] { window.Button(6)->trigger(); }},
    };
    std::size_t boxes = 0;
    // For each way of printing: No shows no file dialog, while Yes goes on to the print-to-file
    // dialog exactly once. The dialog list is cleared so the next way starts from zero.
    for (const auto& [way, print] : prints) {
        SCOPED_TRACE(way);
        platform.prompter.Answer(MsgAnswer::No);
        print();
        expectAsked(++boxes);
        EXPECT_TRUE(platform.fileDialog.shown.empty());
        platform.prompter.Answer(MsgAnswer::Yes);
        platform.fileDialog.AnswerCancel();
        print();
        expectAsked(++boxes);
        ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
        EXPECT_EQ(platform.fileDialog.shown[0].title, "Print to File");
        platform.fileDialog.shown.clear();
    }
    platform.prompter.Answer(MsgAnswer::No);
    // Preview follows the same rule: after No the counter stays 0, and after Yes it becomes 1.
    window.Action("mnuFilePreview")->trigger();
    expectAsked(++boxes);
    EXPECT_EQ(seam->previews, 0);
    platform.prompter.Answer(MsgAnswer::Yes);
    window.Action("mnuFilePreview")->trigger();
    expectAsked(++boxes);
    EXPECT_EQ(seam->previews, 1);

    // With a current report, the box count stays where it was, print goes straight to the file
    // dialog, and preview raises the counter to 2.
    programState().ReportOutOfDate = false;
    platform.fileDialog.AnswerCancel();
    window.Action("mnuFilePrint")->trigger();
    window.Action("mnuFilePreview")->trigger();
    EXPECT_EQ(platform.prompter.shown.size(), boxes);
    EXPECT_EQ(platform.fileDialog.shown.size(), 1u);
    EXPECT_EQ(seam->previews, 2);
}

// Print Preview shows the sheets chosen in the sheet list, as Print prints them: three sheets of
// 200, 10 and 100 rows (four, one and two pages of 55 rows), the first and the third chosen.
TEST_F(MainWindowTest, PreviewShowsThePagesPrintPrints) {
    const test::NoPrinterScope seam;
    Book& report = ReportBook();
    report.EmptyBook();
    const int rows[] = {200, 10, 100};
    for (int s = 1; s <= 3; ++s) {
        // EmptyBook leaves sheet 1 in place, so only sheets 2 and 3 are inserted.
        if (s > 1) report.InsertSheet(s, "Sheet" + std::to_string(s));
        report.SetCurrentSheet(s);
        Fill(report, rows[s - 1], 3);
    }
    report.SetCurrentSheet(1);
    window.SetSheetList({"Sheet1", "Sheet2", "Sheet3"});
    window.ToggleMenus(true);
    window.ToggleReportView(true);
    // Chooses sheets 1 and 3. At 55 rows a page, 200 rows take 4 pages and 100 rows take 2, so
    // both print and preview should give 4 + 2 = 6.
    window.SelectSheetEntries({0, 2});

    TempFolder folder;
    const std::string pdf = folder.File("report.pdf");
    platform.fileDialog.Answer(pdf);
    window.Action("mnuFilePrint")->trigger();
    // Counts the pages in the PDF written to the file the fake dialog answered with.
    EXPECT_EQ(PdfPages(pdf), 6);
    // The selection is made again before preview, since printing is expected to leave only the
    // shown sheet selected, as the loop below checks.
    window.SelectSheetEntries({0, 2});
    window.Action("mnuFilePreview")->trigger();
    EXPECT_EQ(seam->previewPages, 6);
    // Neither leaves a group behind: Page Setup's "This Page" is the sheet shown.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(report.SheetSelected(s), s == 1) << s;
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A 2 by 2 block is copied with tabs between cells and a newline after each row, the last row
// included.
TEST_F(MainWindowTest, CopyPutsTheSelectionOnTheClipboard) {
    Book& report = ReportBook();
    report.SetCellNumber(1, 1, 1);
    report.SetCellNumber(1, 2, 2);
    report.SetCellNumber(2, 1, 3);
    report.SetCellNumber(2, 2, 4);
    report.SetSelectionRange(1, 1, 2, 2);
    window.ToggleMenus(true);
    window.ToggleReportView(true);
    window.Action("mnuEditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\n3\t4\n");
    EXPECT_EQ(shell().LastCommand, "mnuEditCopy");
}

// The run dialog is started through its StartCmd button. Report builder and design-section seams
// are reset before the checks.
TEST_F(MainWindowTest, AnalysisOnTheStartupProjectShowsTheReport) {
    InstallReportBuilder();
    setDesignSections(std::make_unique<AciDesignSections>());
    DuringDisplay start([&] {
        QWidget* run = QApplication::activeModalWidget();
        ASSERT_NE(run, nullptr);
        Child<QPushButton>(*run, "StartCmd")->click();
    });
    window.Action("mnuRunStart")->trigger();
    setRunReport(nullptr);
    setDesignSections(nullptr);
    EXPECT_TRUE(start.ran);
    EXPECT_TRUE(programState().ResultsValid);
    EXPECT_TRUE(window.Action("mnuViewReport")->isChecked());
    EXPECT_TRUE(window.Action("mnuFilePrint")->isVisible());
    EXPECT_TRUE(window.Action("mnuRedesign")->isEnabled());
    // SheetIndex returns 0 for an absent sheet, as the wizard test expects after the results are
    // dropped, so a positive index means the run added the sheet.
    EXPECT_GT(ReportBook().SheetIndex("Basic Data"), 0);
    EXPECT_EQ(shell().LastCommand, "mnuRunStart");
    // Saves a picture of the window after the run.
    window.grab().save("/tmp/after-run.png");
}

// Tools > Rururur Wizard... after a run on a modified project: New's question first, then a
// new unsaved project without the old results.
TEST_F(MainWindowTest, WizardFinishLeavesANewProjectWithoutResults) {
    InstallReportBuilder();
    setDesignSections(std::make_unique<AciDesignSections>());
    DuringDisplay start(
        [&] { Child<QPushButton>(*QApplication::activeModalWidget(), "StartCmd")->click(); });
    window.Action("mnuRunStart")->trigger();
    setRunReport(nullptr);
    setDesignSections(nullptr);
    ASSERT_TRUE(programState().ResultsValid);
    // A named, modified project with project count 2. The save question is answered No, so nothing
    // is saved before New.
    shell().ProjectFileName = "PROJECT1.FDN";
    shell().ProjectCount = 2;
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::No);
    DuringDisplay finish([&] {
        QWidget* wizard = QApplication::activeModalWidget();
        ASSERT_NE(wizard, nullptr);
        Child<QPushButton>(*wizard, "FinishCmd")->click();
    });
    window.Action("mnuToolsWizard")->trigger();
    ASSERT_TRUE(finish.ran);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Save changes to PROJECT1.FDN?");
    EXPECT_EQ(platform.prompter.shown[0].title, "Save");
    // The new project takes its name from the project count, so the title shows PROJECT2.FDN.
    EXPECT_EQ(window.windowTitle(), " Korvane - Fundara 4.6 [PROJECT2.FDN]");
    // The new project is expected to be still marked modified and unsaved, with results invalid
    // and the result-only state reset.
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_FALSE(window.Action("mnuRedesign")->isEnabled());
    EXPECT_FALSE(window.Action("mnuViewReport")->isChecked());
    EXPECT_EQ(ReportBook().SheetIndex("Basic Data"), 0);
    // The wizard's Sections sheet must hold 20 in that cell after Finish.
    EXPECT_EQ(RurururDataBook().SheetCellNumber(RurururDataBook().SheetIndex("Sections"), 1, 4),
              20);
}

TEST_F(MainWindowTest, AltTOpensOnlyShownMenus) {
    // Alt+T as the window system delivers it, through the shortcuts; the menu it opened.
    auto altT = [this]() -> std::string {
        // The key goes through the window's shortcuts. Events are processed so the popup is open
        // before it is read, and again after it closes so the next press starts clean. An empty
        // string means no menu opened.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        QApplication::processEvents();
        QWidget* popup = QApplication::activePopupWidget();
        const std::string opened = popup ? popup->objectName().toStdString() : std::string();
        if (popup) popup->close();
        QApplication::processEvents();
        return opened;
    };
    // Format hidden (before an analysis): Tools each time.
    EXPECT_EQ(altT(), "mnuTools");
    EXPECT_EQ(altT(), "mnuTools");
    // Both shown: each in turn; Format keeps its place before Tools.
    window.ToggleMenus(true);
    std::vector<std::string> bar;
    for (QAction* a : window.menuBar()->actions())
        bar.push_back(a->menu()->objectName().toStdString());
    EXPECT_EQ(bar,
              (std::vector<std::string>{"mnuFile", "mnuEdit", "mnuView", "mnuRun", "mnuParameters",
                                        "mnuLoads", "mnuFormat", "mnuTools", "mnuHelp"}));
    // Format and Tools share the T mnemonic, so repeated presses move between them. Which one
    // comes first is not fixed, so the test accepts either but requires two different menus.
    const std::string first = altT();
    const std::string second = altT();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == "mnuFormat" || first == "mnuTools") << first;
    EXPECT_TRUE(second == "mnuFormat" || second == "mnuTools") << second;
    window.ToggleMenus(false);
    // Once Format is hidden again, only Tools answers.
    EXPECT_EQ(altT(), "mnuTools");
}

TEST_F(MainWindowTest, ToolbarPicturesAreOursAndGreyWhenDisabled) {
    for (const ToolButtonSpec& b : Toolbar()) {
        if (b.style != ButtonStyle::Button) continue;
        const QIcon icon = window.Button(b.index)->icon();
        ASSERT_FALSE(icon.isNull()) << b.index;
        // Both looks are taken at 24 pixels from the same icon, so their pixels line up one to
        // one.
        const QImage normal = icon.pixmap(24, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(24, QIcon::Disabled).toImage();
        // Drawn, with colour; the disabled look has none and is paler.
        int coloured = 0, drawn = 0;
        long long normalLight = 0, disabledLight = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x) {
                const QColor n = normal.pixelColor(x, y), d = disabled.pixelColor(x, y);
                // Fully transparent pixels are skipped. Every drawn pixel must be grey and more
                // transparent in the disabled look, and the drawn pixels summed must be lighter
                // there than in the normal look.
                if (n.alpha() == 0) continue;
                ++drawn;
                if (n.red() != n.green() || n.green() != n.blue()) ++coloured;
                EXPECT_TRUE(d.red() == d.green() && d.green() == d.blue()) << b.index;
                EXPECT_LT(d.alpha(), n.alpha()) << b.index;
                normalLight += n.lightness();
                disabledLight += d.lightness();
            }
        // More than 24 drawn pixels out of 24 by 24 rules out an almost empty picture, and at
        // least one coloured pixel rules out a grey-only normal look.
        EXPECT_GT(drawn, 24) << b.index;
        EXPECT_GT(coloured, 0) << b.index;
        EXPECT_GT(disabledLight, normalLight) << b.index;
    }
    // Every button has a drawing of its own.
    std::set<QString> names;
    for (const ToolButtonSpec& b : Toolbar())
        if (b.style == ButtonStyle::Button) names.insert(ToolbarIconName(b.index));
    // Exactly 16 distinct drawing names among the Button entries, so no two buttons share a
    // picture.
    EXPECT_EQ(names.size(), 16u);
    // An unknown drawing name gives a null icon instead of a fallback picture.
    EXPECT_TRUE(ToolbarIcon(QStringLiteral("no-such-drawing")).isNull());
}
