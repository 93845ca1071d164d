#pragma once
// Graph1: the diagrams chart on screen, drawing a ChartState with Qt Charts. The four texts
// and the curves are our own items (LayOutChart places the texts); series i is data columns
// 2i - 1 (x) and 2i (y).
#include <QChartView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPoint>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/ChartLayout.h"
#include "diagrams/ChartState.h"

class QChart;
class QGraphicsSimpleTextItem;
class QPaintDevice;
class QPainter;
class QValueAxis;

namespace fundara::ui {

class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // Draws `state` (kept as a copy) now.
    void Show(const ChartState& state);
    const ChartState& state() const { return state_; }

    // The data point within 5 pixels of a position in the view, if any.
    std::optional<PointHit> PointAt(QPoint viewPos) const;
    // Where a data point of series i (from 1) is drawn, in the view.
    QPointF PointPosition(int series, int point) const;

    // Draws the chart at the top left of `area`, as wide as it, its height in proportion, and
    // the scale text under it in the X axis title's font, at the chart's scale.
    void RenderOnPage(QPainter& painter, const QRectF& area);
    // The scale factor's text of the status bar, which a printed chart carries under it.
    void SetScaleText(const std::string& text) { scaleText_ = text; }
    const std::string& scaleText() const { return scaleText_; }
    // The chart on one page as the report prints (the printer and paper of Print Setup; a PDF
    // file chosen in the file dialog without a printer), as wide as the page;
    // "Printer Error..." when printing fails.
    void Print();
    // The chart's pixels as they are on screen.
    QImage Picture();
    // The chart's pixels with the scale text under them as a printed chart carries it (the
    // picture Copy puts on the clipboard); the pixels alone without a scale text.
    QImage PictureWithScale();

    // The item that draws one of the four texts (title, footnote, X title, Y title).
    const QGraphicsSimpleTextItem* TextItem(int i) const {
        return texts_.at(static_cast<std::size_t>(i));
    }
    QValueAxis* Axis(ChartAxisId id) const { return id == ChartAxisId::X ? axisX_ : axisY_; }
    // The curves on show: the points of series i (from 1) as plotted, and its colour.
    int CurveCount() const { return state_.SeriesCount(); }
    QList<QPointF> CurvePoints(int series) const;
    QColor CurveColor(int series) const;
    // Whether curves shown are still to be drawn on screen (a plot of many points is drawn a
    // slice at a time).
    bool CurvesPending() const;
    // The pen a curve is drawn with.
    QPen CurvePen(int series) const;

signals:
    // The left button went down (`hit` tells whether on a data point).
    void LeftPressed(QPoint viewPos, std::optional<fundara::PointHit> hit);
    // A button was released.
    void Released(Qt::MouseButton button, QPoint globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class CurvesItem;
    struct PlotMap;
    void ShowData();
    // Data column c as plotted: the data themselves on a linear axis.
    const std::vector<double>& Plotted(int column) const;
    // Where plotted values lie in the chart, for the plot area and axes as they are.
    PlotMap Mapping() const;
    void ShowAxes();
    void LayOutTexts();
    // The scale text under a chart whose bottom left corner is at `chartBottomLeft`, drawn
    // `scale` times its size on screen.
    void DrawScaleText(QPainter& painter, QPointF chartBottomLeft, double scale) const;
    QFont ScaleFont(const QPaintDevice& device, double scale) const;

    ChartState state_;  // shares the data of the state shown
    QChart* chart_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    // Per axis, the columns plotted as percentages (series i at i - 1); none on a linear axis.
    std::array<std::vector<std::vector<double>>, 2> percent_;
    CurvesItem* curvesItem_ = nullptr;
    std::array<QGraphicsSimpleTextItem*, 4> texts_{};
    std::string scaleText_;
};

}  // namespace fundara::ui
