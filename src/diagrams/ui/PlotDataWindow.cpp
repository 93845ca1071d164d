/*
 * Shows the plot data book in a modal dialog: a grid over a bottom tab bar with one tab per sheet,
 * and a Form > Exit menu that accepts the dialog. The grid is kept to reading: a key handler
 * consumes every key that Reads does not let through, and a filter on the grid's viewport drops
 * double clicks. Switching tabs makes that sheet current in the book and hands the book to the
 * grid again. Display builds the window on the container's plot data at the size of the given
 * widget, runs it, then takes the book off the grid.
 */
#include "diagrams/ui/PlotDataWindow.h"

#include <QEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "workbook/Container.h"
#include "workbook/sheet/Book.h"
#include "workbook/ui/GridView.h"

namespace fundara::ui {

namespace {

// Keys that only move or copy.
bool Reads(const GridKey& key) {
    // Arrows, paging, Home/End, Tab and the bare Shift and Control keys pass.
    switch (key.key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control: return true;
    case Qt::Key_C:
    // C and A pass only with Control held, so Ctrl+C and Ctrl+A work while a plain C returns false
    // and is consumed.
    case Qt::Key_A: return key.modifiers.testFlag(Qt::ControlModifier);
    default: return false;
    }
}

// Swallows double clicks, which would open the cell editor.
class NoDoubleClick : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true ends the event here, so the viewport never sees the double click; every
        // other event goes on to the base filter.
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

PlotDataWindow::PlotDataWindow(Book& plotData, QWidget* parent) : QDialog(parent), book_(plotData) {
    setObjectName(QStringLiteral("Container"));
    setWindowTitle(QStringLiteral("Plot Data"));
    auto* bar = new QMenuBar(this);
    QMenu* form = bar->addMenu(QStringLiteral("Form"));
    form->setObjectName(QStringLiteral("mnuForm"));
    mnuExit = form->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);

    PlotData = new GridView(this);
    PlotData->setObjectName(QStringLiteral("PlotData"));
    // The filter is parented to the grid, so it is deleted with it.
    PlotData->viewport()->installEventFilter(new NoDoubleClick(PlotData));
    connect(
        PlotData, &GridView::GridKeyDown, this,
        [](GridKey& key) {
            if (!Reads(key)) key.Consume();
        },
        Qt::DirectConnection);
    Tabs = new QTabBar(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->setShape(QTabBar::RoundedSouth);
    for (int s = 1; s <= book_.SheetCount(); ++s)
        Tabs->addTab(QString::fromStdString(book_.SheetName(s)));
    // Sheets count from 1 in the book and tabs from 0, so sheet s is tab s - 1.
    Tabs->setCurrentIndex(book_.CurrentSheet() - 1);
    PlotData->SetBook(&book_);
    // Connected only after the tabs are filled and the current index is set, so building the bar
    // writes nothing back to the book.
    connect(Tabs, &QTabBar::currentChanged, this, [this](int index) {
        book_.SetCurrentSheet(index + 1);
        PlotData->SetBook(&book_);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    // Stretch 1 gives the grid all spare height; the tab bar keeps its own.
    layout->addWidget(PlotData, 1);
    layout->addWidget(Tabs);
}

void PlotDataWindow::Display(QWidget* over) {
    PlotDataWindow window(TheContainer().PlotData(), over);
    // Without `over` the window keeps its default size.
    if (over) window.resize(over->size());
    window.exec();
    // The book is taken off the grid once exec returns, before the window is destroyed at the end
    // of this scope.
    window.PlotData->SetBook(nullptr);
}

}  // namespace fundara::ui
