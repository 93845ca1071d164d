/*
 * A modal dialog that puts a GridView over a GridEditor. Display creates the form, Load copies the
 * caller's sheet into the editor and sizes the window, exec runs the session, and HandBack passes
 * the counts back afterwards. Edit commands that change the book call Ready first, so an open cell
 * editor is committed before rows move. Every way of closing ends in CloseFromCode, whose flag
 * makes closeEvent accept at once instead of asking again. The same Edit menu serves as the
 * right-click pop-up, and hovering its items puts a hint in the status bar.
 */
#include "workbook/ui/DesignerFrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "workbook/common/Platform.h"
#include "workbook/ui/GridModel.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/Replace.h"
#include "workbook/ui/Series.h"

namespace fundara::ui {

namespace {
constexpr int kHeightTwips = 6480;  // the window's height: ours
}

DesignerFrm::DesignerFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("DesignerFrm");
    setModal(true);
    setSizeGripEnabled(true);

    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("MenuBar");
    mnuEdit = menuBar_->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName("mnuEdit");
    mnuEdit->menuAction()->setObjectName("mnuEditMenu");
    // Items appear in the menu in the order they are added here.
    AddItem("mnuCut", "Cu&t", &DesignerFrm::mnuCut_Click);
    AddItem("mnuCopy", "&Copy", &DesignerFrm::mnuCopy_Click);
    AddItem("mnuPaste", "&Paste", &DesignerFrm::mnuPaste_Click);
    AddItem("mnuSelectAll", "&Select All", &DesignerFrm::mnuSelectAll_Click);
    mnuEdit->addSeparator();
    AddItem("mnuDown", "Fill &Down", &DesignerFrm::mnuDown_Click);
    AddItem("mnuSeries", "Fill &Series", &DesignerFrm::mnuSeries_Click);
    mnuEdit->addSeparator();
    AddItem("mnuInsertRows", "&Insert Rows", &DesignerFrm::mnuInsertRows_Click);
    AddItem("mnuDeleteRows", "Delete Rows", &DesignerFrm::mnuDeleteRows_Click);
    mnuEdit->addSeparator();
    AddItem("mnuFind", "&Find...", &DesignerFrm::mnuFind_Click);
    AddItem("mnuReplace", "&Replace...", &DesignerFrm::mnuReplace_Click);
    mnuEdit->addSeparator();
    AddItem("mnuCloseSave", "Close and Save", &DesignerFrm::mnuCloseSave_Click);
    AddItem("mnuClose", "Close Without Saving", &DesignerFrm::mnuClose_Click);

