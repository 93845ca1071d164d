#pragma once
// "Material Properties": the concrete's density, modulus of elasticity and compressive
// strength, the steel's yield strength and the soil's modulus of subgrade reaction.
#include <QDialog>
#include <array>

#include "input/geometry/MaterialForm.h"

class QCheckBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace fundara {
class Book;
class UnitChooser;
}  // namespace fundara

namespace fundara::ui {

class Material : public QDialog {
    Q_OBJECT
public:
    // The unit buttons pop up `chooser`'s menu; OK stores into `project`.
    Material(Book& project, UnitChooser& chooser, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);

private:
    static constexpr std::size_t kRows = MaterialForm::kRows;
    void Build();
    void LayOut();
    void Connect();
    void Show(const MaterialForm::State& s);
    MaterialForm::State Read() const;
    void ChangeUnit(std::size_t i);
    void Ok();

    Book& project_;
    UnitChooser& chooser_;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QLineEdit* Den;
    QLineEdit* Es;
    QLineEdit* Fc;
    QLineEdit* Fy;
    QLineEdit* Ks;
    std::array<QLineEdit*, kRows> fields_{};     // the five above, by row
    std::array<QPushButton*, kRows> CmdUnit1{};  // CmdUnit1(i): the arrows
    std::array<QPushButton*, kRows> CmdUnit2{};  // CmdUnit2(i): the units
    QCheckBox* Update;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
