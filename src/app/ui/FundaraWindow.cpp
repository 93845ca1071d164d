#include "app/ui/FundaraWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/FileCommands.h"
#include "app/ui/Template.h"

namespace fundara::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FundaraWindow::FundaraWindow(SettingsStore& settings) : settings_(settings) {
    setObjectName("Fundara");
    resize(900, 650);
    setCentralWidget(new QWidget(this));

    Toolbar1 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    Panel1 = new QLabel(QStringLiteral("Ready"), bar);
    Panel1->setObjectName("Panel1");
    Panel2 = new QLabel(bar);
    Panel2->setObjectName("Panel2");
    Panel2->setMinimumWidth(120);
    bar->addWidget(Panel1, 1);
    bar->addWidget(Panel2);
    setStatusBar(bar);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName("mnuFile");
    auto add = [this](const char* name, const QString& caption, const QKeySequence& key,
                      auto handler) {
        QAction* a = mnuFile->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add("mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), [] { NewProject(); });
    add("mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
        [] { OpenProject(); });
    QAction* tpl = mnuFile->addAction(QStringLiteral("&Template..."));
    tpl->setObjectName("mnuFileTemplate");
    connect(tpl, &QAction::triggered, this, [this] { Template::Display(this); });
    mnuFile->addSeparator()->setObjectName("mnuBar1");
    add("mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [] { SaveProject(); });
    add("mnuFileSaveAs", QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_A),
        [] { SaveProjectAs(); });
    mnuFile->addSeparator()->setObjectName("mnuBar3");
    for (int i = 0; i < 4; ++i) {
        QAction* a = mnuFile->addAction(QString());
        a->setObjectName(QStringLiteral("mnuFileArray(%1)").arg(i));
        connect(a, &QAction::triggered, this, [i] { OpenRecentEntry(i); });
        mnuFileArray[static_cast<size_t>(i)] = a;
    }
    mnuFile->addSeparator()->setObjectName("mnuBar4");
    add("mnuFileExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
        [this] { ExitCommand(); });

    setShellView(this);
    ShellChanged();
}

FundaraWindow::~FundaraWindow() { setShellView(nullptr); }

void FundaraWindow::SetSheetList(const std::vector<std::string>& names) {
    sheets_ = names;
    selected_.clear();
}

void FundaraWindow::SetStatusText(const std::string& text) {
    Panel1->setText(Q(text));
    Panel1->repaint();
}

void FundaraWindow::SetBusy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void FundaraWindow::ToggleReportView(bool show) {
    reportShown_ = reportChecked_ = show;
    shell().LastCommand = "mnuViewReport";
}

void FundaraWindow::ShellChanged() {
    const ShellState& s = shell();
    setWindowTitle(Q(s.WindowCaption));
    Panel2->setText(Q(s.UnitsText));
    Toolbar1->setVisible(s.ToolbarShown);
    statusBar()->setVisible(s.StatusbarShown);
    for (size_t i = 0; i < 4; ++i) {
        const RecentEntry& e = s.Recent.Entries()[i];
        mnuFileArray[i]->setText(Q(e.caption));
        mnuFileArray[i]->setVisible(e.visible);
        mnuFileArray[i]->setEnabled(e.enabled);
    }
}

void FundaraWindow::ExitCommand() {
    if (!ExitProgram(settings_)) return;
    exiting_ = true;
    close();
}

void FundaraWindow::closeEvent(QCloseEvent* event) {
    if (exiting_ || QueryUnload(settings_)) {
        exiting_ = true;
        // Every other window goes first, the most recent first.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (*it != this && (*it)->isVisible()) (*it)->close();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace fundara::ui
