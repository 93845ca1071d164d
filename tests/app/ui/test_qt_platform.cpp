#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "app/ui/QtPlatform.h"
#include "support/ScriptedPlatform.h"

using namespace fundara;

TEST(QtPlatform, FilterOfPipesBecomesQtFilter) {
    EXPECT_EQ(
        ui::QtFilterFromPipes("Project Files (*.FDN)|*.FDN|Templates (*.FDX)|*.FDX").toStdString(),
        "Project Files (*.FDN);;Templates (*.FDX)");
    EXPECT_EQ(ui::QtFilterFromPipes("Text|*.TXT;*.txt").toStdString(), "Text (*.TXT *.txt)");
}

TEST(QtPlatform, PrompterShowsTheBoxAndReturnsTheAnswer) {
    ui::QtPrompter prompter;
    MessageRequest r;
    r.text = "Replace this file?";
    r.title = "Save Project";
    r.icon = MsgIcon::Exclamation;
    r.buttons = MsgButtons::YesNo;
    r.defaultButton = 2;
    QString seenTitle, seenText;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                seenTitle = box->windowTitle();
                seenText = box->text();
                box->button(QMessageBox::Yes)->click();
            }
    });
    EXPECT_EQ(prompter.Show(r), MsgAnswer::Yes);
    EXPECT_EQ(seenTitle, "Save Project");
    EXPECT_EQ(seenText, "Replace this file?");
}

// A question with Cancel takes Esc and the close box as Cancel (the exit's save question
// relies on it to keep the program open).
TEST(QtPlatform, EscAndTheCloseBoxAnswerCancel) {
    ui::QtPrompter prompter;
    MessageRequest r;
    r.text = "Save changes to PROJECT1.FDN?";
    r.title = "Save";
    r.icon = MsgIcon::Exclamation;
    r.buttons = MsgButtons::YesNoCancel;
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Esc");
        bool shown = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown = true;
                    if (closeBox) {
                        box->close();
                    } else {
                        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(box, &esc);
                    }
                }
        });
        EXPECT_EQ(prompter.Show(r), MsgAnswer::Cancel);
        EXPECT_TRUE(shown);
    }
}

TEST(QtPlatform, ClockPausesWhileEventsRun) {
    ui::QtClock clock;
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    double t0 = clock.Now();
    clock.Pause(0.05);
    EXPECT_GE(clock.Now() - t0, 0.05);
    EXPECT_TRUE(ran);
}

TEST(QtPlatform, HelpWithoutItsFileSaysSoOnceNamingTheFile) {
    test::ScopedPlatform p;
    ui::QtHelp help;
    help.ShowContext("NoSuchHelp.chm", 26);
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    const std::string looked =
        QDir::toNativeSeparators(
            QDir(QApplication::applicationDirPath()).filePath("NoSuchHelp.chm"))
            .toStdString();
    EXPECT_NE(p.prompter.shown[0].text.find(looked), std::string::npos) << p.prompter.shown[0].text;
    EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
}
