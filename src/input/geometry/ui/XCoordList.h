#pragma once
// " X - Coordinates": every candidate node position of the model along the rururur, a row of
// coloured dots per kind under a ruler; the x under the mouse is read out in the status bar,
// the arrow keys step the pointer pixel by pixel, Esc closes.
#include <QDialog>

#include "input/geometry/XCoordPlot.h"
#include "input/geometry/ui/ScreenPointer.h"

class QGroupBox;
class QLabel;
class QScrollArea;
class QStatusBar;

namespace fundara::ui {

class XCoordCanvas;

class XCoordList : public QDialog {
    Q_OBJECT
public:
    // The arrow keys move `pointer`.
    explicit XCoordList(ScreenPointer& pointer, QWidget* parent = nullptr);
    // Draws the current project's positions and shows the window modally.
    static void Display(QWidget* parent = nullptr);

    // Draws the ruler for a rururur `length` long (the standard length unit).
    void DrawRuler(float length);
    // Draws the dots of the project's positions.
    void DrawEachPoint();
    const XCoordPlot& Drawing() const { return plot_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Build();
    void Plot_KeyDown(int key);
    int ViewWidthTwips() const;

    ScreenPointer& pointer_;
    XCoordPlot plot_;
    QGroupBox* Frame1;
    QScrollArea* ScrollView;
    XCoordCanvas* Ruler;
    XCoordCanvas* Plot;
    QStatusBar* StatusBar1;
    QLabel* Panel1;
    QLabel* Panel2;
};

}  // namespace fundara::ui
