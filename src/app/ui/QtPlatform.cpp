/*
 * Backs the program's platform services with Qt: message boxes, open and save dialogs, the help
 * viewer and a clock. Each service turns a plain request struct into a Qt dialog or call, then
 * maps the outcome back into the program's own answer types. InstallQtPlatform hands one instance
 * of each to the platform registry, so calls through those services reach these Qt versions once
 * it has run. The clock's pause and keep-responsive calls pump the Qt event loop, so windows keep
 * repainting during long work.
 */
#include "app/ui/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace fundara::ui {

namespace {
// Maps the program's icon kinds to Qt's; None, and any value not listed, gives no icon.
QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

MsgAnswer QtPrompter::Show(const MessageRequest& r) {
    QMessageBox box(ToQt(r.icon), QString::fromStdString(r.title), QString::fromStdString(r.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QList<QMessageBox::StandardButton> order;
    switch (r.buttons) {
    case MsgButtons::OK: order = {QMessageBox::Ok}; break;
    case MsgButtons::OKCancel: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MsgButtons::YesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case MsgButtons::YesNoCancel:
        order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    }
    for (auto b : order) box.addButton(b);
    // defaultButton counts from 1 in the button order, and anything outside 1..count picks the
    // first button. For example, 3 with OKCancel gives index 0, which is OK.
    int def = r.defaultButton >= 1 && r.defaultButton <= order.size() ? r.defaultButton - 1 : 0;
    box.setDefaultButton(order[def]);
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    // Cancel and any other result land here. A Yes/No box has no Cancel, so it reports No instead.
    default: return r.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

// Reads the parts two at a time, e.g. "Text (*.x)|*.x|All|*" becomes "Text (*.x);;All (*)". A
// trailing unpaired part is dropped. A description without "(" gets its patterns appended, with
// ';' between patterns turned into spaces as Qt expects.
QString QtFilterFromPipes(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pat = parts[i + 1];
        pat.replace(';', ' ');
        out << (desc.contains('(') ? desc : desc + " (" + pat + ")");
    }
    return out.join(";;");
}

FileDialogResult QtFileDialog::Show(const FileDialogRequest& r) {
    QString filter = QtFilterFromPipes(r.filter);
    QStringList filters = filter.split(";;");
    // Joins initialDir and fileName. With no name this is just the folder to open in; otherwise
    // its folder is used and the name is selected below.
    const QString start =
        QDir(QString::fromStdString(r.initialDir)).filePath(QString::fromStdString(r.fileName));
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(r.title),
                       r.fileName.empty() ? start : QFileInfo(start).absolutePath(), filter);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // filterIndex counts from 1; a value out of range leaves Qt's first filter selected.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[r.filterIndex - 1]);
    // The name after the entry: choosing an entry puts its extension in place of the name's
    // last "extension", which would turn "footing 9.4m" into "footing 9.FDN".
    if (!r.fileName.empty()) dialog.selectFile(QFileInfo(start).fileName());
    FileDialogResult res;
    // When the user cancels or picks nothing, res is returned as its default builds it; only an
    // accepted choice clears cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return res;
    res.cancelled = false;
    res.path = dialog.selectedFiles().constFirst().toStdString();
    // Gives the chosen filter's position, counted from 1. indexOf gives -1 for a filter not in the
    // list, which would make 0, so the result is held at 1.
    res.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (res.filterIndex < 1) res.filterIndex = 1;
    return res;
}

void QtHelp::ShowContext(const std::string& helpFile, int contextId) {
    // The help file lies beside the program; its viewer is the desktop's.
    QString path =
        QDir(QApplication::applicationDirPath()).filePath(QString::fromStdString(helpFile));
    if (!QFileInfo::exists(path)) {
        MsgBox("The help file was not found:\n" + QDir::toNativeSeparators(path).toStdString() +
                   "\n\nThe help pages are not included with this version of Fundara.",
               MsgIcon::Information, "Fundara");
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // The context id travels as the URL fragment, e.g. 120 opens the file at "#120"; the desktop's
    // handler decides what the fragment does.
    url.setFragment(QString::number(contextId));
    QDesktopServices::openUrl(url);
}

double QtClock::Now() {
    // The timer starts on the first call and later calls reuse it, so Now counts seconds since
    // that first call, not since program start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void QtClock::Pause(double seconds) {
    // Window events keep running while the pause lasts.
    QElapsedTimer t;
    t.start();
    // Each round pumps pending events for up to 50 ms, then waits about 10 ms in a nested loop
    // instead of spinning. The pause can overrun by one round, and a zero or negative pause
    // returns at once.
    while (static_cast<double>(t.elapsed()) < seconds * 1000.0) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void QtClock::KeepResponsive() {
    static QElapsedTimer since;
    // Pumps at most once per 40 ms, however often it is called, and leaves user input queued. The
    // very first call always pumps because the timer is not yet valid.
    if (since.isValid() && since.elapsed() < 40) return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    since.start();
}

void InstallQtPlatform() {
    platform::setPrompter(std::make_unique<QtPrompter>());
    platform::setFileDialog(std::make_unique<QtFileDialog>());
    platform::setHelp(std::make_unique<QtHelp>());
    platform::setClock(std::make_unique<QtClock>());
}

}  // namespace fundara::ui
