#pragma once
// The two notices of the tension-spring loop: frmSpring, springs in tension are removed and
// the analysis restarts (with its "don't show again" check box), and frmSpring2, the model
// became unstable. Widgets are reached by object name: Picture, Label1, Label2, Check1,
// CmdClose. Close and Escape hide a notice; the form and its check box stay.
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
    // Clears Check1: the next Display shows the notice.
    void ClearDontShowAgain();

private:
    QCheckBox* Check1;
    QPushButton* CmdClose;
};

class frmSpring2 : public QDialog {
    Q_OBJECT
public:
    explicit frmSpring2(QWidget* parent = nullptr);
    // Shows the notice modally for the given analysis (1-based), named as the running
    // analysis names it (UnstableNoticeLine).
    void Display(std::int32_t combination);

private:
    QLabel* Label2;
    QPushButton* CmdClose;
};

}  // namespace fundara::ui
