#pragma once
// "Change Units of Measurement": picks the units of a group of parameters. The caller's unit
// captions come back as bare abbreviations: the chosen units after OK, the units they had after
// Cancel or the close box.
#include <QDialog>
#include <memory>
#include <vector>

#include "workbook/units/UnitDialogs.h"

class QComboBox;
class QGroupBox;
class QLayout;
class QPushButton;

namespace fundara {
class Book;
class UnitButton;
}  // namespace fundara

namespace fundara::ui {

class VariableUnits2 : public QDialog {
    Q_OBJECT
public:
    VariableUnits2(Book& project, std::vector<UnitButton*> caller, QWidget* parent = nullptr);
    // Opens the dialog modally on the units of `project` (the book of the dialog that asks).
    static void Display(Book& project, std::vector<UnitButton*> caller, QWidget* parent = nullptr);

    void reject() override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show();
    void Ok();

    UnitGroupPicker core_;
    QGroupBox* params_;
    QComboBox* ParamList;
    QComboBox* UnitsList;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
