#pragma once
// "Create Load Case": names added to the list are written when the dialog closes.
#include <QDialog>

#include "input/loads/LoadCaseForms.h"

class QListWidget;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class NameCombo;

class AddLoadCase : public QDialog {
    Q_OBJECT
public:
    explicit AddLoadCase(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the project; every name offered to Add is a project edit.
    static void Display(Book& project, QWidget* parent = nullptr);
    // A name was offered to Add (refused or not).
    bool Edited() const { return edited_; }

    // Esc runs Close: the added names are always written.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const AddLoadCaseForm::State& s);
    void Add();
    void Close();

    Book& project_;
    AddLoadCaseForm::State state_;
    bool edited_ = false;
    NameCombo* Combo1;
    QListWidget* List1;
    QPushButton* AddCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
