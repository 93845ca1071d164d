#pragma once
// A white drawing area of the x-coordinate viewer: the ruler or the plot, painted from the
// display list of an XCoordPlot in twips (x = 0 lies 120 twips in from the left edge).
#include <QWidget>

#include "input/geometry/XCoordPlot.h"

namespace fundara::ui {

class XCoordCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Part { Ruler, Plot };
    XCoordCanvas(Part part, QWidget* parent = nullptr);
    // Shows `plot` (which must outlive the canvas) and takes its width.
    void SetPlot(const XCoordPlot* plot);
    // Twips per pixel of this screen, and the plot x (twips) of a pixel position.
    double TwipsPerPixel() const;
    double PlotX(int pixelX) const;

signals:
    void MouseMoved(double plotX);
    // A key pressed while the plot has the focus (Plot_KeyDown).
    void KeyDown(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Part part_;
    const XCoordPlot* plot_ = nullptr;
};

}  // namespace fundara::ui
