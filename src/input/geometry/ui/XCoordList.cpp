/*
 * Builds and runs the " X - Coordinates" dialog: a scroll area holding the ruler canvas above the
 * plot canvas, a legend of the four dot colours and a status bar with the current x. Display makes
 * a local ScreenPointer and dialog, calls DrawRuler and then DrawEachPoint, and runs the dialog
 * modally. Both canvases point at plot_, the dialog's own member, so the drawing lasts as long as
 * the window. Mouse moves and arrow keys on the plot both end in Panel2's text, through the plot's
 * MouseText and KeyText.
 */
#include "input/geometry/ui/XCoordList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/GeometryFunc.h"
#include "input/geometry/ui/XCoordCanvas.h"

namespace fundara::ui {

namespace {

// A legend entry: a filled circle and its caption.
QLabel* LegendEntry(QWidget* parent, const char* caption, const XCoordPlot::Rgb& c) {
    QPixmap dot(12, 12);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(c.r, c.g, c.b));
    // A 10-pixel circle inset by one pixel in the 12-pixel square leaves room for the antialiased
    // edge.
    p.drawEllipse(QRectF(1, 1, 10, 10));
    // Painting ends before the pixmap goes to the label.
    p.end();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    icon->setPixmap(dot);
    auto* text = new QLabel(QString::fromLatin1(caption), row);
    // The caption "Sections" gives the name "LegendSections".
    text->setObjectName(QStringLiteral("Legend%1").arg(QString::fromLatin1(caption)));
    layout->addWidget(icon);
    layout->addWidget(text);
    layout->addStretch(1);
    // The caption label is returned, not the row; the caller reaches the row through
    // parentWidget().
    return text;
}

}  // namespace

XCoordList::XCoordList(ScreenPointer& pointer, QWidget* parent)
    : QDialog(parent), pointer_(pointer) {
    Build();
}

void XCoordList::Display(QWidget* parent) {
    ScreenPointer pointer;
    XCoordList window(pointer, parent);
    // DrawRuler comes first: it hands plot_ to both canvases and sizes them.
    window.DrawRuler(XCoordPlot::AsSingle(GetRurururLength()));
    window.DrawEachPoint();
    // exec blocks until the window closes; pointer and window are locals that end with this call.
    window.exec();
}

void XCoordList::Build() {
    setObjectName("XCoordList");
    setWindowTitle(QStringLiteral(" X - Coordinates"));
    setModal(true);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");

    ScrollView = new QScrollArea(Frame1);
    ScrollView->setObjectName("ScrollView");
    ScrollView->setBackgroundRole(QPalette::Dark);
    // Only horizontal scrolling: the height below is fixed to fit both strips exactly.
    ScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollView->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName("ScrollContent");
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // With a fixed size constraint the content takes the canvases' fixed sizes, so the scroll
    // range follows the plot width that SetPlot sets.
    stack->setSizeConstraint(QLayout::SetFixedSize);
    Ruler = new XCoordCanvas(XCoordCanvas::Part::Ruler, content);
    Plot = new XCoordCanvas(XCoordCanvas::Part::Plot, content);
    stack->addWidget(Ruler);
    stack->addWidget(Plot);
    ScrollView->setWidget(content);
    const double tpp = Plot->TwipsPerPixel();
    // The viewport shows kViewWidth twips, in pixels, plus the frame on both sides. At 15 twips
    // per pixel a view of 9000 twips gives 600 pixels plus two frame widths.
    ScrollView->setFixedWidth(static_cast<int>(std::lround(XCoordPlot::kViewWidth / tpp)) +
                              2 * ScrollView->frameWidth());
    // The scroll bar is always shown, so its height is added to the ruler, the plot and the frame.
    ScrollView->setFixedHeight(
        static_cast<int>(std::lround((XCoordPlot::kRulerHeight + XCoordPlot::kPlotHeight) / tpp)) +
        2 * ScrollView->frameWidth() + ScrollView->horizontalScrollBar()->sizeHint().height());

    auto* legend = new QVBoxLayout;
    legend->setSpacing(2);
    const std::pair<const char*, XCoordPlot::Rgb> entries[] = {{"Sections", XCoordPlot::kDarkRed},
                                                               {"Locations", XCoordPlot::kYellow},
                                                               {"Supports", XCoordPlot::kGreen},
                                                               {"Intervals", XCoordPlot::kBlue}};
    for (const auto& [caption, color] : entries)
        legend->addWidget(LegendEntry(Frame1, caption, color)->parentWidget());
    legend->addStretch(1);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addWidget(ScrollView);
    frame->addLayout(legend);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Panel1 = new QLabel(QStringLiteral("Current X Coordinate :"), StatusBar1);
    Panel1->setObjectName("Panel1");
    Panel2 = new QLabel(StatusBar1);
    Panel2->setObjectName("Panel2");
    Panel2->setMinimumWidth(100);
    StatusBar1->addWidget(Panel1);
    StatusBar1->addWidget(Panel2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(StatusBar1);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Plot, &XCoordCanvas::MouseMoved, this, [this](double plotX) {
        // plot_ is read at each move, so the readout follows the current drawing.
        Panel2->setText(QString::fromStdString(plot_.MouseText(plotX)));
    });
    connect(Plot, &XCoordCanvas::KeyDown, this, &XCoordList::Plot_KeyDown);
    // The plot has focus from the start, so arrow keys go to its keyPressEvent and then to
    // Plot_KeyDown.
    Plot->setFocus();
}

void XCoordList::DrawRuler(float length) {
    plot_.DrawRuler(length, XCoordPlot::kViewWidth);
    // SetPlot resizes and repaints both canvases for the new plot width.
    Ruler->SetPlot(&plot_);
    Plot->SetPlot(&plot_);
}

void XCoordList::DrawEachPoint() {
    plot_.DrawEachPoint();
    // The canvas already holds plot_, so a repaint is enough to show the new dots.
    Plot->update();
}

void XCoordList::Plot_KeyDown(int key) {
    // The pointer moves one screen pixel in global coordinates. Other keys leave it where it is
    // but still refresh the readout.
    QPoint pos = pointer_.Pos();
    switch (key) {
    case Qt::Key_Left: pos.rx() -= 1; break;
    case Qt::Key_Right: pos.rx() += 1; break;
    case Qt::Key_Up: pos.ry() -= 1; break;
    case Qt::Key_Down: pos.ry() += 1; break;
    default: break;
    }
    pointer_.SetPos(pos);
    // The new global position becomes a plot pixel and then twips, and is read out with KeyText
    // rather than MouseText.
    const int pixelX = Plot->mapFromGlobal(pos).x();
    Panel2->setText(QString::fromStdString(plot_.KeyText(Plot->PlotX(pixelX))));
}

// Esc closes when it is released, not when it is pressed.
void XCoordList::keyPressEvent(QKeyEvent* event) {
    // QDialog closes on an Esc press; swallowing the press leaves closing to the release.
    if (event->key() == Qt::Key_Escape) return event->accept();
    QDialog::keyPressEvent(event);
}

void XCoordList::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are skipped, so holding Esc closes once, on the real release.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        return reject();
    }
    QDialog::keyReleaseEvent(event);
}

}  // namespace fundara::ui
