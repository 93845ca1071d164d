/*
 * Paints one strip of the x-coordinate viewer from an XCoordPlot display list and turns mouse and
 * key input on the plot strip into signals. The constructor fixes which strip, Ruler or Plot, a
 * canvas is. SetPlot has to be called before anything is drawn, because paintEvent shows plain
 * white while plot_ is null. Shape coordinates are twips: kOriginTwips is added and the sum is
 * divided by TwipsPerPixel to get pixels, and PlotX does the reverse for a pixel position.
 */
#include "input/geometry/ui/XCoordCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace fundara::ui {

namespace {

// Fully opaque colour from the plot's red, green and blue parts.
QColor Color(const XCoordPlot::Rgb& c) { return QColor(c.r, c.g, c.b); }

// The ruler's lettering: a small sans-serif face.
QFont RulerFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(6);
    return f;
}

}  // namespace

XCoordCanvas::XCoordCanvas(Part part, QWidget* parent) : QWidget(parent), part_(part) {
    // paintEvent fills the whole rectangle with white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (part_ == Part::Plot) {
        setObjectName("Plot");
        // Tracking sends moves without a button held, and StrongFocus lets the plot take the arrow
        // keys.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
    } else {
        setObjectName("Ruler");
        setFont(RulerFont());
    }
}

void XCoordCanvas::SetPlot(const XCoordPlot* plot) {
    plot_ = plot;
    const double tpp = TwipsPerPixel();
    const int height = part_ == Part::Plot ? XCoordPlot::kPlotHeight : XCoordPlot::kRulerHeight;
    // Plot width and strip height in twips become whole pixels. At 96 dpi (15 twips per pixel) a
    // width of 3000 twips gives 200 pixels. plot must not be null here.
    setFixedSize(static_cast<int>(std::lround(plot_->Width / tpp)),
                 static_cast<int>(std::lround(height / tpp)));
    update();
}

// 1440 twips make an inch, so at a logical 96 dpi this is 15.
double XCoordCanvas::TwipsPerPixel() const { return 1440.0 / logicalDpiX(); }

double XCoordCanvas::PlotX(int pixelX) const {
    // Reverse of the paint mapping: at 15 twips per pixel, pixel 10 is 150 twips from the left
    // edge, less kOriginTwips.
    return pixelX * TwipsPerPixel() - XCoordPlot::kOriginTwips;
}

void XCoordCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!plot_) return;
    // Only the dots are antialiased; ruler lines and text stay sharp.
    p.setRenderHint(QPainter::Antialiasing, part_ == Part::Plot);
    const double tpp = TwipsPerPixel();
    // Pixels for the text, twips for the shapes.
    auto at = [tpp](double x, double y) {
        return QPointF((x + XCoordPlot::kOriginTwips) / tpp, y / tpp);
    };
    if (part_ == Part::Ruler) {
        for (const XCoordPlot::Line& l : plot_->RulerLines) {
            // Width 0 is a cosmetic pen, one pixel wide at any scale.
            p.setPen(QPen(Color(l.color), 0));
            p.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
        }
        p.setPen(Qt::black);
        const QFontMetricsF fm(font());
        for (const XCoordPlot::Label& label : plot_->RulerLabels) {
            const QString text = QString::fromStdString(label.text);
            const QPointF topLeft =
                at(label.x, label.y) - QPointF(fm.horizontalAdvance(text) / 2, 0);
            // drawText takes the baseline, so the ascent is added to the top.
            p.drawText(topLeft + QPointF(0, fm.ascent()), text);
        }
        return;
    }
    p.setPen(Qt::NoPen);
    const double r = XCoordPlot::kDotRadius / tpp;
    for (const XCoordPlot::Dot& d : plot_->Dots) {
        p.setBrush(Color(d.color));
        p.drawEllipse(at(d.x, d.y), r, r);
    }
}

void XCoordCanvas::mouseMoveEvent(QMouseEvent* event) {
    // The readout goes by whole pixels.
    emit MouseMoved(PlotX(static_cast<int>(std::lround(event->position().x()))));
    QWidget::mouseMoveEvent(event);
}

void XCoordCanvas::keyPressEvent(QKeyEvent* event) {
    // The ruler passes keys on and emits nothing.
    if (part_ != Part::Plot) return QWidget::keyPressEvent(event);
    emit KeyDown(event->key());
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    // Accepted arrow keys stop here and do not reach the parent dialog.
    case Qt::Key_Down: event->accept(); break;
    default: QWidget::keyPressEvent(event);  // the window sees the rest
    }
}

}  // namespace fundara::ui
