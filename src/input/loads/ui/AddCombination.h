#pragma once
// "Create Combination": new combinations by name, written when it closes.
#include <QDialog>

#include "input/loads/CombinationOps.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace fundara::ui {

class AddCombination : public QDialog {
    Q_OBJECT
public:
    AddCombination(Book& project, QWidget* parent = nullptr);
    // Shows it modally; Close writes the combinations added.
    static void Display(Book& project, QWidget* parent = nullptr);

    // Esc runs Close.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Add();
    void Close();

    Book& project_;
    CreateCombinationList list_;
    QLineEdit* Combo1;
    QListWidget* Combo1List;  // the proposals, always open under the name field
    QListWidget* List1;
    QPushButton* AddCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
