#pragma once
// "Soil Springs": whether the model has soil springs, whether springs in tension are released,
// and the ranges of the rururur where no spring is placed.
#include <QDialog>
#include <array>

#include "input/geometry/SpringsForm.h"
#include "workbook/sheet/Book.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;

namespace fundara {
class UnitChooser;
}  // namespace fundara

namespace fundara::ui {

class GridView;

class Springs : public QDialog {
    Q_OBJECT
public:
    // The unit buttons pop up `chooser`'s menu; OK stores into `project`.
    Springs(Book& project, UnitChooser& chooser, QWidget* parent = nullptr);
    ~Springs() override;
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);
    // The grid's book (its working copy of the ranges).
    Book& GridBook() { return state_.grid; }

private:
    void Build();
    void LayOut();
    void Connect();
    void Show();
    void ReadSwitches();  // the two check boxes into state_
    void ChangeUnit();
    void Ok();

    Book& project_;
    UnitChooser& chooser_;
    SpringsForm::State state_;
    QGroupBox* Generate;
    std::array<QCheckBox*, 2> SpringBox{};  // SpringBox(0) generate, SpringBox(1) release
    QGroupBox* Remove;
    GridView* F1Book1;
    QLabel* Dist;
    QPushButton* CmdUnit1;  // the arrow
    QPushButton* CmdUnit2;  // the distance unit
    QPushButton* Command3;  // OK
    QPushButton* Command2;  // Cancel
    QPushButton* Command1;  // Help
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
