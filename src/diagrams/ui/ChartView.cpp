#include "diagrams/ui/ChartView.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "report/ui/PrintSetupDialog.h"
#include "workbook/common/Platform.h"
#include "workbook/ui/SheetPrinter.h"

namespace fundara::ui {

namespace {

QColor ToQColor(const ChartColor& c) { return QColor(c.red, c.green, c.blue); }

QFont FontOf(const ChartText& t) {
    QFont f(QString::fromStdString(t.fontName));
    f.setPointSizeF(t.fontSize > 0 ? t.fontSize : 1);
    f.setBold((t.fontStyle & kFontBold) != 0);
    f.setItalic((t.fontStyle & kFontItalic) != 0);
    return f;
}

// The text with one letter a line.
QString Stacked(const QString& text) {
    QStringList letters;
    for (const QChar ch : text) letters << QString(ch);
    return letters.join(QLatin1Char('\n'));
}

Qt::PenStyle PenStyleOf(std::int16_t code) {
    switch (code) {
    case kPenNone: return Qt::NoPen;
    case kPenDash: return Qt::DashLine;
    case kPenDot: return Qt::DotLine;
    case kPenDashDot: return Qt::DashDotLine;
    case kPenDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

}  // namespace

// The curves, drawn by one item over the plot area: segment by segment (as a line series
// draws), a point on the same pixel as the one before it left out, since it would draw
// nothing. Series are not used: each keeps a stroked outline of its whole line, which costs
// a few milliseconds a curve at every layout and as much memory as its points many times.
class ChartView::CurvesItem : public QGraphicsItem {
public:
    explicit CurvesItem(ChartView& view) : QGraphicsItem(view.chart_), view_(view) {
        setFlag(ItemClipsToShape);
        setZValue(5);  // over the grid, under the texts
    }
    QRectF boundingRect() const override { return view_.chart_->plotArea(); }
    QPainterPath shape() const override {
        QPainterPath path;
        path.addRect(boundingRect());
        return path;
    }
    void Changed() {
        prepareGeometryChange();
        update();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        std::vector<QLineF> lines;
        for (std::size_t i = 0; i < view_.curves_.size(); ++i) {
            const QList<QPointF>& points = view_.curves_[i];
            lines.clear();
            lines.reserve(static_cast<std::size_t>(points.size()));
            QPointF last;
            for (qsizetype r = 0; r < points.size(); ++r) {
                const QPointF at = view_.ToPlot(points[r]);
                if (r > 0 && (at - last).manhattanLength() < kSamePixel) continue;
                if (r > 0) lines.emplace_back(last, at);
                last = at;
            }
            QPen pen(view_.CurveColor(static_cast<int>(i) + 1), 2);
            pen.setCapStyle(Qt::SquareCap);
            painter->setPen(pen);
            painter->drawLines(lines.data(), static_cast<int>(lines.size()));
        }
    }

private:
    static constexpr double kSamePixel = 0.05;
    ChartView& view_;
};

ChartView::ChartView(QWidget* parent)
    : QChartView(new QChart, parent),
      chart_(chart()),
      axisX_(new QValueAxis),
      axisY_(new QValueAxis) {
    setObjectName(QStringLiteral("Graph1"));
    setRenderHint(QPainter::Antialiasing);
    chart_->legend()->hide();
    chart_->setDropShadowEnabled(false);
    chart_->setBackgroundRoundness(0);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    for (QGraphicsSimpleTextItem*& t : texts_) {
        t = new QGraphicsSimpleTextItem(chart_);
        t->setZValue(10);
    }
    curvesItem_ = new CurvesItem(*this);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { curvesItem_->Changed(); });
    Show(state_);
}

void ChartView::Show(const ChartState& state) {
    state_ = state;
    const ChartBackdrop& b = state_.backdrop;
    chart_->setBackgroundBrush(b.filled ? QBrush(ToQColor(b.fill)) : QBrush(Qt::NoBrush));
    chart_->setBackgroundPen(QPen(ToQColor(b.frame)));
    const ChartBackdrop& p = state_.plotBackdrop;
    chart_->setPlotAreaBackgroundVisible(p.filled);
    chart_->setPlotAreaBackgroundBrush(QBrush(ToQColor(p.fill)));
    chart_->setPlotAreaBackgroundPen(QPen(ToQColor(p.frame)));
    chart_->legend()->setVisible(state_.legendShown);
    ShowData();
    ShowAxes();
    LayOutTexts();
}

// The axes take the range of every curve.
void ChartView::ShowData() {
    const int n = state_.SeriesCount();
    const AxisScaleType xs = state_.axis(ChartAxisId::X).scaleType;
    const AxisScaleType ys = state_.axis(ChartAxisId::Y).scaleType;
    curves_.assign(static_cast<std::size_t>(n), QList<QPointF>());
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        const std::vector<double> x = PlottedValues(state_.Column(2 * i - 1), xs);
        const std::vector<double> y = PlottedValues(state_.Column(2 * i), ys);
        QList<QPointF>& points = curves_[static_cast<std::size_t>(i - 1)];
        points.reserve(static_cast<qsizetype>(x.size()));
        for (std::size_t r = 0; r < x.size(); ++r) {
            points.append(QPointF(x[r], y[r]));
            if (!any) {
                x0 = x1 = x[r];
                y0 = y1 = y[r];
                any = true;
            }
            x0 = std::min(x0, x[r]);
            x1 = std::max(x1, x[r]);
            y0 = std::min(y0, y[r]);
            y1 = std::max(y1, y[r]);
        }
    }
    if (!any) x0 = y0 = 0, x1 = y1 = 1;
    if (x1 <= x0) x0 -= 1, x1 += 1;
    if (y1 <= y0) y0 -= 1, y1 += 1;
    axisX_->setRange(x0, x1);
    axisY_->setRange(y0, y1);
    axisX_->applyNiceNumbers();
    axisY_->applyNiceNumbers();
    curvesItem_->Changed();
}

QPointF ChartView::ToPlot(const QPointF& value) const {
    const QRectF area = chart_->plotArea();
    const double dx = axisX_->max() - axisX_->min(), dy = axisY_->max() - axisY_->min();
    return {area.left() + (value.x() - axisX_->min()) / dx * area.width(),
            area.bottom() - (value.y() - axisY_->min()) / dy * area.height()};
}

QColor ChartView::CurveColor(int series) const {
    // The colours of the light chart theme, in turn.
    static const std::array<QColor, 5> colors = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53),
                                                 QColor(0xf6, 0xa6, 0x25), QColor(0x6d, 0x5f, 0xd5),
                                                 QColor(0xbf, 0x59, 0x3e)};
    return colors[static_cast<std::size_t>(series - 1) % colors.size()];
}

