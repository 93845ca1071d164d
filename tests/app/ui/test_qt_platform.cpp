/*
 * Checks the Qt versions of the platform services against real Qt widgets: the filter conversion,
 * the message box prompter, the file dialog, the clock and the help viewer. Show blocks in the
 * dialog's own event loop. So each dialog test first queues a zero-delay single-shot timer. The
 * timer fires inside that loop, finds the visible top-level box or dialog among the application's
 * windows, reads or types into it, and then ends it. The help test installs a scoped scripted
 * platform, so the missing-file message is recorded in its prompter's list rather than shown.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include "app/FileCommands.h"
#include "app/ui/QtPlatform.h"
#include "support/ScriptedPlatform.h"

using namespace fundara;

TEST(QtPlatform, FilterOfPipesBecomesQtFilter) {
    // A description that already carries its pattern in parentheses is kept as it stands, and the
    // pairs are joined with ";;".
    EXPECT_EQ(
        ui::QtFilterFromPipes("Project Files (*.FDN)|*.FDN|Templates (*.FDX)|*.FDX").toStdString(),
        "Project Files (*.FDN);;Templates (*.FDX)");
    // A bare description gets its pattern appended in parentheses, with the pattern's semicolons
    // turned into spaces: "Text|*.TXT;*.txt" becomes "Text (*.TXT *.txt)".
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
    // With a zero delay the lambda runs only once Show's modal loop is running, so the box is on
    // screen when it is searched for.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                seenTitle = box->windowTitle();
                seenText = box->text();
                // Clicking Yes ends the box's loop, and Show must turn the Qt button back into
                // MsgAnswer::Yes.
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
    // The same question is asked twice, once ended by Esc and once by closing the window, and both
    // must come back as Cancel.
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
                        // The event is sent straight to the box, so the result does not depend on
                        // which widget holds the keyboard focus.
                        QApplication::sendEvent(box, &esc);
                    }
                }
        });
        EXPECT_EQ(prompter.Show(r), MsgAnswer::Cancel);
        EXPECT_TRUE(shown);
    }
}

// File > Save As's request: the program's filter with entry `entry` chosen, offering
// `fileName`.
namespace {
FileDialogRequest SaveAsRequest(int entry, const std::string& fileName) {
    FileDialogRequest r;
    r.save = true;
    r.flags = 2;
    r.title = "Save As";
    r.filter = kSaveAsFilter;
    r.filterIndex = entry;
    r.fileName = fileName;
    return r;
}
}  // namespace

// Save As hands back the name as typed, a dot in it or not, with the entry chosen, so that the
// window's name reaches the command as a scripted answer does ("footing 9.4m" gets the entry's
// extension there).
TEST(QtPlatform, SaveDialogHandsBackTheTypedNameAndTheChosenEntry) {
    const QTemporaryDir dir;
    for (const char* typed : {"footing 9.4m", "Plain"}) {
        SCOPED_TRACE(typed);
        FileDialogRequest r = SaveAsRequest(2, "PROJECT1");
        r.initialDir = dir.path().toStdString();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    // If the name field is not found, shown stays false and the dialog is
                    // rejected, so the test fails instead of waiting on a dialog nobody closes.
                    auto* name = d->findChild<QLineEdit*>("fileNameEdit");
                    shown = name != nullptr;
                    if (name) name->setText(typed);
                    // accept and reject are slots, so they can be invoked by name.
                    QMetaObject::invokeMethod(d, shown ? "accept" : "reject");
                }
        });
        const FileDialogResult res = ui::QtFileDialog().Show(r);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(res.cancelled);
        // The expected path is the typed text joined to initialDir with nothing added: "footing
        // 9.4m" keeps its dot and gains no extension from entry 2.
        EXPECT_EQ(res.path, QDir(dir.path()).filePath(typed).toStdString());
        EXPECT_EQ(res.filterIndex, 2);
    }
}

// The name offered (a project's, its extension taken off) is handed back as offered, whatever
// its dot: the entry chosen before it does not put its extension in place of "4m".
TEST(QtPlatform, SaveDialogOffersTheNameAsGiven) {
    const QTemporaryDir dir;
    for (int entry : {1, 2}) {
        SCOPED_TRACE(entry);
        const FileDialogRequest r =
            SaveAsRequest(entry, QDir(dir.path()).filePath("footing 9.4m").toStdString());
        QString offered;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
                        offered = name->text();
                    QMetaObject::invokeMethod(d, "accept");
                }
        });
        const FileDialogResult res = ui::QtFileDialog().Show(r);
        EXPECT_EQ(offered, "footing 9.4m");
        EXPECT_FALSE(res.cancelled);
        // Accepting without typing hands back exactly the path that was offered.
        EXPECT_EQ(res.path, r.fileName);
        EXPECT_EQ(res.filterIndex, entry);
    }
}

TEST(QtPlatform, ClockPausesWhileEventsRun) {
    ui::QtClock clock;
    bool ran = false;
    QTimer::singleShot(5, [&] { ran = true; });
    double t0 = clock.Now();
    // The 5 ms timer can fire only if Pause keeps processing events during its 0.05 s wait. ran
    // then shows the pause is not a plain sleep.
    clock.Pause(0.05);
    EXPECT_GE(clock.Now() - t0, 0.05);
    EXPECT_TRUE(ran);
}

TEST(QtPlatform, HelpWithoutItsFileSaysSoOnceNamingTheFile) {
    test::ScopedPlatform p;
    ui::QtHelp help;
    // The file does not exist, so no viewer opens and exactly one message is expected instead.
    help.ShowContext("NoSuchHelp.chm", 26);
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    // The message must name the full path that was looked up: the file joined to the application's
    // directory, written with native separators.
    const std::string looked =
        QDir::toNativeSeparators(
            QDir(QApplication::applicationDirPath()).filePath("NoSuchHelp.chm"))
            .toStdString();
    EXPECT_NE(p.prompter.shown[0].text.find(looked), std::string::npos) << p.prompter.shown[0].text;
    EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
}
