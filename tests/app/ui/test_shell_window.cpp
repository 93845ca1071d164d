/*
 * Builds the main window from shell state set up by the fixture and checks what it shows and how
 * closing behaves. The tests cover the caption, panels, toolbar and recent-file menu, the save
 * question on the close box and on Exit, and the template dialog. The scripted platform's prompter
 * gives the answers queued before each action, and its shown list counts every question and
 * message.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/ShellFixture.h"
#include "app/ui/FundaraWindow.h"
#include "app/ui/Template.h"
#include "support/QtDialogs.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

class ShellWindowTest : public ShellFixture {};

}  // namespace

TEST_F(ShellWindowTest, ShowsTheShellState) {
    FundaraWindow w(settings);
    shell().ToolbarShown = false;
    shell().UnitsText = "Units : SI";
    shell().Recent.Add("/w/a.fdn");
    SetCaption("PROJECT1.FDN");
    w.show();
    // The project name given to SetCaption appears in brackets after the program's title.
    EXPECT_EQ(w.windowTitle(), " Korvane - Fundara 4.6 [PROJECT1.FDN]");
    EXPECT_EQ(Child<QLabel>(w, "Panel2")->text(), "Units : SI");
    EXPECT_FALSE(Child<QToolBar>(w, "Toolbar1")->isVisible());
    EXPECT_TRUE(w.statusBar()->isVisible());
    auto* first = Child<QAction>(w, "mnuFileArray(0)");
    EXPECT_EQ(first->text(), "/w/a.fdn");
    EXPECT_TRUE(first->isEnabled());
    // Only one recent file is listed, so the second entry stays hidden.
    EXPECT_FALSE(Child<QAction>(w, "mnuFileArray(1)")->isVisible());
    w.SetStatusText("Refreshing report...");
    EXPECT_EQ(Child<QLabel>(w, "Panel1")->text(), "Refreshing report...");
}

TEST_F(ShellWindowTest, CloseAsksAndAFailedSaveKeepsTheWindowOpen) {
    shell().AppPath = data;
    shell().ProjectFileName = work + "/P.FDN";
    FundaraWindow w(settings);
    w.show();
    // A directory standing where the project file should be written makes the save fail.
    std::filesystem::create_directory(work + "/P.FDN");
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::Yes);
    // Yes tries the save, the save fails and a second message follows, and the close is refused.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(platform.prompter.shown.size(), 2u);

    platform.prompter.Answer(MsgAnswer::No);
    // No closes without saving after one more question. The toolbar setting has been written by
    // the time the window is closed.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(platform.prompter.shown.size(), 3u);
    EXPECT_EQ(Setting("Toolbar"), "True");
}

TEST_F(ShellWindowTest, ExitAsksOnce) {
    shell().AppPath = data;
    shell().ProjectFileName = "PROJECT1.FDN";
    FundaraWindow w(settings);
    w.show();
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::No);
    Child<QAction>(w, "mnuFileExit")->trigger();
    EXPECT_FALSE(w.isVisible());
    // Exit asks only once, even though it closes the window.
    EXPECT_EQ(platform.prompter.shown.size(), 1u);
}

TEST_F(ShellWindowTest, CancelAtTheExitQuestionKeepsTheWindowAndTheChanges) {
    shell().AppPath = data;
    shell().ProjectFileName = "PROJECT1.FDN";
    FundaraWindow w(settings);
    w.show();
    // The same Cancel is checked through the Exit command and through the close box.
    for (bool exitCommand : {true, false}) {
        programState().ProjectModified = true;
        platform.prompter.Answer(MsgAnswer::Cancel);
        if (exitCommand)
            Child<QAction>(w, "mnuFileExit")->trigger();
        else
            EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(programState().ProjectModified);
        EXPECT_FALSE(programState().ReportOutOfDate);  // the question changed no input
    }
    // One question is counted for each round.
    EXPECT_EQ(platform.prompter.shown.size(), 2u);
}

TEST_F(ShellWindowTest, TemplateDialog) {
    const std::string tpl = work + "/t.FDX";
    Spit(tpl, "x");
    shell().ActiveTemplatePath = tpl;
    Template d;
    bool checked = false;
    // The timer fires inside exec's loop, while the dialog is open.
    QTimer::singleShot(0, [&] {
        checked = true;
        auto* text = Child<QLineEdit>(d, "Text1");
        // The name field shows the active template's path without its extension.
        EXPECT_EQ(text->text().toStdString(), work + "/t");
        // Command3 asks for help, recorded below with context 15.
        Child<QPushButton>(d, "Command3")->click();
        text->setText("missing");
        // A name with no template behind it gives the message, and the dialog stays open.
        Child<QPushButton>(d, "Command4")->click();
        EXPECT_TRUE(d.isVisible());  // the message, and the dialog stays
        text->setText("t");
        Child<QPushButton>(d, "Command4")->click();
    });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_TRUE(checked);
    ASSERT_EQ(platform.help.calls.size(), 1u);
    EXPECT_EQ(platform.help.calls[0].second, 15);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "This template does not exist.");
    // Accepting "t" names the same file, so the active template path is unchanged.
    EXPECT_EQ(shell().ActiveTemplatePath, tpl);
}