void ChartView::ShowAxes() {
    for (ChartAxisId id : {ChartAxisId::X, ChartAxisId::Y}) {
        const ChartAxis& a = state_.axis(id);
        QValueAxis* axis = Axis(id);
        // A hidden scale hides its line, ticks and labels; the grid stays.
        axis->setLineVisible(!a.hidden);
        axis->setLabelsVisible(!a.hidden);
        axis->setLabelFormat(a.scaleType == AxisScaleType::Percent ? QStringLiteral("%.0f%%")
                                                                   : QStringLiteral("%g"));
        axis->setGridLineVisible(a.majorPen != kPenNone);
        QPen major = axis->gridLinePen();
        major.setStyle(PenStyleOf(a.majorPen));
        axis->setGridLinePen(major);
        axis->setMinorTickCount(a.minorPen != kPenNone ? 1 : 0);
        axis->setMinorGridLineVisible(a.minorPen != kPenNone);
        QPen minor = axis->minorGridLinePen();
        minor.setStyle(PenStyleOf(a.minorPen));
        axis->setMinorGridLinePen(minor);
        axis->setTitleText(QString());
    }
}

void ChartView::LayOutTexts() {
    const std::array<const ChartText*, 4> texts = {&state_.title, &state_.footnote,
                                                   &state_.axis(ChartAxisId::X).title,
                                                   &state_.axis(ChartAxisId::Y).title};
    std::array<ChartTextSize, 4> sizes{};
    for (std::size_t i = 0; i < 4; ++i) {
        const QString text = QString::fromStdString(texts[i]->text);
        const QFontMetricsF fm(FontOf(*texts[i]));
        sizes[i].line = {fm.horizontalAdvance(text), fm.height()};
        double widest = 0;
        for (const QChar ch : text) widest = std::max(widest, fm.horizontalAdvance(ch));
        sizes[i].stacked = {widest, fm.lineSpacing() * static_cast<double>(text.size())};
    }
    const QSizeF size = chart_->size();
    const ChartLayout layout = LayOutChart(state_, size.width(), size.height(), sizes);
    for (std::size_t i = 0; i < 4; ++i) {
        QGraphicsSimpleTextItem* item = texts_[i];
        const PlacedText& placed = layout.texts[i];
        item->setVisible(placed.shown);
        const QString text = QString::fromStdString(texts[i]->text);
        item->setText(placed.stacked ? Stacked(text) : text);
        item->setFont(FontOf(*texts[i]));
        item->setRotation(placed.rotation);
        item->setPos(placed.originX, placed.originY);
    }
    const auto m = layout.margins;
    chart_->setMargins(
        QMargins(static_cast<int>(std::ceil(m[0])), static_cast<int>(std::ceil(m[1])),
                 static_cast<int>(std::ceil(m[2])), static_cast<int>(std::ceil(m[3]))));
}

