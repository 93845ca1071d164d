#pragma once
// "Remove Combination": combinations taken off the list, their columns deleted when it closes.
#include <QDialog>

#include "input/loads/CombinationOps.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace fundara::ui {

class RemoveCombination : public QDialog {
    Q_OBJECT
public:
    RemoveCombination(Book& project, QWidget* parent = nullptr);
    // Shows it modally; Close deletes the columns of the combinations removed.
    static void Display(Book& project, QWidget* parent = nullptr);

    // Esc runs Close.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Remove();
    void Close();

    Book& project_;
    RemoveCombinationList list_;
    QListWidget* List1;
    QCheckBox* Check1;
    QPushButton* RemoveCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
