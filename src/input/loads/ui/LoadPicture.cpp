#include "input/loads/ui/LoadPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace fundara::ui {

namespace {

// The drawing is made on a 300 x 130 box, scaled to the widget.
constexpr qreal kWidth = 300, kHeight = 130;
constexpr qreal kLeft = 30, kRight = 270;            // the beam's ends
constexpr qreal kBeamTop = 70, kBeamBottom = 82;     // the beam in elevation
constexpr qreal kStart = 90, kEnd = 220, kAt = 150;  // a, b and Xo
const QColor kLoadColor(160, 20, 20);

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const qreal angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    const qreal size = 5;
    for (qreal side : {-0.45, 0.45})
        p.drawLine(to, to - QPointF(size * qCos(angle + side), size * qSin(angle + side)));
}

// A distance measured from the left end: a line with ticks and its name above it.
void Dimension(QPainter& p, qreal to, qreal y, const QString& name) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(kLeft, y), QPointF(to, y));
    p.drawLine(QPointF(kLeft, y - 4), QPointF(kLeft, y + 4));
    p.drawLine(QPointF(to, y - 4), QPointF(to, y + 4));
    p.drawText(QRectF(kLeft, y - 14, to - kLeft, 12), Qt::AlignCenter, name);
}

void Beam(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(kLeft, kBeamTop, kRight - kLeft, kBeamBottom - kBeamTop));
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(kLeft - 20, kBeamTop, 16, kBeamBottom - kBeamTop), Qt::AlignCenter, "O");
}

// Arrows down onto the beam from a top line running from (kStart, ya) to (kEnd, yb).
void LineLoad(QPainter& p, qreal ya, qreal yb) {
    p.setPen(QPen(kLoadColor, 1.5));
    p.drawLine(QPointF(kStart, ya), QPointF(kEnd, yb));
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
        const qreal t = static_cast<qreal>(i) / n;
        const qreal x = kStart + t * (kEnd - kStart);
        Arrow(p, QPointF(x, ya + t * (yb - ya)), QPointF(x, kBeamTop - 1));
    }
}

}  // namespace

LoadPicture::LoadPicture(LoadKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName("Picture1");
    setMinimumSize(sizeHint());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LoadPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const qreal scale = qMin(width() / kWidth, height() / kHeight);
    p.translate((width() - kWidth * scale) / 2, (height() - kHeight * scale) / 2);
    p.scale(scale, scale);
    QFont font = p.font();
    font.setPointSizeF(8);
    p.setFont(font);

    switch (kind_) {
    case LoadKind::Point: {
        Beam(p);
        p.setPen(QPen(kLoadColor, 1.5));
        Arrow(p, QPointF(kAt, 22), QPointF(kAt, kBeamTop - 1));
        p.drawText(QRectF(kAt + 4, 14, 30, 14), Qt::AlignLeft | Qt::AlignVCenter, "Po");
        // The moment, turning clockwise about the point of the load: a positive Mo is
        // clockwise. The arc runs over the top from 150 to 30 degrees; its head at 30 degrees
        // points along the clockwise tangent (rx sin t, ry cos t).
        constexpr qreal rx = 22, ry = 16;
        p.drawArc(QRectF(kAt - rx, kBeamTop - ry, 2 * rx, 2 * ry), 30 * 16, 120 * 16);
        const qreal t = qDegreesToRadians(30.0);
        const QPointF end(kAt + rx * qCos(t), kBeamTop - ry * qSin(t));
        const QPointF along(rx * qSin(t), ry * qCos(t));
        Arrow(p, end - along / qSqrt(QPointF::dotProduct(along, along)) * 4, end);
        p.drawText(QRectF(kAt - 44, kBeamTop - 30, 20, 14), Qt::AlignCenter, "Mo");
        Dimension(p, kAt, 108, "Xo");
        break;
    }
    case LoadKind::Uniform:
        Beam(p);
        LineLoad(p, 42, 42);
        p.drawText(QRectF(kStart, 26, kEnd - kStart, 14), Qt::AlignCenter, "w0");
        Dimension(p, kStart, 100, "a");
        Dimension(p, kEnd, 122, "b");
        break;
    case LoadKind::Trapezoidal:
        Beam(p);
        LineLoad(p, 52, 24);
        p.drawText(QRectF(kStart - 26, 44, 24, 14), Qt::AlignRight | Qt::AlignVCenter, "wa");
        p.drawText(QRectF(kEnd + 4, 16, 24, 14), Qt::AlignLeft | Qt::AlignVCenter, "wb");
        Dimension(p, kStart, 100, "a");
        Dimension(p, kEnd, 122, "b");
        break;
    case LoadKind::Pressure: {
        // The rururur's plan, the pressure over the stretch from a to b.
        const QRectF plan(kLeft, 22, kRight - kLeft, 56);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(plan);
        const QRectF loaded(kStart, plan.top(), kEnd - kStart, plan.height());
        p.setBrush(QBrush(kLoadColor, Qt::BDiagPattern));
        p.drawRect(loaded);
        p.setBrush(Qt::NoBrush);
        p.setPen(kLoadColor);
        p.fillRect(QRectF(loaded.center() - QPointF(12, 8), QSizeF(24, 16)), Qt::white);
        p.drawText(loaded, Qt::AlignCenter, "P0");
        p.setPen(Qt::black);
        p.drawText(QRectF(kLeft - 20, plan.top(), 16, 14), Qt::AlignCenter, "O");
        Dimension(p, kStart, 100, "a");
        Dimension(p, kEnd, 122, "b");
        break;
    }
    }
}

}  // namespace fundara::ui
