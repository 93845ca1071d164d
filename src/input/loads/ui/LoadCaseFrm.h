#pragma once
// "Change Load Cases": new names and the enabled status of the user load cases.
#include <QDialog>
#include <array>

#include "input/loads/LoadCaseForms.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class NameCombo;

class LoadCaseFrm : public QDialog {
    Q_OBJECT
public:
    explicit LoadCaseFrm(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the project; an accepted OK is a project edit.
    static void Display(Book& project, QWidget* parent = nullptr);

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const LoadCaseForm::State& s);
    void Choose(int row);
    void Ok();

    Book& project_;
    LoadCaseForm::State state_;
    int CurrentCase = 0;
    NameCombo* Combo1;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> Status{};  // Status(0) disabled, Status(1) enabled
    QPushButton* Command4;
    QPushButton* Command5;
};

}  // namespace fundara::ui