QPointF ChartView::PointPosition(int series, int point) const {
    const QList<QPointF>& points = curves_.at(static_cast<std::size_t>(series - 1));
    const QPointF inChart = ToPlot(points.at(point - 1));
    return mapFromScene(chart_->mapToScene(inChart));
}

std::optional<PointHit> ChartView::PointAt(QPoint viewPos) const {
    std::vector<std::vector<ChartPoint>> points(curves_.size());
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        const int count = static_cast<int>(curves_[i].size());
        points[i].reserve(static_cast<std::size_t>(count));
        for (int p = 1; p <= count; ++p) {
            const QPointF at = PointPosition(static_cast<int>(i) + 1, p);
            points[i].push_back({at.x(), at.y()});
        }
    }
    return HitTest(points, {static_cast<double>(viewPos.x()), static_cast<double>(viewPos.y())});
}

void ChartView::RenderOnPage(QPainter& painter, const QRectF& area) {
    const QSize size = viewport()->size();
    if (size.width() <= 0) return;
    const double height = size.height() * area.width() / size.width();
    render(&painter, QRectF(area.topLeft(), QSizeF(area.width(), height)), viewport()->rect(),
           Qt::IgnoreAspectRatio);
}

void ChartView::Print() {
    // The report's printer, paper and PDF file: a print without a printer goes to a file.
    PrintJob job = ReportPrintJob();
    job.pdfName = "Plot.pdf";
    try {
        PrintPages(job, false, window(), [this](QPagedPaintDevice& device) {
            QPainter painter;
            if (!painter.begin(&device)) throw FundaraError("The printer cannot print.");
            RenderOnPage(painter, QRectF(0, 0, device.width(), device.height()));
            if (!painter.end()) throw FundaraError("The printer cannot print.");
            return 1;
        });
    } catch (const FundaraError&) {  // a printer that is gone or failed: the one message
        MsgBox("Printer Error...", MsgIcon::Exclamation, "Fundara");
    }
}

QImage ChartView::Picture() { return grab().toImage(); }

void ChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    LayOutTexts();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit LeftPressed(event->pos(), PointAt(event->pos()));
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->button(), event->globalPosition().toPoint());
    event->accept();
}

}  // namespace fundara::ui
