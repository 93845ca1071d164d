#pragma once
// "Units Conversion": a free calculator of one number between two units of a quantity. It
// touches no project data.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace fundara::ui {

class Conversion : public QDialog {
    Q_OBJECT
public:
    explicit Conversion(QWidget* parent = nullptr);
    // Opens the calculator modally, from its design values.
    static void Display(QWidget* parent = nullptr);

private:
    void QuantityChosen();
    void Convert();

    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QLineEdit* Text1;
    QLineEdit* Text2;
};

}  // namespace fundara::ui