    Designer = new GridView(this);
    Designer->setObjectName("Designer");
    // The grid shows the editor's own copy of the list, not the caller's book.
    Designer->SetBook(&editor_.book());
    // Cut and copy of a selection the grid cannot take have one message; paste is silent.
    Designer->SetClipboardFailure([](GridView::ClipboardCommand command, const std::string&) {
        if (command != GridView::ClipboardCommand::Paste)
            MsgBox("Only one selected range is allowed.", MsgIcon::Critical, "Fundara");
    });
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->showMessage(QStringLiteral("Right click mouse for more options"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Designer, 1);
    layout->addWidget(StatusBar1);

    // The row and column are ignored. The pop-up is the menu bar's own Edit menu, so both routes
    // run the same handlers.
    connect(Designer, &GridView::CellRightClick, this,
            [this](int, int, QPoint globalPos) { mnuEdit->popup(globalPos); });
    connect(mnuEdit, &QMenu::hovered, this, [this](QAction* a) { SetHint(a->text()); });
    // Clears the hint when the menu closes, so a stale item description does not stay in the
    // status bar.
    connect(mnuEdit, &QMenu::aboutToHide, this, [this] { SetHint(QString()); });
    connect(menuBar_, &QMenuBar::hovered, this, [this](QAction* a) { SetHint(a->text()); });
}

// editor_ is destroyed before the base class deletes the child grid, so the grid is detached here
// rather than left pointing at a destroyed book.
DesignerFrm::~DesignerFrm() { Designer->SetBook(nullptr); }

QAction* DesignerFrm::AddItem(const char* name, const char* caption,
                              void (DesignerFrm::*handler)()) {
    QAction* a = mnuEdit->addAction(QString::fromLatin1(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

// HandBack runs however the dialog was closed; whether the list was saved or discarded decides
// what it writes.
void DesignerFrm::Display(Book& grid, int* rowCount, int* currentRow, QWidget* parent) {
    DesignerFrm form(parent);
    form.Load(grid, currentRow);
    form.exec();
    form.editor_.HandBack(rowCount, currentRow);
}

void DesignerFrm::Load(Book& grid, int* currentRow) {
    // A null currentRow becomes nullopt, leaving the choice of starting row to the editor.
    editor_.Load(grid, currentRow ? std::optional<int>(*currentRow) : std::nullopt);
    setWindowTitle(QString::fromStdString(editor_.Caption()));
    SizeToList();
}

// Sizes the window to the editor's widths and centres the grid with side margins. For example, a
// window of 800 pixels and a grid of 615 leave 185: 92 go to the left and 93 to the right, because
// integer division puts the odd pixel on the right.
void DesignerFrm::SizeToList() {
    const double dpi = logicalDpiX();
    const int window = TwipsToPixels(editor_.WindowWidthTwips(), dpi);
    const int grid = TwipsToPixels(editor_.GridWidthTwips(), dpi);
    const int side = (window - grid) / 2;
    layout()->setContentsMargins(side, 0, window - grid - side, 0);
    // The height is capped at nine tenths of the primary screen's available height. For example,
    // an available height of 700 pixels caps it at 630.
    int height = TwipsToPixels(kHeightTwips, logicalDpiY());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() * 9 / 10);
    resize(window, height);
}

// Scrolling waits for the show event because the grid has no size before then. The book's rows and
// columns start at 1 while the model's start at 0.
void DesignerFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list from its top, with the current record in view now that the grid has its size.
    const Book& list = editor_.book();
    Designer->verticalScrollBar()->setValue(0);
    // After scrolling to the top, the active record is brought into view.
    Designer->scrollTo(Designer->gridModel()->index(list.ActiveRow() - 1, list.ActiveCol() - 1));
    Designer->setFocus(Qt::ActiveWindowFocusReason);
}

// Returns focus to the grid whenever the window becomes active again, for example after a message
// box or the Find dialog closes.
void DesignerFrm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Designer->setFocus(Qt::ActiveWindowFocusReason);
}

void DesignerFrm::SetHint(const QString& itemText) {
    StatusBar1->showMessage(QString::fromStdString(MenuHint(itemText.toStdString())));
}

// False when the open cell editor could not commit. Callers then do nothing.
bool DesignerFrm::Ready() { return Designer->FinishEditing(); }

void DesignerFrm::CloseFromCode(int result) {
    // The flag is set before done, so a close event arriving from here is accepted unchecked.
    closingFromCode_ = true;
    done(result);
}

void DesignerFrm::reject() {
    // Esc discards without calling Ready, so an uncommitted cell edit is lost with the rest.
    editor_.Discard();
    CloseFromCode(Rejected);
}

void DesignerFrm::closeEvent(QCloseEvent* event) {
    // Close events raised while closing from code, or while hidden, pass through. Only a close-box
    // click reaches the editor's question.
    if (closingFromCode_ || !isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    // The event stays ignored if the cell commit fails or CloseBox declines, so the dialog stays
    // open. Otherwise Cancelled picks the result.
    if (!Ready() || !editor_.CloseBox()) return;
    CloseFromCode(editor_.Cancelled() ? Rejected : Accepted);
}

// ---- Edit menu ---------------------------------------------------------------------------------

void DesignerFrm::mnuCut_Click() { Designer->Cut(); }
void DesignerFrm::mnuCopy_Click() { Designer->Copy(); }
void DesignerFrm::mnuPaste_Click() { Designer->Paste(); }
void DesignerFrm::mnuSelectAll_Click() { Designer->selectAll(); }

void DesignerFrm::mnuDown_Click() {
    // Fill Down runs only after the open cell editor has committed.
    if (Ready()) editor_.FillDown();
}

// The Series dialog is given the grid view, but the fill is done on the editor's book.
void DesignerFrm::mnuSeries_Click() {
    if (!Ready()) return;
    Series dialog(Designer, this);
    FillSeriesFromDialog(editor_.book(), dialog);
}

void DesignerFrm::mnuInsertRows_Click() {
    if (Ready()) editor_.InsertRows();
}

void DesignerFrm::mnuDeleteRows_Click() {
    if (Ready()) editor_.DeleteRows();
}

// Find and Replace work through the grid view and do not call Ready first.
void DesignerFrm::mnuFind_Click() { Replace::Find(*Designer); }
void DesignerFrm::mnuReplace_Click() { Replace::Search(*Designer); }

void DesignerFrm::mnuCloseSave_Click() {
    // Closes only when both the cell commit and Save succeed. A failed save leaves the dialog open
    // for more editing.
    if (Ready() && editor_.Save()) CloseFromCode(Accepted);
}

void DesignerFrm::mnuClose_Click() {
    editor_.Discard();
    CloseFromCode(Rejected);
}

}  // namespace fundara::ui
