#include "diagrams/ui/ChartView.h"

#include <QChart>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

#include "diagrams/CurveTrace.h"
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

// Where plotted values lie in the chart: the plot area and the axes' ranges, taken once.
struct ChartView::PlotMap {
    double left = 0, bottom = 0, x0 = 0, y0 = 0, sx = 1, sy = 1;
    QPointF operator()(double x, double y) const {
        return {left + (x - x0) * sx, bottom - (y - y0) * sy};
    }
};

// The curves, drawn by one item over the plot area, segment by segment (as a line series
// draws). Series are not used: each keeps a stroked outline of its whole line, which costs
// a few milliseconds a curve at every layout and as much memory as its points many times.
// Each curve is traced (TraceCurve) once for the data, the plot area and the device it is
// drawn on, not at every paint. On screen, many points are drawn into a picture of the plot
// area a slice of curves at a time, the window answering events between slices; a later
// paint shows the picture. Any other device (a page, an image) gets every curve at once, and
// so does the widget's picture (Picture).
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
        Forget();
        prepareGeometryChange();
        update();
    }
    // Whether the screen still waits for curves.
    bool Pending() const {
        return Points() >= kSlicedPoints && drawn_ < view_.state_.SeriesCount();
    }
    // Paints of the widget draw every curve left at once while `all` holds (its picture taken).
    void DrawAll(bool all) { all_ = all; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QTransform device = painter->deviceTransform();
        const bool screen = painter->device() == view_.viewport() &&
                            device.type() <= QTransform::TxScale && Points() >= kSlicedPoints;
        if (!screen) {
            painter->setRenderHint(QPainter::Antialiasing);
            for (int i = 1; i <= view_.state_.SeriesCount(); ++i) DrawCurve(*painter, device, i);
            return;
        }
        const QRect area = device.mapRect(boundingRect()).toAlignedRect();
        if (!sliced_ || device != layerFor_ || layer_.size() != area.size()) {
            Forget();
            layer_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            layer_.fill(Qt::transparent);
            layerFor_ = device;
            sliced_ = true;
        }
        const int n = view_.state_.SeriesCount();
        if (drawn_ < n) {
            QPainter layer(&layer_);
            layer.setRenderHint(QPainter::Antialiasing);
            layer.setTransform(device * QTransform::fromTranslate(-area.left(), -area.top()));
            layer.setClipRect(boundingRect());
            QElapsedTimer slice;
            slice.start();
            while (drawn_ < n && (all_ || slice.elapsed() < kSliceMs))
                DrawCurve(layer, device, ++drawn_);
            // The next slice once the window has answered what waits.
            if (drawn_ < n)
                QMetaObject::invokeMethod(
                    &view_, [this] { update(); }, Qt::QueuedConnection);
        }
        painter->drawImage(device.inverted().mapRect(QRectF(area)), layer_);
    }

