#pragma once
// The notice that springs in tension are removed and the analysis restarts, with its
// "don't show again" check box, and the notice that the model became unstable.
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace fundara::ui {

class frmSpring : public QDialog {
    Q_OBJECT
public:
    explicit frmSpring(QWidget* parent = nullptr);
    // Shows the notice modally unless Check1 is ticked.
    void Display();

    QLabel* Picture;
    QLabel* Label1;
    QCheckBox* Check1;
    QPushButton* CmdClose;
};

class frmSpring2 : public QDialog {
    Q_OBJECT
public:
    explicit frmSpring2(QWidget* parent = nullptr);
    // Shows the notice modally for the given analysis.
    void Display(std::int32_t combination);

    QLabel* Picture;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* CmdClose;
};

}  // namespace fundara::ui
