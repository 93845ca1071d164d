/*
 * Builds and drives the diagrams dialog. Each static entry point creates a Diagram, primes its
 * DiagramForm with a plot kind or with plan data, calls Refresh and runs the dialog modally, and
 * returns only after the window is closed. Menu actions and the chart's mouse signals each call
 * one DiagramForm method and then, for most of them, Refresh. Refresh copies the form's ticks,
 * combination items, caption, status texts, read-out and chart into the widgets. The Plot menu
 * opens as a pop-up on a right-button release over the chart, and hovering a menu item puts the
 * form's help for its caption in the first status panel.
 */
#include "diagrams/ui/Diagram.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "diagrams/PlanView.h"
#include "diagrams/ui/ChartView.h"
#include "diagrams/ui/GraphProperties.h"
#include "diagrams/ui/PlotDataWindow.h"
#include "workbook/common/FreedMemory.h"
#include "workbook/common/Platform.h"

namespace fundara::ui {

namespace {

// These are the captions of the plot kinds in PlotKind order, and index i becomes action
// mnuPlotThis(i) and the kind passed to ChoosePlotType. Build reads kPlotKinds entries from this
// array, so it needs at least that many.
constexpr const char* kPlotCaptions[] = {"&Shear", "&Moment", "&Displacement", "Pl&an View"};

// A menu item; its caption as the status help compares it is kept in its data.
QAction* Item(QMenu* menu, const QString& caption, const QString& name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Highlight reads this data before the text, so the form gets the caption exactly as given
    // here, with its mnemonic ampersand.
    a->setData(caption);
    return a;
}

QString Escaped(const std::string& text) {
    // Each '&' is doubled so a combination caption shows a literal ampersand instead of marking a
    // mnemonic: "DL & LL" becomes "DL && LL" and displays as typed.
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void Diagram::Display(QWidget* parent, const std::string& dataFolder) {
    {
        // The inner block destroys the dialog and its form before ReturnFreedMemory runs.
        Diagram window(parent, dataFolder);
        window.form_.Display();
        window.Refresh();
        window.exec();
    }
    ReturnFreedMemory();
}

void Diagram::PlanView(QWidget* parent, const std::string& dataFolder) {
    {
        Diagram window(parent, dataFolder);
        window.form_.PlanView();
        window.Refresh();
        window.exec();
    }
    ReturnFreedMemory();
}

void Diagram::DrawPlanView2(const PlanViewSource& sections, const PlanViewSource& columns,
                            QWidget* parent, const std::string& dataFolder) {
    {
        Diagram window(parent, dataFolder);
        // The two tables are copied into the form's data book before DrawPlanView2, which draws
        // the plan view from them.
        FillPlanData(window.form_.run().DataBook, sections.book, sections.sheet, columns.book,
                     columns.sheet);
        window.form_.DrawPlanView2(true);
        window.Refresh();
        window.exec();
    }
    ReturnFreedMemory();
}

void InstallPlanViewPreview(std::function<std::string()> dataFolder) {
    // The lambda owns the folder callback and calls it on each preview, so the folder is the one
    // current at that moment. An empty callback gives an empty folder.
    setPlanViewPreview([dataFolder = std::move(dataFolder)](const PlanViewSource& sections,
                                                            const PlanViewSource& columns) {
        // The preview's parent is whichever modal widget is active when the preview is asked for.
        Diagram::DrawPlanView2(sections, columns, QApplication::activeModalWidget(),
                               dataFolder ? dataFolder() : std::string());
    });
}

Diagram::Diagram(QWidget* parent, std::string dataFolder)
    : QDialog(parent), dataFolder_(std::move(dataFolder)) {
    setObjectName(QStringLiteral("Diagram"));
    resize(720, 520);
    // Build must come before Connect, because Connect wires the actions and views that Build
    // creates.
    Build();
    Connect();
}

void Diagram::Build() {
    auto* bar = new QMenuBar(this);
    mnuView = bar->addMenu(QStringLiteral("View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    QMenu* view = mnuView;
    mnuViewData = Item(view, QStringLiteral("Data"), QStringLiteral("mnuViewData"));

    // The Plot menu is not on the menu bar: it opens over the chart.
    mnuPlot = new QMenu(QStringLiteral("Plot"), this);
    mnuPlot->setObjectName(QStringLiteral("mnuPlot"));
    for (int i = 0; i < kPlotKinds; ++i) {
        QAction* a = Item(mnuPlot, QString::fromLatin1(kPlotCaptions[i]),
                          QStringLiteral("mnuPlotThis(%1)").arg(i));
        a->setCheckable(true);
        mnuPlotThis.push_back(a);
    }
    // The two separators are kept so Refresh can hide them together with the plot-kind items.
    mnuBar3 = mnuPlot->addSeparator();
    mnuBar3->setObjectName(QStringLiteral("mnuBar3"));
    mnuComb = mnuPlot->addMenu(QStringLiteral("&Combinations"));
    mnuComb->setObjectName(QStringLiteral("mnuComb"));
    mnuComb->menuAction()->setData(QStringLiteral("&Combinations"));
    // This separator starts as the only action of the submenu. LoadItems inserts combination items
    // before it, so they stay above Select All and Invert Selection.
    mnuComb->addSeparator();
    mnuSelect = Item(mnuComb, QStringLiteral("Select &All"), QStringLiteral("mnuSelect"));
    mnuInvert = Item(mnuComb, QStringLiteral("Invert Selection"), QStringLiteral("mnuInvert"));
    mnuBar1 = mnuPlot->addSeparator();
    mnuBar1->setObjectName(QStringLiteral("mnuBar1"));
    mnuPlotPercentScaling = Item(mnuPlot, QStringLiteral("Use Percent Scaling"),
                                 QStringLiteral("mnuPlotPercentScaling"));
    mnuPlotPercentScaling->setCheckable(true);
    mnuProperties =
        Item(mnuPlot, QStringLiteral("P&roperties..."), QStringLiteral("mnuProperties"));
    // This separator is not stored, so Refresh never hides it.
    mnuPlot->addSeparator()->setObjectName(QStringLiteral("mnuBar2"));
    mnuPrint = Item(mnuPlot, QStringLiteral("&Print Plot"), QStringLiteral("mnuPrint"));

    Graph1 = new ChartView(this);
    // The read-out is a child of the chart view, so Pressed can move it to a position given in
    // view coordinates. It shows in tooltip colours and stays hidden until a point is pressed.
    txtPoint = new QLabel(Graph1);
    txtPoint->setObjectName(QStringLiteral("txtPoint"));
    txtPoint->setAutoFillBackground(true);
    QPalette tip = txtPoint->palette();
    tip.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
    txtPoint->setPalette(tip);
    txtPoint->setFrameShape(QFrame::Box);
    txtPoint->hide();

    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusBar1(1)"));
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusBar1(2)"));
    for (QLabel* l : {StatusPanel1, StatusPanel2}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
    }
    auto* status = new QHBoxLayout;
    status->setContentsMargins(2, 2, 2, 2);
    // The status panels share the width 3:1, with help text on the left and the scale on the
    // right.
    status->addWidget(StatusPanel1, 3);
    status->addWidget(StatusPanel2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(Graph1, 1);
    layout->addLayout(status);
}

void Diagram::Connect() {
    for (int i = 0; i < kPlotKinds; ++i)
        connect(mnuPlotThis[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] {
            form_.ChoosePlotType(static_cast<PlotKind>(i));
            Refresh();
        });
    connect(mnuSelect, &QAction::triggered, this, [this] {
        form_.SelectAll();
        Refresh();
    });
    connect(mnuInvert, &QAction::triggered, this, [this] {
        form_.InvertSelection();
        Refresh();
    });
    connect(mnuPlotPercentScaling, &QAction::triggered, this, [this] {
        form_.TogglePercent();
        Refresh();
    });
    connect(mnuPrint, &QAction::triggered, this, &Diagram::PrintPlot);
    connect(mnuProperties, &QAction::triggered, this, &Diagram::Properties);
    connect(mnuViewData, &QAction::triggered, this, [this] { PlotDataWindow::Display(this); });
    for (QMenu* m : {mnuPlot, mnuComb, mnuView})
        connect(m, &QMenu::hovered, this, &Diagram::Highlight);
    connect(Graph1, &ChartView::LeftPressed, this, &Diagram::Pressed);
    connect(Graph1, &ChartView::Released, this, &Diagram::Released);
}

// One action per combination item, before the separator of the Combinations submenu.
void Diagram::LoadItems() {
    const std::vector<DiagramForm::CombItem>& items = form_.items;
    // Surplus actions left from an earlier, longer list are deleted first. The remaining actions
    // are reused by position, so each keeps the index j it was connected with.
    while (mnuCombItem.size() > items.size()) {
        delete mnuCombItem.back();
        mnuCombItem.pop_back();
    }
    // After trimming, the separator sits at index mnuCombItem.size() among the submenu's actions,
    // because all items precede it. For example, with 2 items left it is action 2.
    QAction* separator = mnuComb->actions().at(static_cast<qsizetype>(mnuCombItem.size()));
    while (mnuCombItem.size() < items.size()) {
        const int j = static_cast<int>(mnuCombItem.size());
        auto* a = new QAction(mnuComb);
        a->setObjectName(QStringLiteral("mnuCombItem(%1)").arg(j));
        a->setCheckable(true);
        mnuComb->insertAction(separator, a);
        connect(a, &QAction::triggered, this, [this, j] {
            form_.ClickComb(j);
            Refresh();
        });
        mnuCombItem.push_back(a);
    }
    // Texts, caption data and ticks are set on every call, for new and reused actions alike.
    for (std::size_t j = 0; j < items.size(); ++j) {
        mnuCombItem[j]->setText(Escaped(items[j].caption));
        mnuCombItem[j]->setData(QString::fromStdString(items[j].caption));
        mnuCombItem[j]->setChecked(items[j].checked);
    }
}

void Diagram::Refresh() {
    // form_.plotTicks must hold at least as many entries as there are plot-kind actions.
    for (std::size_t i = 0; i < mnuPlotThis.size(); ++i)
        mnuPlotThis[i]->setChecked(form_.plotTicks[i]);
    mnuPlotPercentScaling->setChecked(form_.percentTick);
    // When the form hides the plot menus, the kind items, both stored separators and the
    // Combinations submenu go; percent scaling, Properties and Print stay.
    for (QAction* a : mnuPlotThis) a->setVisible(!form_.plotMenusHidden);
    for (QAction* a : {mnuBar3, mnuBar1, mnuComb->menuAction()})
        a->setVisible(!form_.plotMenusHidden);
    LoadItems();
    setWindowTitle(QString::fromStdString(form_.caption));
    StatusPanel1->setText(QString::fromStdString(form_.statusHelp));
    StatusPanel2->setText(QString::fromStdString(form_.statusScale));
    Graph1->SetScaleText(form_.statusScale);
    txtPoint->setText(QString::fromStdString(form_.readOut));
    txtPoint->adjustSize();
    txtPoint->setVisible(form_.readOutShown);
    Graph1->Show(form_.chart);
    ReturnFreedMemory();  // the data of the curves replaced
}

void Diagram::Highlight(QAction* action) {
    const QString caption = action->data().isValid() ? action->data().toString() : action->text();
    StatusPanel1->setText(QString::fromStdString(form_.HighlightMenu(caption.toStdString())));
}

void Diagram::Pressed(QPoint viewPos, std::optional<PointHit> hit) {
    // A press away from any data point changes nothing here. A hit updates the form's selection
    // and shows its read-out at the press position.
    if (!hit) return;
    form_.PressLeft();
    form_.SelectPoint(hit->series, hit->point);
    txtPoint->setText(QString::fromStdString(form_.readOut));
    txtPoint->adjustSize();
    txtPoint->move(viewPos);
    txtPoint->show();
    txtPoint->raise();
}

void Diagram::Released(Qt::MouseButton button, QPoint globalPos) {
    // exec blocks until the Plot menu closes, so Release and hiding the read-out happen only
    // afterwards.
    if (button == Qt::RightButton) mnuPlot->exec(globalPos);
    form_.Release();
    txtPoint->hide();
}

void Diagram::PrintPlot() { Graph1->Print(); }

void Diagram::Properties() {
    // The Properties dialog edits form_.chart in place, so Refresh afterwards carries its changes
    // to every widget.
    GraphProperties::Display(form_.chart, *Graph1, dataFolder_, this);
    Refresh();
}

void Diagram::done(int result) {
    // The form's Close runs before QDialog::done ends exec.
    form_.Close();
    QDialog::done(result);
}

}  // namespace fundara::ui
