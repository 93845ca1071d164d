#include "app/ui/FundaraWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/FileCommands.h"
#include "app/ReportLayout.h"
#include "app/ColumnWidth.h"
#include "app/ui/ColWidth.h"
#include "app/ui/ReportPageView.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/CellFormatDialog.h"
#include "app/ui/Template.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/common/NumberText.h"

namespace fundara::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FundaraWindow::FundaraWindow(SettingsStore& settings) : settings_(settings) {
    setObjectName("Fundara");
    resize(900, 650);
    pageView_ = new ReportPageView(ReportBook(), this);
    setCentralWidget(pageView_);

    Toolbar1 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    ZoomCombo = new QComboBox(Toolbar1);
    ZoomCombo->setObjectName("ZoomCombo");
    ZoomCombo->setEditable(true);
    ZoomCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* z : {"70", "80", "90", "100", "110", "120", "140", "180", "200"})
        ZoomCombo->addItem(QString::fromLatin1(z));
    ZoomCombo->setEditText(QStringLiteral("100"));
    ZoomCombo->setMinimumContentsLength(5);
    Toolbar1->addWidget(ZoomCombo);
    connect(ZoomCombo, &QComboBox::activated, this, &FundaraWindow::ZoomChosen);
    ZoomCombo->lineEdit()->installEventFilter(this);
    connect(pageView_, &ReportPageView::statusText, this, [this](const QString& t) { SetStatusText(t.toStdString()); });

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

    // Format: the report's columns and cells (result-only).
    mnuFormat = menuBar()->addMenu(QStringLiteral("Forma&t"));
    mnuFormat->setObjectName("mnuFormat");
    QMenu* col = mnuFormat->addMenu(QStringLiteral("&Column"));
    col->setObjectName("mnuFormatCol");
    auto format = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
    };
    format(col, "mnuFormatWidth", QStringLiteral("Width..."),
           [this] { ColWidth::Display(ReportBook(), pageView_->Grid(), this); });
    format(col, "mnuFormatHide", QStringLiteral("&Hide"), [] { HideSelectedColumns(ReportBook(), true); });
    format(col, "mnuFormatUnhide", QStringLiteral("&Unhide"), [] { HideSelectedColumns(ReportBook(), false); });
    format(mnuFormat, "mnuFormatNumbers", QStringLiteral("Numbers..."),
           [this] { CellFormatDialog::Display(ReportBook(), CellFormatDialog::NumberPage, this); });
    format(mnuFormat, "mnuFormatAlignment", QStringLiteral("&Alignment..."),
           [this] { CellFormatDialog::Display(ReportBook(), CellFormatDialog::AlignmentPage, this); });
    mnuFormat->menuAction()->setVisible(false);

    setShellView(this);
    ShellChanged();
}

FundaraWindow::~FundaraWindow() {
    // The children's last focus changes and signals come after this object is gone.
    pageView_->disconnect(this);
    ZoomCombo->disconnect(this);
    ZoomCombo->lineEdit()->removeEventFilter(this);
    setShellView(nullptr);
}

std::string FundaraWindow::ZoomText() { return ZoomCombo->currentText().toStdString(); }

void FundaraWindow::SetZoomText(const std::string& text) { ZoomCombo->setEditText(Q(text)); }

void FundaraWindow::SetSheetList(const std::vector<std::string>& names) { pageView_->SetSheetList(names); }

void FundaraWindow::SelectSheetEntries(const std::vector<int>& entries) {
    pageView_->SelectSheetEntries(entries);
}

std::vector<int> FundaraWindow::SelectedSheetEntries() { return pageView_->SelectedSheetEntries(); }

void FundaraWindow::ZoomChosen(int index) {
    SetReportZoom(static_cast<int>(LeadingNumber(ZoomCombo->itemText(index).toStdString())));
    pageView_->ReSizeControls();
}

void FundaraWindow::ZoomLeft() {
    const int z = ZoomOfBoxText(ZoomCombo->currentText().toStdString());
    SetReportZoom(z);
    ZoomCombo->setEditText(QString::number(z) + QLatin1Char('%'));
    pageView_->ReSizeControls();
}

bool FundaraWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ZoomCombo->lineEdit()) {
        if (event->type() == QEvent::FocusOut) ZoomLeft();
        // Enter does nothing by itself: a typed zoom acts when the box is left.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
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

void FundaraWindow::ToggleMenus(bool show) {
    resultCommandsShown_ = show;
    mnuFormat->menuAction()->setVisible(show);
}

void FundaraWindow::ToggleReportView(bool show) {
    reportShown_ = reportChecked_ = show;
    pageView_->ShowReport(show);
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
