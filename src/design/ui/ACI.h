#pragma once
// "ACI Requirements": the design parameters the ACI rules read.
#include <QDialog>
#include <array>

#include "design/AciRequirements.h"

class QCheckBox;
class QComboBox;
class QLabel;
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
    // The unit buttons pop up `chooser`'s menu.
    ACI(Book& project, UnitChooser& chooser, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project.
    static void Display(QWidget* parent = nullptr);

private:
    void Show(const AciState& s);
    AciState Read() const;
    void ApplyMode(int selection);
    void ChangeUnit(int i);
    void Ok();

    Book& project_;
    UnitChooser& chooser_;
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
    std::array<QPushButton*, 2> CmdUnit1{};  // arrows; index 0 spacing, 1 cover
    std::array<QPushButton*, 2> CmdUnit2{};  // the units
    QComboBox* MinRebar;
    QComboBox* MaxRebar;
    QLabel* Label4;
    QLabel* Label5;
    QCheckBox* Update;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

}  // namespace fundara::ui
