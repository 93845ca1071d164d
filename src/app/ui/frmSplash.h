#pragma once
// The splash window: a picture shown while the program starts; a click or a key closes it.
#include <QWidget>

namespace fundara::ui {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace fundara::ui
