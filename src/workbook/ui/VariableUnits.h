#pragma once
// "Units of Measurement": switches the project between US and SI and changes the unit of any
// one parameter. Every change goes into the project at once; OK keeps them, Cancel, Esc and the
// close box undo them.
#include <QDialog>

#include "workbook/units/UnitDialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class VariableUnits : public QDialog {
    Q_OBJECT
public:
    explicit VariableUnits(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);
    // Opens the group of changes and shows the project's state; then exec().
    void Open();

    void reject() override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show();
    void OnSystem(int system);
    void Ok();

    UnitsOfMeasurement core_;
    QGroupBox* params_;   // "Parameters"
    QGroupBox* systems_;  // "Current System"
    QListWidget* ParamList;
    QComboBox* UnitsList;
    QRadioButton* System[2];
    QCheckBox* Update;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
