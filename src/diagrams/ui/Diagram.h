#pragma once
// The diagrams window: the chart, the Plot menu as a pop-up over it, "View" > "Data", the
// point read-out and two status panels. Its logic is the window-free DiagramForm.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/ChartLayout.h"
#include "diagrams/DiagramForm.h"
#include "workbook/PlanViewPreview.h"

class QAction;
class QLabel;
class QMenu;

namespace fundara::ui {

class ChartView;

class Diagram : public QDialog {
    Q_OBJECT
public:
    // View > Diagrams: opens on the plan view; returns when the window is closed. Bitmaps of
    // the chart go into dataFolder.
    static void Display(QWidget* parent = nullptr, const std::string& dataFolder = {});
    // The quick menu's Plan View.
    static void PlanView(QWidget* parent = nullptr, const std::string& dataFolder = {});
    // The plan view of two tables (an input dialog's unsaved grid among them), with the plot
    // menus hidden.
    static void DrawPlanView2(const PlanViewSource& sections, const PlanViewSource& columns,
                              QWidget* parent = nullptr, const std::string& dataFolder = {});

    explicit Diagram(QWidget* parent = nullptr, std::string dataFolder = {});

    DiagramForm& form() { return form_; }
    QMenu* PlotMenu() const { return mnuPlot; }
    // Shows the form: ticks, items, caption, status panels, read-out and chart.
    void Refresh();
    // "&Print Plot": the chart on one page, no print dialog (ChartView::Print).
    void PrintPlot();
    // "P&roperties...": the Graph Properties dialog on the chart, then the chart redrawn.
    void Properties();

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
    std::string dataFolder_;
    ChartView* Graph1;
    QLabel* txtPoint;
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QMenu* mnuPlot;
    std::vector<QAction*> mnuPlotThis;
    QAction* mnuBar3;
    QAction* mnuBar1;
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

// Installs Diagram::DrawPlanView2 as the input dialogs' plan-view preview; bitmaps go into
// the folder dataFolder() gives at the time.
void InstallPlanViewPreview(std::function<std::string()> dataFolder);

}  // namespace fundara::ui