private:
    static constexpr int kSliceMs = 12;
    static constexpr std::size_t kSlicedPoints = 50'000;

    std::size_t Points() const {
        return static_cast<std::size_t>(view_.state_.SeriesCount()) *
               static_cast<std::size_t>(view_.state_.RowCount());
    }
    void Forget() {
        lines_.clear();
        layer_ = QImage();
        sliced_ = false;
        drawn_ = 0;
    }
    void DrawCurve(QPainter& painter, const QTransform& device, int series) {
        const std::vector<QLineF>& lines = Lines(device, series);
        painter.setPen(view_.CurvePen(series));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    // The lines of series i, traced in device pixels and kept in the chart's coordinates.
    const std::vector<QLineF>& Lines(const QTransform& device, int series) {
        if (device != tracedFor_ || lines_.empty()) {
            lines_.assign(static_cast<std::size_t>(view_.state_.SeriesCount()), {});
            traced_.assign(lines_.size(), false);
            tracedFor_ = device;
        }
        const auto at = static_cast<std::size_t>(series - 1);
        if (!traced_[at]) Trace(device, series, lines_[at]);
        traced_[at] = true;
        return lines_[at];
    }
    void Trace(const QTransform& device, int series, std::vector<QLineF>& lines) {
        // The plotted values straight to device pixels where the device only moves and
        // scales the chart (the screen); through the device's transform otherwise.
        PlotMap map = view_.Mapping();
        const bool direct = device.type() <= QTransform::TxScale;
        if (direct) {
            map.left = map.left * device.m11() + device.dx();
            map.bottom = map.bottom * device.m22() + device.dy();
            map.sx *= device.m11();
            map.sy *= device.m22();
        }
        const QTransform back = device.inverted();
        const std::vector<double>& x = view_.Plotted(2 * series - 1);
        const std::vector<double>& y = view_.Plotted(2 * series);
        points_.clear();
        for (std::size_t r = 0; r < x.size(); ++r) {
            const QPointF p = direct ? map(x[r], y[r]) : device.map(map(x[r], y[r]));
            points_.push_back({p.x(), p.y()});
        }
        kept_.clear();
        TraceCurve(points_.data(), points_.size(), kTraceTolerance, kept_);
        lines.reserve(kept_.size());
        for (std::size_t k = 1; k < kept_.size(); ++k)
            lines.emplace_back(back.map(QPointF(kept_[k - 1].x, kept_[k - 1].y)),
                               back.map(QPointF(kept_[k].x, kept_[k].y)));
    }

    ChartView& view_;
    QTransform tracedFor_;  // the device the lines were traced for
    std::vector<std::vector<QLineF>> lines_;
    std::vector<bool> traced_;
    std::vector<ChartPoint> points_, kept_;  // scratch of a trace
    bool all_ = false;
    bool sliced_ = false;  // the screen shows the picture below
    QImage layer_;         // the curves on screen, drawn_ of them so far
    QTransform layerFor_;
    int drawn_ = 0;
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
    for (ChartAxisId id : {ChartAxisId::X, ChartAxisId::Y}) {
        std::vector<std::vector<double>>& percent = percent_[static_cast<std::size_t>(id)];
        percent.clear();
        if (state_.axis(id).scaleType != AxisScaleType::Percent) continue;
        for (int i = 1; i <= n; ++i)
            percent.push_back(
                PlottedValues(std::as_const(state_).Column(2 * i - (id == ChartAxisId::X ? 1 : 0)),
                              AxisScaleType::Percent));
    }
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        const std::vector<double>& x = Plotted(2 * i - 1);
        const std::vector<double>& y = Plotted(2 * i);
        for (std::size_t r = 0; r < x.size(); ++r) {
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
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->applyNiceNumbers();
        // A tick at 0 labelled 0, not with the rounding noise of its computation.
        const AxisTicks ticks = ExactTicks({axis->min(), axis->max(), axis->tickCount()});
        axis->setRange(ticks.min, ticks.max);
    }
    curvesItem_->Changed();
}

const std::vector<double>& ChartView::Plotted(int column) const {
    const auto axis = static_cast<std::size_t>(column % 2 == 1 ? ChartAxisId::X : ChartAxisId::Y);
    if (percent_[axis].empty()) return state_.Column(column);
    return percent_[axis][static_cast<std::size_t>((column - 1) / 2)];
}

ChartView::PlotMap ChartView::Mapping() const {
    const QRectF area = chart_->plotArea();
    PlotMap m;
    m.left = area.left();
    m.bottom = area.bottom();
    m.x0 = axisX_->min();
    m.y0 = axisY_->min();
    m.sx = area.width() / (axisX_->max() - axisX_->min());
    m.sy = area.height() / (axisY_->max() - axisY_->min());
    return m;
}

QList<QPointF> ChartView::CurvePoints(int series) const {
    const std::vector<double>& x = Plotted(2 * series - 1);
    const std::vector<double>& y = Plotted(2 * series);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(x.size()));
    for (std::size_t r = 0; r < x.size(); ++r) points.append(QPointF(x[r], y[r]));
    return points;
}

