#pragma once
// "Rururur Wizard": eight pages of answers, Back, Next and Finish, which writes the model into
// the project.
#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "input/geometry/WizardForm.h"
#include "workbook/ui/FormRoutines.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace fundara {
class Book;
}

namespace fundara::ui {

class Wizard : public QDialog {
    Q_OBJECT
public:
    // Finish first asks `askToSave` (when given) whether it may go on, then stores into
    // `project`.
    Wizard(Book& project, std::function<bool()> askToSave, QWidget* parent = nullptr);
    // Opens the wizard modally on the current project; true when Finish wrote a model.
    static bool Display(QWidget* parent, std::function<bool()> askToSave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const WizardForm::State& s);
    WizardForm::State Read() const;
    void ShowPage(int page);
    void Next();
    void Back();
    void Finish();
    void StripUnit(WizardForm::Field f);
    void AppendUnit(WizardForm::Field f);

    Book& project_;
    std::function<bool()> askToSave_;
    std::map<std::string, std::string> unitSuffixes_;
    std::array<std::string, WizardForm::kFields> units_;  // each field's unit
    QStackedWidget* pages_;
    ControlArray Screen;   // Screen(0) to Screen(7)
    ControlArray TypeFnd;  // TypeFnd(0) to TypeFnd(2)
    std::array<QLineEdit*, WizardForm::kFields> fields_{};
    QLabel* Image1;
    QLabel* Image2;
    QPushButton* CmdCancel;
    QPushButton* BackCmd;
    QPushButton* NextCmd;
    QPushButton* FinishCmd;
};

}  // namespace fundara::ui
