#pragma once
// The diagrams window: the chart, the Plot menu as a pop-up over it, "View" > "Data", the
// point read-out and two status panels. Its logic is the window-free DiagramForm.
#include <QDialog>
#include <optional>
#include <vector>

#include "diagrams/ChartLayout.h"
#include "diagrams/DiagramForm.h"

class QAction;
class QLabel;
class QMenu;

namespace fundara::ui {

class ChartView;

class Diagram : public QDialog {
    Q_OBJECT
public:
    // View > Diagrams: opens on the plan view; returns when the window is closed.
    static void Display(QWidget* parent = nullptr);
    // The quick menu's Plan View.
    static void PlanView(QWidget* parent = nullptr);

    explicit Diagram(QWidget* parent = nullptr);

    DiagramForm& form() { return form_; }
    QMenu* PlotMenu() const { return mnuPlot; }
    // Shows the form: ticks, items, caption, status panels, read-out and chart.
    void Refresh();
    // "&Print Plot": the chart on the default printer, one page, no dialog.
    void PrintPlot();

    // Every way of closing stores the look of the current plot type.
    void done(int result) override;

private:
    void Build();
    void Connect();
    void LoadItems();
    void Highlight(QAction* action);
    void Pressed(QPoint viewPos, std::optional<PointHit> hit);
    void Released(Qt::MouseButton button, QPoint globalPos);

    DiagramForm form_;
    ChartView* Graph1;
    QLabel* txtPoint;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QMenu* mnuPlot;
    std::vector<QAction*> mnuPlotThis;
    QMenu* mnuComb;
    std::vector<QAction*> mnuCombItem;
    QAction* mnuSelect;
    QAction* mnuInvert;
    QAction* mnuPlotPercentScaling;
    QAction* mnuProperties;
    QAction* mnuPrint;
    QMenu* mnuView;
    QAction* mnuViewData;
};

}  // namespace fundara::ui
