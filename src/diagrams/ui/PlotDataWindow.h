#pragma once
// Container: the plot data shown read-only, a tab per sheet, with "Form" > "Exit".
#include <QDialog>

class QTabBar;
class QAction;

namespace fundara {
class Book;
}

namespace fundara::ui {

class GridView;

class PlotDataWindow : public QDialog {
    Q_OBJECT
public:
    PlotDataWindow(Book& plotData, QWidget* parent = nullptr);

    // Shows the plot data modally, the size of `over` (the diagrams window).
    static void Display(QWidget* over);

private:
    Book& book_;
    GridView* PlotData;
    QTabBar* Tabs;
    QAction* mnuExit;
};

}  // namespace fundara::ui