QColor ChartView::CurveColor(int series) const {
    // The colours of the light chart theme, in turn.
    static const std::array<QColor, 5> colors = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53),
                                                 QColor(0xf6, 0xa6, 0x25), QColor(0x6d, 0x5f, 0xd5),
                                                 QColor(0xbf, 0x59, 0x3e)};
    return colors[static_cast<std::size_t>(series - 1) % colors.size()];
}

bool ChartView::CurvesPending() const { return curvesItem_->Pending(); }

QPen ChartView::CurvePen(int series) const {
    QPen pen(CurveColor(series), 2);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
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
    const auto r = static_cast<std::size_t>(point - 1);
    const QPointF inChart = Mapping()(Plotted(2 * series - 1).at(r), Plotted(2 * series).at(r));
    return mapFromScene(chart_->mapToScene(inChart));
}

std::optional<PointHit> ChartView::PointAt(QPoint viewPos) const {
    const PlotMap map = Mapping();
    const QTransform toView = chart_->sceneTransform() * viewportTransform();
    const int n = state_.SeriesCount();
    std::vector<std::vector<ChartPoint>> points(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const std::vector<double>& x = Plotted(2 * i - 1);
        const std::vector<double>& y = Plotted(2 * i);
        std::vector<ChartPoint>& at = points[static_cast<std::size_t>(i - 1)];
        at.reserve(x.size());
        for (std::size_t r = 0; r < x.size(); ++r) {
            const QPoint p = toView.map(map(x[r], y[r])).toPoint();  // as mapFromScene rounds
            at.push_back({static_cast<double>(p.x()), static_cast<double>(p.y())});
        }
    }
    return HitTest(points, {static_cast<double>(viewPos.x()), static_cast<double>(viewPos.y())});
}

void ChartView::RenderOnPage(QPainter& painter, const QRectF& area) {
    const QSize size = viewport()->size();
    if (size.width() <= 0) return;
    const double scale = area.width() / size.width();
    const double height = size.height() * scale;
    render(&painter, QRectF(area.topLeft(), QSizeF(area.width(), height)), viewport()->rect(),
           Qt::IgnoreAspectRatio);
    DrawScaleText(painter, QPointF(area.left(), area.top() + height), scale);
}

void ChartView::DrawScaleText(QPainter& painter, QPointF chartBottomLeft, double scale) const {
    if (scaleText_.empty() || painter.device() == nullptr) return;
    painter.save();
    painter.setFont(ScaleFont(*painter.device(), scale));
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(chartBottomLeft + QPointF(metrics.averageCharWidth(), metrics.lineSpacing()),
                     QString::fromStdString(scaleText_));
    painter.restore();
}

// As large on the device as the X axis title is in the chart drawn `scale` times its size.
QFont ChartView::ScaleFont(const QPaintDevice& device, double scale) const {
    QFont font = FontOf(state_.axis(ChartAxisId::X).title);
    font.setPointSizeF(font.pointSizeF() * scale * logicalDpiY() / device.logicalDpiY());
    return font;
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

QImage ChartView::Picture() {
    curvesItem_->DrawAll(true);
    const QImage picture = grab().toImage();
    curvesItem_->DrawAll(false);
    return picture;
}

QImage ChartView::PictureWithScale() {
    const QImage chart = Picture();
    if (scaleText_.empty()) return chart;
    // A white band under the chart, as on paper, one and a half lines of the scale text high.
    const double ratio = chart.devicePixelRatio();
    const QFontMetricsF metrics(ScaleFont(chart, 1), &chart);
    const int extra = static_cast<int>(std::ceil(1.5 * metrics.lineSpacing() * ratio));
    QImage picture(chart.width(), chart.height() + extra, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.setDotsPerMeterX(chart.dotsPerMeterX());
    picture.setDotsPerMeterY(chart.dotsPerMeterY());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(QPointF(0, 0), chart);
    DrawScaleText(painter, QPointF(0, chart.height() / ratio), 1);
    painter.end();
    return picture;
}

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
