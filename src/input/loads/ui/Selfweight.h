#pragma once
// "Selfweight": whether the rururur's own weight is a load case of the analysis.
#include <QDialog>
#include <array>

#include "input/loads/SelfweightForm.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class Selfweight : public QDialog {
    Q_OBJECT
public:
    explicit Selfweight(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit.
    static void Display(QWidget* parent = nullptr);

protected:
    // The close box acts as OK.
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const SelfweightForm::State& s);
    SelfweightForm::State Read() const;
    void Ok();

    Book& project_;
    SelfweightForm::State loaded_;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> Option1{};  // Option1(0) ignore, Option1(1) include
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
