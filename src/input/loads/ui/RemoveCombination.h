#pragma once
// "Remove Combination": combinations taken off the list, their columns deleted when it closes.
#include <QDialog>

#include "input/loads/CombinationForms.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class RemoveCombination : public QDialog {
    Q_OBJECT
public:
    explicit RemoveCombination(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the project; Close deletes the columns of the combinations
    // removed. Remove on a chosen entry that is not the last is a project edit, marked at once,
    // also when the user answers No.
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
    void Show(const RemoveCombinationForm::State& s);
    void Remove();
    void Close();

    Book& project_;
    RemoveCombinationForm::State state_;
    QListWidget* List1;
    QCheckBox* Check1;
    QPushButton* RemoveCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
