#pragma once
// "Column Properties": the columns standing on the rururur, edited in a visible grid, checked
// on OK against the rururur as saved; their units changed together, and a preview of the plan
// view.
#include <QDialog>
#include <array>

#include "input/geometry/ColumnsForm.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace fundara::ui {

class GridView;

class Columns : public QDialog {
    Q_OBJECT
public:
    // OK stores into `project`.
    explicit Columns(Book& project, QWidget* parent = nullptr);
    ~Columns() override;
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);
    // The grid's book (its working copy of the columns).
    Book& GridBook() { return state_.grid; }

private:
    void Build();
    void LayOut();
    void Connect();
    void ShowUnits();
    // Commits an open cell edit; false when the grid refused it.
    bool GridReady();
    void ChangeUnits();
    void PlanView();
    void EditList();
    void Ok();

    Book& project_;
    ColumnsForm::State state_;
    QGroupBox* Frame1;
    std::array<QLabel*, ColumnsForm::kUnits> Label{};  // the captions over the columns
    std::array<QLabel*, ColumnsForm::kUnits> Unit{};   // Unit(i): the units, the tag the parameter
    QLabel* Instruction;
    GridView* F1Book1;
    QPushButton* Change;
    QPushButton* cmdPlanView;
    QPushButton* Command3;  // OK
    QPushButton* Command2;  // Cancel
    QPushButton* Command1;  // Help
    QBoxLayout* buttonColumn_;
};

}  // namespace fundara::ui
