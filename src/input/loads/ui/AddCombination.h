#pragma once
// "Create Combination": new combinations by name, written when it closes.
#include <QDialog>

#include "input/loads/CombinationForms.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class AddCombination : public QDialog {
    Q_OBJECT
public:
    explicit AddCombination(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the project; Close writes the combinations added. Every name
    // offered to Add is a project edit, marked at once.
    static void Display(Book& project, QWidget* parent = nullptr);

    // Esc runs Close.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const AddCombinationForm::State& s);
    void Add();
    void Close();

    Book& project_;
    AddCombinationForm::State state_;
    QLineEdit* Combo1;
    QListWidget* Combo1List;  // the proposals, always open under the name field
    QListWidget* List1;
    QPushButton* AddCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
