#pragma once
// "ACI Requirements": the design parameters the ACI rules read.
#include <QDialog>
#include <array>

#include "design/AciForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace fundara {
class Book;
class UnitChooser;
}  // namespace fundara

namespace fundara::ui {

class ACI : public QDialog {
    Q_OBJECT
public:
    // The unit buttons pop up `chooser`'s menu; OK stores into `project`.
    ACI(Book& project, UnitChooser& chooser, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const AciForm::State& s);
    AciForm::State Read() const;
    void ApplyMode(AciForm::BarSelection selection);
    void ChangeUnit(int i);
    void Ok();

    Book& project_;
    UnitChooser& chooser_;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QLineEdit* MomentRF;
    QLineEdit* ShearRF;
    QLineEdit* MoRatio;
    QLineEdit* Layers;
    QScrollBar* VScroll1;
    QComboBox* Selection;
    QLineEdit* Cover;
    QLineEdit* BarSpacing;
    QLabel* LBLCover;
    QLabel* LBLBarSpacing;
    std::array<QPushButton*, 2> CmdUnit1{};  // CmdUnit1(i): arrows; 0 spacing, 1 cover
    std::array<QPushButton*, 2> CmdUnit2{};  // CmdUnit2(i): the units
    QComboBox* MinRebar;
    QComboBox* MaxRebar;
    QLabel* Label4;
    QLabel* Label5;
    QCheckBox* Update;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
